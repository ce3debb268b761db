// Return periods of the four limit states (D.M. 14/01/2008, §2.4 and §3.2.1):
// VR = VN · CU-coefficient, TR = −VR / ln(1 − P_VR), P_VR = 10 %, 5 %, 63 %, 81 %
// for SLV, SLC, SLD, SLO.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zentavo::engine {

// Reference return periods of the grid, index 0..8.
inline constexpr std::array<int32_t, 9> kTempiRitornoRif = {30, 50, 72, 101, 140, 201, 475, 975, 2475};
inline constexpr int32_t kTRMin = 30;
inline constexpr int32_t kTRMax = 2475;

// Use coefficient of use class CU (1..4 → 0.7, 1.0, 1.5, 2.0; any other → 2.0).
float CoefficienteUso(uint8_t CU);

// Reference period VR = VN · CoefficienteUso(CU) in years, single precision;
// normativa 5 (2008 code) raises it to at least 35 years.
float PeriodoRiferimento(uint8_t normativa, int32_t VN, uint8_t CU);

enum class EsitoTR { Ok, Overflow };

// Writes TR_SLV, TR_SLC, TR_SLD, TR_SLO (years, 30..2475) in that order.
// normativa 5 (2008 code) raises VR to at least 35 years; any other value
// leaves VR as computed. Each state is written before the next is computed:
// on Overflow (a TR beyond 32 bits before clamping) the states already
// computed stay written and the rest are untouched.
EsitoTR CalcolaTRStatiLimite(uint8_t normativa, int32_t VN, uint8_t CU,
                             int32_t &TR_SLV, int32_t &TR_SLC, int32_t &TR_SLD, int32_t &TR_SLO);

// The return periods SLV, SLC, SLD, SLO as the formula gives them, before
// the clamp to the grid's 30..2475 years: what a report says was clamped.
// Nothing for a state beyond 32 bits.
std::array<std::optional<int32_t>, 4> TRStatiLimiteCalcolati(uint8_t normativa, int32_t VN, uint8_t CU);

}  // namespace zentavo::engine
