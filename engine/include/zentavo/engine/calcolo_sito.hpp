// The site computation shared by the calculation exports: grid, mesh,
// islands, return periods, interpolation, and the caller's record.
#pragma once

#include <cstdint>

#include <array>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/tabella_nodi.hpp"

namespace zentavo::engine {

// Runs the whole computation for a site (ED50 degrees) on the engine store
// `motore`, whose grid must be loaded, and fills the calculation fields of
// `rec`. VN and CU must lie in their ranges (RichiedeOpera, limiti.hpp), the
// return periods must fit 32 bits and every
// value written must be finite (RisultatoFinito, else ZENTAVO_ERR_RISULTATO);
// otherwise throws ErroreZentavo and rec is untouched (the search has then
// already updated motore.MaglieTR). Leaves motore.MaglieTR sorted ascending.
// With `tabella` (over motore.GrigliaGeoDati), the grid points' values come
// from it: the same record, bit for bit.
void CalcolaSito(TMotoreGIS &motore, uint8_t normativa, float lon, float lat, int32_t VN, int32_t CU,
                 TGIS_DatiOut &rec, TabellaNodi *tabella = nullptr);

// What one site computation reads and writes apart from the site: the grid
// and its index, read only and shareable by any number of threads, and one
// thread's own mesh and table.
struct AmbienteCalcolo {
    const TGrigliaGeoDati &griglia;
    const IndiceMaglia *indice;      // over griglia[0]; null: every search scans the grid
    TMaglieTR &maglie;               // the mesh, as CalcolaSito leaves motore.MaglieTR
    TabellaNodi *tabella = nullptr;  // over griglia; null: values interpolated per site
    const PuntoPerTR *perPunto = nullptr;  // GrigliaPerPunto(griglia), or null
    // With `tabella`, records 1..8 of `maglie` are left as they were unless
    // the computation needs them (an island, a period the table does not
    // hold): for a batch, which reads only the result record.
    bool soloRecord0 = false;
};

// The four return periods (SLV, SLC, SLD, SLO) with CalcolaSito's checks of
// VN, CU and of the 32-bit range; throws ErroreZentavo as it does.
std::array<int32_t, 4> TempiRitornoSito(uint8_t normativa, int32_t VN, int32_t CU);

// CalcolaSito in two halves, for callers that compute the return periods once
// for many sites: the search with the island test, then the rest for the
// periods given. Together they fill `rec` exactly as CalcolaSito does.
NodiMaglia CercaMagliaSito(const AmbienteCalcolo &a, float lon, float lat);
void CompletaSito(const AmbienteCalcolo &a, const NodiMaglia &nodi, const std::array<int32_t, 4> &TR, float lon,
                  float lat, TGIS_DatiOut &rec);

// Whether the site whose search gave `nodi` lies outside the grid's coverage:
// two distinct vertices or fewer, and no island zone (whose values stand in
// for the grid's). Such a site's record is not a result (NumVert ≤ 2 and not
// in a zone), so a batch may skip CompletaSito for it.
bool FuoriGriglia(const AmbienteCalcolo &a, const NodiMaglia &nodi);

// True when every float CalcolaSito writes in `rec` (the four states'
// ag, Fo, Tc*, Tr, the vertices' positions and values, the ED50 site) is a
// finite number; the caller's own fields are not looked at.
bool RisultatoFinito(const TGIS_DatiOut &rec);

}  // namespace zentavo::engine
