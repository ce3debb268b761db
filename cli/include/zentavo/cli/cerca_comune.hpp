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

// The record whose name is `nome` as people write it: compared folded (case,
// accents, apostrophes, hyphens, blanks, either half of a bilingual name),
// then without joining words ("Reggio Calabria" for "Reggio di Calabria").
// `provincia`, when given, is the province's name or its two-letter code.
// Throws ErroreZentavo (ZENTAVO_ERR_FORMATO) when none matches (the message
// suggests the three nearest names), or when several do and no province
// tells them apart (the message lists them with their provinces).
ComuneTrovato CercaComune(const std::filesystem::path &cartella, const std::string &nome,
                          const std::string &provincia = {});

}  // namespace zentavo::cli
