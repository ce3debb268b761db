// Search of the grid points around a site (the "maglia", mesh) and the plane
// projection the search measures distances in.
#pragma once

#include <array>
#include <vector>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {

struct CoordPiane {
    float E;  // easting, km
    float N;  // northing, km
};

// Transverse projection on the International (Hayford 1924) ellipsoid,
// central meridian 12.45° E, no false origin, unit scale: the plane in which
// the grid file stores its coordinates. lon, lat: ED50 degrees. Single
// precision rounding at each step as the grid file was built with.
CoordPiane ProiezioneSito(float lon, float lat);

// Step from the nearest point towards the site, km.
inline constexpr float kPassoMaglia = 5.5f;

// Finds up to four grid points around the site (ED50 degrees) in
// motore.GrigliaGeoDati and copies them, for all nine return periods, into
// motore.MaglieTR. Slot 1 is the nearest point; slots 2, 3, 4 the points
// nearest to one step from slot 1 towards the site along both axes, the
// northing only and the easting only. In record 0 a slot repeating an earlier
// vertex gets identifier 0, and NumVert counts the positive identifiers.
// VN, CU and every other field are left untouched. motore.Indice is first
// brought up to date with the grid's coordinates.
void CercaMaglia(TMotoreGIS &motore, float lon, float lat);

// Grid point (0-based) each slot was copied from.
using NodiMaglia = std::array<int, kSlotMaglia>;

// What the search copies of one grid point, its nine blocks side by side. A
// batch, whose grid does not change, keeps a copy of the grid in this order:
// a mesh slot then comes from a few cache lines instead of 54.
struct ValoriPuntoTR {
    int32_t Id;
    float Lon, Lat, ag, Fo, Tc;
};
using PuntoPerTR = std::array<ValoriPuntoTR, kNumTR>;
std::vector<PuntoPerTR> GrigliaPerPunto(const TGrigliaGeoDati &griglia);

// The same search on `griglia` into `maglie`, with nearest-point queries
// answered by `indice` (built over griglia[0]) or, when null, by scanning
// every point; both give the same mesh. Slots are copied from `perPunto`
// (GrigliaPerPunto of the same grid) when given. Reads nothing else, so any
// number of threads can share one grid and index, each with its own `maglie`.
// With `soloRecord0`, only record 0 is written (CopiaRecordRestanti writes
// the others when they turn out to be needed).
NodiMaglia CercaMaglia(const TGrigliaGeoDati &griglia, const IndiceMaglia *indice, TMaglieTR &maglie,
                       float lon, float lat, const PuntoPerTR *perPunto = nullptr, bool soloRecord0 = false);
// Copies the points `nodi` into the slots of records 1..8, as CercaMaglia
// does without `soloRecord0`.
void CopiaRecordRestanti(const TGrigliaGeoDati &griglia, const PuntoPerTR *perPunto, TMaglieTR &maglie,
                         const NodiMaglia &nodi);

// Number of slots of record 0 with a positive identifier.
int ContaVerticiDistinti(const TGIS_MagliaTR &record0);

}  // namespace zentavo::engine
