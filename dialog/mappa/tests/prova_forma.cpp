/*
 * Checks PuntoInForma, the point-in-shape test, on shapes that FormaDa builds from the fixture.
 * One is a polygon made of several rings, where a ring inside another cuts a hole and a distant
 * ring adds a separate part. The others are point and line shapes. The table expects points on the
 * boundary of an outer ring or a hole to count as inside, and a point shape to hold only its exact
 * point.
 */
#include <gtest/gtest.h>

#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

struct CasoPunto {
    const char *nome;
    double x, y;
    bool dentro;
};

// A 10 x 10 square with a 4 x 4 hole (an enclave) and a second part far away
// (an exclave), as municipal polygons have.
TEST(PuntoInForma, PoligonoConBucoEParti) {
    const Forma forma = FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10), Quadrato(3, 3, 7, 7), Quadrato(20, 0, 22, 2)});
    const CasoPunto casi[] = {
        {"interno", 1, 1, true},
        {"nel buco", 5, 5, false},
        {"sul bordo esterno", 10, 5, true},
        {"sul vertice esterno", 0, 0, true},
        {"sul bordo del buco", 3, 5, true},
        {"sul vertice del buco", 7, 7, true},
        {"nella seconda parte", 21, 1, true},
        {"tra le parti", 15, 1, false},
        {"fuori", -1, 5, false},
        {"all'altezza di un vertice", -1, 10, false},
    };
    // Each case is checked on its own and failures carry the case name, so one wrong answer does
    // not hide the others.
    for (const auto &c : casi) EXPECT_EQ(PuntoInForma(forma, c.x, c.y), c.dentro) << c.nome;
}

TEST(PuntoInForma, PuntiELinee) {
    const Forma punto = FormaDa(kFormaPunto, {{{2, 3}}});
    EXPECT_TRUE(PuntoInForma(punto, 2, 3));
    EXPECT_FALSE(PuntoInForma(punto, 2, 3.0001));
    const Forma linea = FormaDa(kFormaLinea, {{{0, 0}, {10, 0}}});
    // A line encloses no area, so even a point lying on it is outside. A polygon shape with no
    // rings contains nothing.
    EXPECT_FALSE(PuntoInForma(linea, 5, 0));
    EXPECT_FALSE(PuntoInForma(Forma(kFormaPoligono), 0, 0));
}

}  // namespace
}  // namespace zentavo::mappa::prova
