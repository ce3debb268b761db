// Small islands outside the grid's coverage (D.M. 14/01/2008, Allegato B,
// Tabella 2): five zones with fixed ag, Fo, Tc* per reference return period.
#pragma once

#include <cstdint>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {

struct PuntoGeo {
    float lon, lat;
};

// Angle-sum (winding) test in degree coordinates, single precision. A point
// within `tolleranzaVertice` of a corner in both coordinates, or on a side
// (angle within `tolleranzaLato` of π), is inside.
bool PuntoInPoligono(int n, const PuntoGeo *vertici, float lon, float lat,
                     float tolleranzaVertice = 0.001f, float tolleranzaLato = 0.0001f);

// When the site (ED50 degrees) lies in an island zone, overwrites the mesh
// with the zone's values: record 0's slots get the corners of the zone's first
// quadrilateral and identifiers 1..4; every record's ag, Fo, Tc get the zone's
// values for its return period. NumVert and records 1..8's Id, Lon, Lat keep
// the search's values. Returns whether a zone matched.
bool VerificaIsole(TMaglieTR &maglie, float lon, float lat);
inline bool VerificaIsole(TMotoreGIS &motore, float lon, float lat) { return VerificaIsole(motore.MaglieTR, lon, lat); }

// Zone (1..5) containing the site, or 0.
int ZonaIsola(float lon, float lat);

// The islands of zone 1..5 as the decree's table groups them.
const char *IsoleDellaZona(int zona);

// What the table gives zone 1..5 at the return period TR, ag scaled to g as
// the record holds it: at a reference return period (and at or beyond the
// grid's bounds) the table's own constants, between two of them the
// logarithmic interpolation the site computation uses. The site computation
// itself passes even a reference period through log10 and back and then
// takes the distance-weighted mean of four equal values, so its last bit
// depends on the site (0.0235 at one, 0.023500001 at another) and with it a
// printed third decimal; these values do not.
struct ValoriZona {
    float ag, Fo, Tc;  // ag in g, Tc* in seconds
};
ValoriZona ValoriDellaZona(int zona, int32_t TR);

}  // namespace zentavo::engine
