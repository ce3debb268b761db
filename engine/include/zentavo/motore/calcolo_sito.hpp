// The site computation shared by the calculation exports: grid, mesh,
// islands, return periods, interpolation, and the caller's record.
#pragma once

#include <cstdint>

#include "zentavo/gis_tipi.h"
#include "zentavo/motore/griglia.hpp"

namespace zentavo {

// Runs the whole computation for a site (ED50 degrees) on the engine store
// `motore`, whose grid must be loaded, and fills the calculation fields of
// `rec`. CU must lie in 0..255, the return periods must fit 32 bits and every
// value written must be finite (RisultatoFinito, else ZENTAVO_ERR_RISULTATO);
// otherwise throws ErroreZentavo and rec is untouched (the search has then
// already updated motore.MaglieTR). Leaves motore.MaglieTR sorted ascending.
void CalcolaSito(TMotoreGIS &motore, uint8_t normativa, float lon, float lat, int32_t VN, int32_t CU,
                 TGIS_DatiOut &rec);

// True when every float CalcolaSito writes in `rec` (the four states'
// ag, Fo, Tc*, Tr, the vertices' positions and values, the ED50 site) is a
// finite number; the caller's own fields are not looked at.
bool RisultatoFinito(const TGIS_DatiOut &rec);

}  // namespace zentavo
