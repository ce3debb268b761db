// Which municipality a map point belongs to: the one whose boundary contains
// it, or, for a point at sea or just off the mapped land, the nearest one of
// the nearest reference point's province.
#pragma once

#include <vector>

#include "controllo/shapefile.hpp"
#include "zentavo/coorcom.h"

namespace zentavo::mappa {

// Shape indices in the municipality, province and region layers; -1 when
// nothing was found.
struct ComuneDelPunto {
    int comune = -1;
    int provincia = -1;
    int regione = -1;
};

// The plane distance in degrees, with no projection: what the fallbacks
// below compare against their thresholds.
double DistanzaPiana(double lon1, double lat1, double lon2, double lat2);

// Reference points farther than this (degrees) are no candidate.
inline constexpr double kSogliaPuntoRiferimento = 0.5;
// Boundary vertices farther than this (degrees) are not considered.
inline constexpr double kSogliaVerticeConfine = 0.1;

// In this order, each step only when the one before found nothing:
//  1. containment: the first record of `tabella` (in table order) whose
//     municipality shape contains (lon, lat);
//  2. the record whose reference point is nearest, strictly within 0.5°;
//  3. among the records of that record's province (exact name), the one with
//     a boundary vertex strictly nearer than 0.1° (the shape's first vertex,
//     which closes its ring, is skipped); otherwise the record of step 2.
ComuneDelPunto CercaComuneDelPunto(const std::vector<TCoordComune> &tabella, const Shapefile &comuni, double lon,
                                   double lat);

}  // namespace zentavo::mappa
