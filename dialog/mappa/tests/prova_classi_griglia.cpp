/*
 * Checks the grid's colour classes: the value range, taken from zero up to the highest value, is
 * cut into ten equal steps with eleven boundaries. A value is then given the class whose upper
 * boundary bounds it. The same boundaries give the legend texts, and the point labels and the
 * fixed class colours are checked beside them, as is the mapping from a return period to an index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "griglia/classi_griglia.hpp"

namespace zentavo::mappa {
namespace {

TEST(ClassiGriglia, ConfiniDaZeroAlMassimo) {
    const std::vector<float> valori = {0.9f, 2.7804f, 1.2f, 0.3643f};
    float lo = -1, hi = -1;
    IntervalloValori(valori, lo, hi);
    EXPECT_EQ(lo, 0.0f);  // the range starts from 0, not from the lowest value
    EXPECT_EQ(hi, 2.7804f);
    // CalcolaRangeColori takes the highest value first and the lowest second, the reverse of
    // IntervalloValori's outputs.
    const RangeColoriT confini = CalcolaRangeColori(hi, lo);
    EXPECT_EQ(confini[0], 0.0f);
    EXPECT_EQ(confini[10], hi);
    // Each step is a tenth of the range: boundary 3, for instance, is 3 × 0.27804 = 0.83412.
    for (int i = 1; i <= 9; ++i) EXPECT_NEAR(confini[i], i * 0.27804f, 1e-6f) << i;
}

TEST(ClassiGriglia, ValoriTuttiUguali) {
    // Even with every value equal, the boundaries still run from 0, so 1.5 is the top boundary and
    // lands in class 10.
    const RangeColoriT confini = CalcolaRangeColori(1.5f, 1.5f);
    EXPECT_EQ(confini[0], 0.0f);
    EXPECT_EQ(confini[10], 1.5f);
    EXPECT_EQ(ClasseDi(1.5f, confini), 10);
}

TEST(ClassiGriglia, ClasseDiUnValore) {
    const RangeColoriT confini = CalcolaRangeColori(2.0f, 0.0f);
    struct Caso {
        float valore;
        int classe;
    };
    // Class 0 means no class: values at or below boundary 0, above the top boundary, or NaN all
    // get it.
    const Caso casi[] = {
        {2.0f, 10},          // the highest value is in the last class
        {0.0f, 0},           // not above boundary 0: no class
        {-0.1f, 0},
        {1e-6f, 1},
        {confini[3], 3},     // a boundary belongs to the class below it
        {std::nextafter(confini[3], 10.0f), 4},
        {2.5f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto &c : casi) EXPECT_EQ(ClasseDi(c.valore, confini), c.classe) << c.valore;
}

TEST(ClassiGriglia, TestiDiEtichetteELegenda) {
    // The shown value is a tenth of the one passed, with three decimals: 0.5 reads 0.050 and
    // 1.2012 reads 0.120, after a carriage return.
    EXPECT_EQ(EtichettaPuntoGriglia(4977, 0.5f), QStringLiteral("ID: 4977\rAg:0.050"));
    EXPECT_EQ(EtichettaPuntoGriglia(28512, 1.2012f), QStringLiteral("ID: 28512\rAg:0.120"));

    // Entry 0 is boundary 0 alone; entry i runs from boundary i-1 to boundary i, also shown at a
    // tenth, so 0.2 to 0.4 reads 0.020-0.040.
    const auto testi = TestiLegenda(CalcolaRangeColori(2.0f, 0.0f));
    EXPECT_EQ(testi[0], QStringLiteral("0.000"));
    EXPECT_EQ(testi[1], QStringLiteral("0.000-0.020"));
    EXPECT_EQ(testi[5], QStringLiteral("0.080-0.100"));
    EXPECT_EQ(testi[10], QStringLiteral("0.180-0.200"));
}

TEST(ClassiGriglia, ColoriFissi) {
    EXPECT_EQ(ColoriClassi[0], RGBWin(255, 255, 255));
    EXPECT_EQ(ColoriClassi[1], RGBWin(255, 255, 81));
    EXPECT_EQ(ColoriClassi[10], RGBWin(255, 15, 15));
}

// Periods 1 to 9 give indices 0 to 8, one less than the period; any other period leaves the index
// as it was.
TEST(ClassiGriglia, IndiceTempoRitorno) {
    uint8_t indice = 4;
    IndiceTempoRitorno(7, indice);
    EXPECT_EQ(indice, 6);
    IndiceTempoRitorno(1, indice);
    EXPECT_EQ(indice, 0);
    IndiceTempoRitorno(9, indice);
    EXPECT_EQ(indice, 8);
    for (int fuori : {0, 10, -1}) {
        IndiceTempoRitorno(fuori, indice);
        EXPECT_EQ(indice, 8) << fuori;
    }
}

}  // namespace
}  // namespace zentavo::mappa
