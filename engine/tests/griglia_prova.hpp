// Small grids for the engine tests. The grid file always holds 10,751 points;
// a fixture lists the few points a test is about and fills the remaining
// slots with one far-away point (in the South Atlantic) that is never the
// nearest to a site in Italy.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/engine/scrittura_griglia.hpp"

namespace zentavo::prova {

// Values of a fixture point per reference return period (index 0..8).
struct ValoriTR {
    float ag[engine::kNumTR];
    float Fo[engine::kNumTR];
    float Tc[engine::kNumTR];
};

// Growing with the return period, as in the decree's table.
ValoriTR ValoriCrescenti(float scala = 1.0f);

engine::PuntoRiferimento Punto(int32_t id, float lon, float lat, const ValoriTR &valori);

// A lattice of `colonne` x `righe` points from (lon0, lat0) with the given
// step (degrees), identifiers from `primoId` row by row, values from
// `valori(colonna, riga)`.
std::vector<engine::PuntoRiferimento> Reticolo(float lon0, float lat0, float passo, int colonne, int righe,
                                       int32_t primoId,
                                       const std::function<ValoriTR(int, int)> &valori);

// Pads `punti` to the full grid size and builds the image.
std::unique_ptr<engine::TGrigliaGeoDati> GrigliaCompleta(std::vector<engine::PuntoRiferimento> punti);

}  // namespace zentavo::prova
