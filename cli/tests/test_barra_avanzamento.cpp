// The progress line of a batch: share, counts, elapsed time, rate, time left.
#include <gtest/gtest.h>

#include "zentavo/cli/barra_avanzamento.hpp"
#include "zentavo/cli/lotto.hpp"

namespace zentavo::cli {
namespace {

// Each case gives the share done, the sites done and the seconds elapsed, with the exact line
// expected.
TEST(BarraAvanzamento, RigheDiAvanzamento)
{
    struct Caso {
        double quota;
        long siti;
        double secondi;
        const char *atteso;
    };
    // A share above 1 fills the bar at 100%. A negative share drops the bar and percentage,
    // leaving the counts, time (3725 s shown as 1:02:05) and rate. Only the 0.25 case shows time
    // left: 1000 sites in 10 s is 100 siti/s, and the remaining three quarters take 30 s.
    const Caso casi[] = {
        {0.0, 0, 0.0, "[                              ]   0%  0 siti  00:00  0 siti/s"},
        {0.25, 1000, 10.0, "[#######                       ]  25%  1000 siti  00:10  100 siti/s  mancano 00:30"},
        {1.0, 4000, 40.0, "[##############################] 100%  4000 siti  00:40  100 siti/s"},
        {1.7, 10, 1.0, "[##############################] 100%  10 siti  00:01  10 siti/s"},
        {-1.0, 500, 3725.0, "500 siti  1:02:05  0 siti/s"},
    };
    for (const Caso &c : casi) EXPECT_EQ(RigaAvanzamento(c.quota, c.siti, c.secondi), c.atteso) << c.quota;
}

TEST(BarraAvanzamento, RiepilogoDelLotto)
{
    // The rejected count is derived: 6 sites less 3 computed less 1 outside the grid leaves 2.
    EXPECT_EQ(RiepilogoLotto({6, 3, 1}), "Siti: 6 (calcolati 3, rifiutati 2, fuori dalla griglia 1)");
}

}  // namespace
}  // namespace zentavo::cli
