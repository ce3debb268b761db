// Return period at which a site reaches a given peak ground acceleration: the
// log–log interpolation of the grid values solved for the return period.
#pragma once

#include <cstdint>
#include <optional>

#include "zentavo/engine/griglia.hpp"

namespace zentavo::engine {

// −1, 0 or 1: a against b with tolerance 0.00005 (half a unit of the fourth
// decimal): 0 when |a − b| ≤ 0.00005.
int ConfrontaConTolleranza(float a, float b);

// Return period T between T2 and T1 at which the value P lies on the log–log
// line through (T2, A2) and (T1, A1); nothing when it is not representable.
std::optional<int32_t> TRInversoLog(int32_t T2, int32_t T1, float P, float A2, float A1);

// Return period (0 or 30..2475) for acceleration P (tenths of g) at the site
// (ED50 degrees), from the mesh the search left in `records`: the site's ag at
// each reference period is the inverse-distance mean over the distinct
// vertices (the slots with a positive identifier in record 0, in slot order).
// Nothing when one of the site's nine ag is not a finite number above 0 or the
// result is not a finite 32-bit integer.
std::optional<int32_t> TRDaPGA(const TMaglieTR &records, float P, float lon, float lat);

// Where P lies against the site's ag at the shortest and longest reference
// periods: below the first (the answer is the 30-year floor, not a return
// period the grid gives), above the last (the 2475-year ceiling), or within.
enum class CampoPGA { Entro, Sotto, Oltre };

struct EsitoTRDaPGA {
    std::optional<int32_t> TR;  // as TRDaPGA
    CampoPGA campo = CampoPGA::Entro;
};

// TRDaPGA, telling also whether P was outside the grid's range at the site.
EsitoTRDaPGA TRDaPGAConCampo(const TMaglieTR &records, float P, float lon, float lat);

}  // namespace zentavo::engine
