// The site of a command given as the `parametri` command takes it (typed
// coordinates in WGS84 or ED50, or a municipality of the installed
// database), found and computed once for the commands that build on its
// parameters (`spettri`, `relazione`).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/gis_tipi.h"
#include "zentavo/rapporto/righe_rapporto.hpp"

namespace zentavo::cli {

struct ArgomentiSito {
    std::filesystem::path cartella;
    std::optional<float> lon, lat;  // with `ed50` telling their datum
    bool ed50 = false;
    std::string comune, provincia;  // instead of lon/lat
    std::optional<float> altitudine;
    DatiOpera opera;
};

struct SitoTrovato {
    rapporto::DatiRapporto dati;           // municipality, altitude, ED50 point
    std::string provincia;       // of the municipality; empty for typed coordinates
    rapporto::PuntoED50 wgs84;             // the site in WGS84 (converted back when typed in ED50)
    Sito ingresso;               // the site as given (the municipality's point in WGS84)
};

struct SitoCalcolato : SitoTrovato {
    TGIS_DatiOut rec;            // the engine's record for the site
};

// Finds the site without computing it. Throws ErroreZentavo: unknown or
// ambiguous municipality, missing or invalid coordinates or altitude.
SitoTrovato TrovaSitoComando(const ArgomentiSito &a);

// Finds the site and computes its parameters. Throws ErroreZentavo: unknown
// or ambiguous municipality, missing or invalid coordinates, a site outside
// the grid (no spectrum can stand on the engine's numbers there), a damaged
// grid.
SitoCalcolato CalcolaSitoComando(const ArgomentiSito &a);

}  // namespace zentavo::cli
