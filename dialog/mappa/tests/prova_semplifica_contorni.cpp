/*
 * Table-driven tests for SemplificaParte, which thins an open line or a closed ring within a
 * distance tolerance. The cases fix its rules. A vertex exactly at the tolerance is dropped.
 * Distance is taken to the segment, not to its infinite line. A ring keeps at least a triangle,
 * while an open line may collapse to its two ends. Three vertices, or a tolerance that is zero,
 * negative or NaN, leave the input unchanged. A second test checks the bound on a long curve with
 * its own point-to-segment distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "controllo/semplifica_contorni.hpp"

namespace zentavo::mappa::prova {
namespace {

using Punti = std::vector<QPointF>;

// One row: the input vertices, the tolerance, whether they form a ring, and the exact vertices
// expected back.
struct CasoSemplificazione {
    const char *nome;
    Punti parte;
    double tolleranza;
    bool chiusa;
    Punti attesi;
};

// A NaN tolerance compares false with everything, so its row checks that it is treated like no
// tolerance.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// In "punta che torna indietro", (6,0) lies on the line through (0,0) and (3,0) but 3 units past
// the segment, so it stays. (2,0) then lies 1 unit outside the segment from (6,0) to (3,0), above
// 0.5, so it stays too.
const CasoSemplificazione kCasi[] = {
    {"tratto dritto", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0.1, false, {{0, 0}, {4, 0}}},
    {"punta sopra la tolleranza", {{0, 0}, {1, 0}, {2, 5}, {3, 0}, {4, 0}}, 1, false, {{0, 0}, {2, 5}, {4, 0}}},
    {"punta sotto la tolleranza", {{0, 0}, {1, 0}, {2, 0.5}, {3, 0}, {4, 0}}, 1, false, {{0, 0}, {4, 0}}},
    {"scarto uguale alla tolleranza: tolto", {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}, 1, false, {{0, 0}, {4, 0}}},
    {"scarto appena sopra: tenuto", {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}}, 0.999, false,
     {{0, 0}, {2, 1}, {4, 0}}},
    // On the chord's line but beyond its end: distance to the segment.
    {"punta che torna indietro", {{0, 0}, {1, 0}, {6, 0}, {2, 0}, {3, 0}}, 0.5, false,
     {{0, 0}, {6, 0}, {2, 0}, {3, 0}}},
    {"anello chiuso: restano gli angoli",
     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}, 0.1, true,
     {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
    {"anello senza il vertice di chiusura", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 0.1,
     true, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
    {"anello più piccolo della tolleranza: un triangolo", {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.05}, {0, 0}}, 1, true,
     {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0}}},
    {"anello ridotto a un punto", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, 1, true, {{1, 1}, {1, 1}}},
    // The same vertices as an open line lose the corners a ring keeps.
    {"linea aperta più piccola della tolleranza", {{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.05}, {0, 0}}, 1, false,
     {{0, 0}, {0, 0}}},
    {"tre vertici: invariata", {{0, 0}, {1, 0}, {2, 0}}, 1, false, {{0, 0}, {1, 0}, {2, 0}}},
    {"tolleranza zero: invariata", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {"tolleranza negativa: invariata", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, -1, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {"tolleranza NaN: invariata", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kNaN, false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
};

// Each row's result must equal its expected list exactly, in order and in length.
TEST(SemplificaParte, TabellaDeiCasi) {
    for (const auto &caso : kCasi)
        EXPECT_EQ(SemplificaParte(caso.parte, caso.tolleranza, caso.chiusa), caso.attesi) << caso.nome;
}

// Projects p onto ab and clamps the parameter to [0,1], so points beyond an end measure to that
// end. A zero-length segment measures to a. Example: p=(6,0), a=(0,0), b=(3,0) gives t=18/9=2,
// clamped to 1, distance 3.
double DistanzaDaSegmento(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double l2 = QPointF::dotProduct(d, d);
    const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / l2, 0.0, 1.0) : 0;
    const QPointF e = a + t * d - p;
    return std::hypot(e.x(), e.y());
}

// A wiggly coast of a thousand vertices: every vertex dropped stays within the
// tolerance of the segment drawn in its place, and the ends stay.
TEST(SemplificaParte, OgniVerticeToltoEntroLaTolleranza) {
    // x advances 0.01 per vertex. y mixes three sines of rising frequency, so there are wiggles at
    // every tolerance tried.
    Punti costa;
    for (int i = 0; i < 1000; ++i)
        costa.emplace_back(i * 0.01, std::sin(i * 0.05) + 0.3 * std::sin(i * 0.9) + 0.02 * std::sin(i * 7.3));
    for (double tolleranza : {0.001, 0.05, 0.5}) {
        const Punti tenuti = SemplificaParte(costa, tolleranza, false);
        ASSERT_GE(tenuti.size(), 2u);
        // Fewer vertices than the input proves something was actually dropped at each tolerance.
        EXPECT_LT(tenuti.size(), costa.size());
        EXPECT_EQ(tenuti.front(), costa.front());
        EXPECT_EQ(tenuti.back(), costa.back());
        // segmento indexes the kept vertex that opens the current segment. The walk assumes kept
        // vertices appear in the original order.
        size_t segmento = 0;
        for (const QPointF &p : costa) {
            // Reaching the next kept vertex moves to the next segment; the kept vertex itself is
            // not measured.
            if (segmento + 1 < tenuti.size() && p == tenuti[segmento + 1]) {
                ++segmento;
                continue;
            }
            // Past the last kept vertex there is no segment left, so nothing is measured.
            if (segmento + 1 < tenuti.size())
                EXPECT_LE(DistanzaDaSegmento(p, tenuti[segmento], tenuti[segmento + 1]), tolleranza)
                    << "tolleranza " << tolleranza << " x " << p.x();
        }
    }
}

}  // namespace
}  // namespace zentavo::mappa::prova
