// Limit-state return periods: the worked values of the method and its edges.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::engine {
namespace {

struct CasoTR {
    uint8_t normativa;
    int32_t VN;
    uint8_t CU;
    int32_t SLV, SLC, SLD, SLO;
};

class TabellaTR : public testing::TestWithParam<CasoTR> {};

TEST_P(TabellaTR, DaIlTempoDiRitornoDiOgniStato)
{
    const CasoTR c = GetParam();
    int32_t tr[4] = {-1, -1, -1, -1};
    ASSERT_EQ(CalcolaTRStatiLimite(c.normativa, c.VN, c.CU, tr[0], tr[1], tr[2], tr[3]), EsitoTR::Ok);
    EXPECT_EQ(tr[0], c.SLV);
    EXPECT_EQ(tr[1], c.SLC);
    EXPECT_EQ(tr[2], c.SLD);
    EXPECT_EQ(tr[3], c.SLO);
}

INSTANTIATE_TEST_SUITE_P(
    EsempiNormativa, TabellaTR,
    testing::Values(
        // Worked values of the 2008 code.
        CasoTR{5, 50, 2, 475, 975, 50, 30},     // 474.56 and 974.79 round up, 50.29 and 30.11 down
        CasoTR{5, 50, 4, 949, 1950, 101, 60},
        CasoTR{5, 75, 2, 712, 1462, 75, 45},
        CasoTR{5, 100, 3, 1424, 2475, 151, 90},
        CasoTR{5, 200, 4, 2475, 2475, 402, 241},
        CasoTR{5, 10, 1, 332, 682, 35, 30},      // VR raised from 7 to 35
        CasoTR{6, 10, 1, 66, 136, 30, 30},       // only the 2008 code raises VR
        CasoTR{6, 0, 2, 30, 30, 30, 30},
        // 50 × 0.7 is 35.0 as a float: both codes agree.
        CasoTR{5, 50, 1, 332, 682, 35, 30},
        CasoTR{6, 50, 1, 332, 682, 35, 30},
        // Unknown use classes count as class IV.
        CasoTR{5, 50, 0, 949, 1950, 101, 60},
        CasoTR{5, 50, 9, 949, 1950, 101, 60},
        // Negative or zero VN: the lower clamp, or the 35-year minimum.
        CasoTR{6, -100, 2, 30, 30, 30, 30},
        CasoTR{5, -100, 2, 332, 682, 35, 30},
        // Huge VN: clamped above, SLO and SLD never below 30.
        CasoTR{5, 10000000, 2, 2475, 2475, 2475, 2475}),
    [](const testing::TestParamInfo<CasoTR> &info) {
        const CasoTR &c = info.param;
        return "norm" + std::to_string(c.normativa) + "_VN" + (c.VN < 0 ? "meno" : "") +
               std::to_string(c.VN < 0 ? -c.VN : c.VN) + "_CU" + std::to_string(c.CU);
    });

TEST(StatiLimite, OverflowLasciaScrittiSoloGliStatiGiaCalcolati)
{
    // VR = 1.5e8: SLV (≈ 1.42e9) fits 32 bits, SLC (≈ 2.92e9) does not.
    int32_t slv = -1, slc = -1, sld = -1, slo = -1;
    EXPECT_EQ(CalcolaTRStatiLimite(5, 150000000, 2, slv, slc, sld, slo), EsitoTR::Overflow);
    EXPECT_EQ(slv, 2475);
    EXPECT_EQ(slc, -1);
    EXPECT_EQ(sld, -1);
    EXPECT_EQ(slo, -1);

    EXPECT_EQ(CalcolaTRStatiLimite(6, std::numeric_limits<int32_t>::min(), 4, slv, slc, sld, slo),
              EsitoTR::Overflow);
}

TEST(StatiLimite, CoefficientiDUso)
{
    EXPECT_EQ(CoefficienteUso(1), 0.7f);
    EXPECT_EQ(CoefficienteUso(2), 1.0f);
    EXPECT_EQ(CoefficienteUso(3), 1.5f);
    EXPECT_EQ(CoefficienteUso(4), 2.0f);
    EXPECT_EQ(CoefficienteUso(255), 2.0f);
}

}  // namespace
}  // namespace zentavo::engine
