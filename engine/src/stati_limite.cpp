// Limit-state return periods.
//
// Notation: VN nominal life (years), CU use class, VR reference period (years),
// L = ln(1 − P) for the state's probability of exceedance P over VR.
// Rounding points: the coefficient and VR are single precision; −VR / L is
// extended and rounded half to even to an integer, then clamped to 30..2475.
#include "zentavo/engine/stati_limite.hpp"

#include <algorithm>
#include <cmath>

#include "zentavo/engine/precisione.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {

float CoefficienteUso(uint8_t CU)
{
    switch (CU) {
    case 1: return 0.7f;
    case 2: return 1.0f;
    case 3: return 1.5f;
    default: return 2.0f;  // class IV, and every unknown class
    }
}

float PeriodoRiferimento(uint8_t normativa, int32_t VN, uint8_t CU)
{
    // The product of a 32-bit integer and a 24-bit mantissa is exact in
    // extended precision, so VR is rounded once.
    const float VR = round_to_f32(static_cast<Esteso>(VN) * CoefficienteUso(CU));
    return normativa == Norm_DM2008 ? std::max(35.0f, VR) : VR;
}

namespace {

// TR of state 0..3 (SLV, SLC, SLD, SLO) before the clamp, from ln(1 − P)
// taken of extended constants.
std::optional<int32_t> TRNonLimitato(float VR, int stato)
{
    static const Esteso logaritmi[4] = {std::log(0.90L), std::log(0.95L), std::log(0.37L), std::log(0.19L)};
    return round_half_even_i32(-static_cast<Esteso>(VR) / logaritmi[stato]);
}

}  // namespace

std::array<std::optional<int32_t>, 4> TRStatiLimiteCalcolati(uint8_t normativa, int32_t VN, uint8_t CU)
{
    const float VR = PeriodoRiferimento(normativa, VN, CU);
    return {TRNonLimitato(VR, 0), TRNonLimitato(VR, 1), TRNonLimitato(VR, 2), TRNonLimitato(VR, 3)};
}

EsitoTR CalcolaTRStatiLimite(uint8_t normativa, int32_t VN, uint8_t CU,
                             int32_t &TR_SLV, int32_t &TR_SLC, int32_t &TR_SLD, int32_t &TR_SLO)
{
    const float VR = PeriodoRiferimento(normativa, VN, CU);
    int32_t *uscite[4] = {&TR_SLV, &TR_SLC, &TR_SLD, &TR_SLO};
    for (int stato = 0; stato < 4; ++stato) {
        const auto TR = TRNonLimitato(VR, stato);
        if (!TR) return EsitoTR::Overflow;
        *uscite[stato] = std::clamp(*TR, kTRMin, kTRMax);
    }
    return EsitoTR::Ok;
}

}  // namespace zentavo::engine
