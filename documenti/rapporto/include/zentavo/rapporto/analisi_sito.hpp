// What a design report adds to a site's four limit states, computed on the
// grid the caller already holds: the weights the interpolation gave the grid
// points, the site's ag–TR curve at the grid's nine return periods, and how
// much the SLV ag changes within 1 km of the site (so that a checker sees
// when a small error of position would change the design action).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/rapporto/righe_rapporto.hpp"

namespace zentavo::rapporto {

// One grid point around the site with the inverse-distance weight the
// interpolation gave it.
struct NodoPesato {
    int32_t id;
    float lon, lat;    // ED50
    double distanza;   // m
    double peso;       // the weights of a site sum to 1
};

// The distinct grid points of `rec` (identifier above 0), in ascending
// identifier order (the order the text report lists them in), with their
// distances from `sito` (ED50) and the weights (1/d)/Σ(1/d). A site on a grid
// point takes weight 1 there and 0 elsewhere, as the interpolation does.
std::vector<NodoPesato> NodiPesati(const TGIS_DatiOut &rec, PuntoED50 sito);

// The grid's reference return periods, years.
inline constexpr std::array<int32_t, 9> kTempiRitornoGriglia = {30, 50, 72, 101, 140, 201, 475, 975, 2475};

struct PuntoCurvaTR {
    int32_t TR;
    float ag, Fo, TcS;  // ag in g
};

// A point at the given bearing and distance from the site.
struct PuntoIntorno {
    int direzione;             // degrees clockwise from north: 0, 45, ... 315
    PuntoED50 punto;
    std::optional<float> ag;   // SLV ag in g; nothing where the grid does not cover the point
};

inline constexpr double kRaggioIntorno = 1000;      // m
inline constexpr double kSogliaSensibilita = 10;    // % of the site's SLV ag

struct AnalisiSito {
    std::array<PuntoCurvaTR, 9> curva;
    float agSLV = 0;                        // the site's own, g
    std::array<PuntoIntorno, 8> intorno;
    float agMinimo = 0, agMassimo = 0;      // over the site and the points the grid covers
    double scarto = 0;                      // largest |ag - agSLV| / agSLV, percent
    bool sensibile = false;                 // scarto above kSogliaSensibilita
    // The grid points found when the WGS84 coordinates are taken as ED50
    // (no datum shift), ascending, and whether they differ from the site's.
    std::vector<int32_t> nodiSenzaConversione;
    bool datumCambiaNodi = false;
};

// Runs the site's search once more on `griglia` (with a mesh of its own, so
// the caller's engine store is left alone) for the curve, the eight points
// around it and the unshifted point. `normativa`, VN and CU as CalcolaSito
// takes them. Throws ErroreZentavo as CalcolaSito does for the site itself.
AnalisiSito AnalizzaSito(const engine::TGrigliaGeoDati &griglia, PuntoED50 sitoEd50, PuntoED50 sitoWgs84,
                         int32_t VN, int32_t CU, uint8_t normativa = 5);

}  // namespace zentavo::rapporto
