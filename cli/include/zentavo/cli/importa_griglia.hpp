// The reference grid table of D.M. 14/01/2008 (Allegato B, Tabella 1) as
// published in CSV: ID, LON, LAT (ED50 degrees), then ag (tenths of g), F0,
// Tc* (s) for 30, 50, 72, 101, 140, 201, 475, 975 and 2475 years.
#pragma once

#include <filesystem>
#include <vector>

#include "zentavo/engine/scrittura_griglia.hpp"

namespace zentavo::cli {

// Path of the table inside a data folder.
inline constexpr const char *kTabellaGriglia = "griglia/ntc2008_griglia.csv";

// Every row of the table, in file order. Throws ErroreZentavo
// (ZENTAVO_ERR_FORMATO) naming the line of a malformed row, a wrong header,
// or a repeated ID.
std::vector<engine::PuntoRiferimento> LeggeTabellaGriglia(const std::filesystem::path &csv);

// "Shape/Griglia/Griglia.shp": one point per grid point, in the order of the
// grid store (shape k is point k). The points are placed at their WGS84
// position, like every other layer of the map; the attributes keep the
// decree's ED50 position: ID (integer), LON_ED50, LAT_ED50.
void ScriveGrigliaShape(const std::vector<engine::PuntoRiferimento> &punti, const std::filesystem::path &shp);

}  // namespace zentavo::cli
