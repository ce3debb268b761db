// The install folder the command reads its data from (GeoDati.dat, the
// municipality files, the boundaries), and what it says when that folder
// holds no data.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::cli {

// The environment variable naming the data folder for every command.
inline constexpr const char *kVariabileCartellaDati = "ZENTAVO_DATI";

// How the command came to its data folder, weakest first: from the program's
// own real path, from ZENTAVO_DATI, from --cartella.
enum class OrigineCartella { Programma, Variabile, Opzione };

// The data folder when --cartella is not given: ZENTAVO_DATI when set and not
// empty, otherwise the one found from the program's real path (its own
// folder, or share/zentavo/ of an FHS install).
std::filesystem::path CartellaDatiPredefinita();
OrigineCartella OrigineCartellaPredefinita();

// Throws ErroreZentavo (ZENTAVO_ERR_GRIGLIA_MANCANTE) when `cartella` holds
// no GeoDati.dat: the message names the folders searched and the three ways
// to point at another (the program's install, ZENTAVO_DATI, --cartella).
void VerificaCartellaDati(const std::filesystem::path &cartella, OrigineCartella origine);

}  // namespace zentavo::cli
