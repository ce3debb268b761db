// Projection and site-to-mesh search on small fixture grids.
#include <gtest/gtest.h>

#include <cmath>

#include "griglia_prova.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

using prova::GrigliaCompleta;
using prova::Punto;
using prova::Reticolo;
using prova::ValoriCrescenti;

// 10 x 10 points, 0.05° apart, from (12.0, 41.5); point (c, r) has id
// 100 + 10 r + c and ag scaled by its id, so every copy can be traced.
std::vector<PuntoRiferimento> ReticoloRoma()
{
    return Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100,
                    [](int c, int r) { return ValoriCrescenti(1.0f + 0.01f * static_cast<float>(10 * r + c)); });
}

class RicercaMaglia : public testing::Test {
protected:
    void Carica(std::vector<PuntoRiferimento> punti) { motore_->GrigliaGeoDati = *GrigliaCompleta(std::move(punti)); }
    const TGIS_MagliaTR &Record(int k) const { return motore_->MaglieTR[k]; }

    std::unique_ptr<TMotoreGIS> motore_ = std::make_unique<TMotoreGIS>();
};

TEST(ProiezioneSito, MeridianoCentraleEArcoDiMeridiano)
{
    const CoordPiane centro = ProiezioneSito(12.45f, 42.0f);
    EXPECT_NEAR(centro.E, 0.0f, 1e-4);  // 12.45 is not exact as a float
    // On the central meridian the northing is the arc series at the latitude;
    // one degree of latitude is about 111.2 km.
    EXPECT_NEAR(centro.N, 4658.236, 0.01);
    EXPECT_NEAR(ProiezioneSito(12.45f, 43.0f).N - centro.N, 111.24, 0.01);

    // Symmetric about the central meridian, growing eastwards.
    const CoordPiane est = ProiezioneSito(12.95f, 42.0f);
    const CoordPiane ovest = ProiezioneSito(11.95f, 42.0f);
    EXPECT_GT(est.E, 41.0f);
    EXPECT_LT(est.E, 42.0f);  // 0.5° of longitude at 42° N ≈ 41.4 km
    EXPECT_NEAR(est.E, -ovest.E, 1e-4);
}

TEST_F(RicercaMaglia, TrovaIQuattroVerticiAttornoAlSito)
{
    Carica(ReticoloRoma());
    motore_->MaglieTR[0].VN = 75;
    motore_->MaglieTR[0].CU = 3;

    CercaMaglia(*motore_, 12.21f, 41.71f);

    // Nearest (12.20, 41.70), then a step north-east, north, east.
    const int32_t attesi[4] = {144, 155, 154, 145};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Record(0).Id[s], attesi[s]) << "slot " << s + 1;
    EXPECT_EQ(Record(0).NumVert, 4);
    for (int k = 0; k < kNumTR; ++k) {
        EXPECT_EQ(Record(k).Id[1], 155);
        EXPECT_EQ(Record(k).ag[1], motore_->GrigliaGeoDati[k].ag[55]) << "record " << k;
    }
    EXPECT_FLOAT_EQ(Record(0).Lon[1], 12.25f);
    EXPECT_FLOAT_EQ(Record(0).Lat[1], 41.75f);
    // The dialog's choices in record 0 are left alone.
    EXPECT_EQ(Record(0).VN, 75);
    EXPECT_EQ(Record(0).CU, 3);
}

TEST_F(RicercaMaglia, ParitaDiDistanzaVaAlNumeroDiPuntoPiuBasso)
{
    // Two points at the same position: the first in the file wins, whatever
    // its identifier.
    Carica({Punto(9, 12.5f, 42.0f, ValoriCrescenti()), Punto(3, 12.5f, 42.0f, ValoriCrescenti(2.0f))});
    CercaMaglia(*motore_, 12.51f, 42.01f);
    EXPECT_EQ(Record(0).Id[0], 9);
    EXPECT_EQ(Record(1).ag[0], ValoriCrescenti().ag[1]);
}

TEST_F(RicercaMaglia, AlBordoIVerticiRipetutiSonoAzzeratiSoloNelRecordZero)
{
    Carica(ReticoloRoma());
    CercaMaglia(*motore_, 11.9f, 41.4f);  // south-west of the lattice's corner

    EXPECT_EQ(Record(0).Id[0], 100);
    for (int s = 1; s < 4; ++s) {
        EXPECT_EQ(Record(0).Id[s], 0) << "slot " << s + 1;
        EXPECT_EQ(Record(5).Id[s], 100) << "records 1..8 keep the identifier";
        EXPECT_EQ(Record(0).Lon[s], Record(0).Lon[0]) << "the repeated slot keeps its copy";
    }
    EXPECT_EQ(Record(0).NumVert, 1);
}

TEST_F(RicercaMaglia, SitoSulVerticeScegliePassoVersoNordEst)
{
    Carica(ReticoloRoma());
    const PuntoRiferimento vertice = ReticoloRoma()[44];
    CercaMaglia(*motore_, vertice.lon, vertice.lat);

    const int32_t attesi[4] = {144, 155, 154, 145};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Record(0).Id[s], attesi[s]) << "slot " << s + 1;
    EXPECT_EQ(Record(0).NumVert, 4);
}

TEST_F(RicercaMaglia, SitoLontanoDallItaliaNonDaErrore)
{
    Carica(ReticoloRoma());
    for (const auto &[lon, lat] : {std::pair{0.0f, 0.0f}, {-75.0f, 40.0f}, {120.0f, -30.0f}, {NAN, 42.0f}}) {
        CercaMaglia(*motore_, lon, lat);
        EXPECT_GE(Record(0).NumVert, 1) << lon << ", " << lat;
        EXPECT_LE(Record(0).NumVert, 4) << lon << ", " << lat;
    }
}

}  // namespace
}  // namespace zentavo::engine
