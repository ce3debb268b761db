// The dialog's site computation: the engine's own CalcolaSito, the one the
// library's exports and the command run, with its checks of the work data
// and of every result being a finite number. The dialog then keeps only the
// fields its record contract fills.
#pragma once

#include <cstdint>

#include "zentavo/engine/datum.hpp"
#include "zentavo/gis_tipi.h"

namespace zentavo::mappa {

// The work data of a computation: nominal life (years) and use class (1..4).
struct DatiOpera {
    int32_t VN = 0;
    int32_t CU = 0;
};

// Computes the site (ED50 degrees) on the shared store, whose grid is
// loaded. Throws ErroreZentavo as the exports do: work data out of range,
// a return period beyond 32 bits, a result that is not a finite number.
TGIS_DatiOut CalcolaSitoDialogo(uint8_t normativa, engine::CoordGeo ed50, DatiOpera opera);

// Copies what the dialog hands back of a computation: the four limit
// states' TR, ag, Fo, Tc* (their reserve bytes stay as `a` holds them), the
// vertex count and the mesh's identifiers and positions. Nothing else of `a`
// changes.
void CopiaCampiCalcolati(const TGIS_DatiOut &da, TGIS_DatiOut &a);

}  // namespace zentavo::mappa
