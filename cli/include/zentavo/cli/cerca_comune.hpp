// A municipality of the installed database, by name, as the dialog's site
// selection takes it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "zentavo/coorcom.h"

namespace zentavo::cli {

struct ComuneTrovato {
    std::string nome, provincia, regione;  // UTF-8
    float lon, lat;                        // the reference point rounded to four decimals, WGS84
    std::optional<float> altitudine;       // metres; nothing when unknown
};

// The record whose name equals `nome` ignoring a..z case (and whose province
// equals `provincia` the same way, when given). Throws ErroreZentavo
// (ZENTAVO_ERR_FORMATO) when none matches, or when several do and no
// province tells them apart (the message lists their provinces).
ComuneTrovato CercaComune(const std::filesystem::path &cartella, const std::string &nome,
                          const std::string &provincia = {});

}  // namespace zentavo::cli
