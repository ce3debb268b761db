// The bodies of the `zentavo` subcommands, apart from argument parsing (see
// main.cpp). Each writes its result to `uscita` and returns the exit status;
// failures are thrown as ErroreZentavo and reported by the caller.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/cli/lotto.hpp"
#include "zentavo/cli/sito_comando.hpp"

namespace zentavo::cli {

// Output formats; Markdown is offered where a person pastes the result into a
// document.
enum class Formato { Testo, Csv, Json, Markdown };

// Flushes `s` and throws ErroreZentavo (ZENTAVO_ERR_FILE) naming `dove` when
// anything written to it was lost.
void VerificaScrittura(std::ostream &s, const std::string &dove);

struct ArgomentiParametri : ArgomentiSito {
    Formato formato = Formato::Testo;
    bool riproducibilita = false;  // CSV: the reproducibility block as leading comment lines
    bool agVertice = false;  // CSV and JSON with the legacy per-vertex ag (--campi ag_vertice_g9806)
};
int ComandoParametri(const ArgomentiParametri &a, std::ostream &uscita);

struct ArgomentiLotto {
    std::filesystem::path cartella;
    std::string ingresso = "-", uscita = "-";  // "-": standard input / output
    bool forza = false;  // replace a read-only output file too
    bool ed50 = false;
    DatiOpera opera;
    int thread = 1;  // computing threads
    std::optional<char> separatore, decimale;  // of the input; nothing: from its header
    StileUscita stile = StileUscita::ComeIngresso;
    FormaLotto forma = FormaLotto::Breve;
    std::vector<std::string> campi;
    bool vertici = false;
};
int ComandoLotto(const ArgomentiLotto &a, std::ostream &standard);

// Units the peak acceleration may be given in.
enum class UnitaAccelerazione { G, MetriSecondo2 };

// The site as `parametri` takes it (typed coordinates or --comune); its
// work and altitude are not used.
struct ArgomentiTempoRitorno : ArgomentiSito {
    float pga = 0;  // in `unita`
    UnitaAccelerazione unita = UnitaAccelerazione::G;
    Formato formato = Formato::Testo;
};
int ComandoTempoRitorno(const ArgomentiTempoRitorno &a, std::ostream &uscita);

struct ArgomentiConverti {
    float lon = 0, lat = 0;
    std::string verso = "ed50";  // "ed50": from WGS84 to ED50; "wgs84": the reverse
};
int ComandoConverti(const ArgomentiConverti &a, std::ostream &uscita);

struct ArgomentiPuntiSismici {
    std::filesystem::path cartella;
    std::filesystem::path uscita;  // empty: "PuntiSismici.xlsx" in the current folder
    std::filesystem::path tabella;  // also the one-table workbook here, when not empty
    bool forza = false;  // replace read-only files too
};
int ComandoPuntiSismici(const ArgomentiPuntiSismici &a, std::ostream &uscita);

struct ArgomentiImporta {
    std::filesystem::path dati, cartella;
    std::string edizione;
    bool dimostrativi = false;
};
int ComandoImporta(const ArgomentiImporta &a, std::ostream &uscita);

}  // namespace zentavo::cli
