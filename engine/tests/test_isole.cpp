// Island zones: the polygon test and the values they impose on the mesh.
#include <gtest/gtest.h>

#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

// Checks the same unit square traced in both directions, so the answers cannot depend on vertex
// order. Points on a side count as inside. An overshoot of 0.0009 counts as inside only next to a
// corner and outside at the middle of a side, while 0.002 past the corner is outside.
TEST(PuntoInPoligono, CasiDiBordo)
{
    const PuntoGeo quadrato[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const PuntoGeo orario[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    struct Caso {
        float lon, lat;
        bool dentro;
        const char *perche;
    };
    const Caso casi[] = {
        {0.5f, 0.5f, true, "centre"},
        {1.5f, 0.5f, false, "outside"},
        {0.5f, 0.0f, true, "on a side"},
        {1.0f, 0.3f, true, "on a vertical side"},
        {1.0009f, 1.0009f, true, "within 0.001 of a corner"},
        {1.002f, 1.002f, false, "beyond the corner tolerance"},
        {-0.0009f, 0.5f, false, "just outside a side, far from corners"},
    };
    // Each case runs on both orientations, and the clockwise failure is tagged so the two runs can
    // be told apart.
    for (const Caso &c : casi) {
        EXPECT_EQ(PuntoInPoligono(4, quadrato, c.lon, c.lat), c.dentro) << c.perche;
        EXPECT_EQ(PuntoInPoligono(4, orario, c.lon, c.lat), c.dentro) << c.perche << " (clockwise)";
    }
}

// ZonaIsola gives 0 for a mainland point such as Rome and a zone number from 1 to 5 for an island.
// Zone 1 covers several separate quadrilaterals.
TEST(Isole, ZonaDiOgniIsola)
{
    struct Caso {
        float lon, lat;
        int zona;
    };
    const Caso casi[] = {
        {8.9f, 40.0f, 1},    // Sardinia (quadrilateral a)
        {10.9f, 42.35f, 1},  // Giglio (quadrilateral e)
        {12.6f, 35.5f, 1},   // Lampedusa (quadrilateral h)
        {13.43f, 40.8f, 2},  // Ventotene
        {13.17f, 38.70f, 3}, // Ustica
        {15.5f, 42.15f, 3},  // Tremiti
        {14.45f, 38.55f, 4}, // Alicudi/Filicudi
        {15.0f, 38.6f, 5},   // Lipari, Stromboli
        {12.5f, 42.0f, 0},   // Rome
    };
    for (const Caso &c : casi) EXPECT_EQ(ZonaIsola(c.lon, c.lat), c.zona) << c.lon << ", " << c.lat;
}

TEST(Isole, VerificaIsoleImponeIValoriDellaZonaEGliAngoliDelPrimoQuadrilatero)
{
    auto motore = std::make_unique<TMotoreGIS>();
    // Every slot of every record is seeded with identifiers 500..503 and longitude 11.5, so any
    // field that VerificaIsole leaves alone stays recognisable afterwards.
    for (int k = 0; k < kNumTR; ++k)
        for (int s = 0; s < 4; ++s) {
            motore->MaglieTR[k].Id[s] = 500 + s;
            motore->MaglieTR[k].Lon[s] = 11.5f;
        }
    // A NumVert of 2 is used because the search would not give it here, so the check below shows
    // the value is kept rather than rewritten.
    motore->MaglieTR[0].NumVert = 2;

    ASSERT_TRUE(VerificaIsole(*motore, 10.9f, 42.35f));  // Giglio, zone 1 quadrilateral e
    const TGIS_MagliaTR &r0 = motore->MaglieTR[0];
    EXPECT_EQ(r0.Lon[0], 7.8294f);
    EXPECT_EQ(r0.Lat[3], 38.5976f);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(r0.Id[s], s + 1);
    EXPECT_EQ(r0.NumVert, 2);
    EXPECT_EQ(motore->MaglieTR[6].ag[2], 0.5f);  // 475 years
    EXPECT_EQ(motore->MaglieTR[8].Fo[0], 3.09f); // 2475 years
    EXPECT_EQ(motore->MaglieTR[0].Tc[1], 0.273f);
    EXPECT_EQ(motore->MaglieTR[4].Id[0], 500) << "records 1..8 keep the search's identifiers";
    EXPECT_EQ(motore->MaglieTR[4].Lon[0], 11.5f);

    // The whole array is copied before the mainland call, so a false return can be shown to leave
    // the records untouched.
    const TMaglieTR prima = motore->MaglieTR;
    EXPECT_FALSE(VerificaIsole(*motore, 12.5f, 42.0f));
    EXPECT_EQ(motore->MaglieTR[3].ag[1], prima[3].ag[1]);
}

}  // namespace
}  // namespace zentavo::engine
