// Interpolation in return period and over the mesh vertices.
#include <gtest/gtest.h>

#include <cmath>

#include "zentavo/engine/interpolazione.hpp"

namespace zentavo::engine {
namespace {

TEST(Interpolazione, TempiDiRiferimentoVicini)
{
    struct Caso {
        int32_t TR;
        TRVicini atteso;
    };
    const Caso casi[] = {
        {10, {0, 0, 30, 30}},       {30, {0, 0, 30, 30}},     {45, {0, 1, 30, 50}},
        {475, {6, 7, 475, 975}},    {712, {6, 7, 475, 975}},  {2474, {7, 8, 975, 2475}},
        {2475, {8, 8, 2475, 2475}}, {9000, {8, 8, 2475, 2475}},
    };
    for (const Caso &c : casi) {
        const TRVicini v = TRRiferimentoVicini(c.TR);
        EXPECT_EQ(v.idxLo, c.atteso.idxLo) << c.TR;
        EXPECT_EQ(v.idxHi, c.atteso.idxHi) << c.TR;
        EXPECT_EQ(v.TRlo, c.atteso.TRlo) << c.TR;
        EXPECT_EQ(v.TRhi, c.atteso.TRhi) << c.TR;
    }
    EXPECT_EQ(IndiceTRRif(50).indice, 1);
    EXPECT_EQ(IndiceTRRif(51).indice, 0);  // not a reference period
    EXPECT_EQ(IndiceTRRif(3000).indice, 8);
    EXPECT_EQ(IndiceTRRif(3000).TRlimitato, 2475);
}

TEST(Interpolazione, LogaritmicaNelTempoDiRitorno)
{
    const float vLo = 1.7431f, vHi = 2.3119f;
    // Outside the grid's range the bracketing value itself, no logarithm.
    EXPECT_EQ(InterpolaLogTR(30, 30, 30, vLo, vHi), vLo);
    EXPECT_EQ(InterpolaLogTR(12, 30, 30, -1.0f, vHi), -1.0f);
    EXPECT_EQ(InterpolaLogTR(2475, 2475, 2475, vLo, vHi), vHi);
    // At the lower reference period: the value up to the last bit.
    EXPECT_FLOAT_EQ(InterpolaLogTR(475, 475, 975, vLo, vHi), vLo);
    // In between: on the straight line in log-log scale.
    const double atteso =
        std::pow(10.0, std::log10(vLo) + std::log10(vHi / vLo) * std::log10(712.0 / 475) / std::log10(975.0 / 475));
    const float v712 = InterpolaLogTR(712, 475, 975, vLo, vHi);
    EXPECT_NEAR(v712, atteso, 1e-6);
    EXPECT_GT(v712, vLo);
    EXPECT_LT(v712, vHi);
}

TEST(Interpolazione, MediaPesataConDistanzeUgualiEConSitoSulVertice)
{
    // East and west of the site by the same longitude difference: equal
    // distances, so the plain mean.
    const float lons[4] = {12.05f, 11.95f, 12.05f, 11.95f};
    const float lats[4] = {42.0f, 42.0f, 42.0f, 42.0f};
    const float valori[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_FLOAT_EQ(MediaPesataDistanze(4, lons, lats, valori, 12.0f, 42.0f), 2.5f);

    // On a vertex: that vertex's value, not a division by zero.
    EXPECT_EQ(MediaPesataDistanze(4, lons, lats, valori, 11.95f, 42.0f), 2.0f);

    // Closer vertices weigh more.
    EXPECT_LT(MediaPesataDistanze(2, lons, lats, valori, 12.04f, 42.0f), 1.5f);
}

TEST(Interpolazione, DistanzaGeodeticaProporzionaleAllAngolo)
{
    // The radius depends on the site only, so distances from one site are
    // proportional to the central angle; that is all the weighting needs.
    const float d1 = DistanzaGeodetica(42.0f, 12.5f, 42.1f, 12.5f);
    const float d2 = DistanzaGeodetica(42.0f, 12.5f, 42.2f, 12.5f);
    EXPECT_NEAR(d2 / d1, 2.0, 1e-4);
    EXPECT_EQ(DistanzaGeodetica(42.0f, 12.5f, 42.0f, 12.5f), 0.0f);
}

// Records as the search leaves them when slot 2 repeated slot 1: record 0's
// slot 2 is cleared, records 1..8 keep the repeated identifier.
TMaglieTR MagliaConSlotAzzerato()
{
    TMaglieTR r{};
    const int32_t id[4] = {7, 7, 3, 5};
    const float lon[4] = {12.00f, 12.00f, 12.10f, 12.05f};
    const float lat[4] = {42.00f, 42.00f, 42.00f, 42.08f};
    for (int k = 0; k < kNumTR; ++k)
        for (int s = 0; s < 4; ++s) {
            r[k].Id[s] = id[s];
            r[k].Lon[s] = lon[s];
            r[k].Lat[s] = lat[s];
            r[k].ag[s] = static_cast<float>(id[s]) * (1.0f + 0.1f * static_cast<float>(k));
            r[k].Fo[s] = 2.5f;
            r[k].Tc[s] = 0.3f;
        }
    r[0].Id[1] = 0;
    r[0].NumVert = 3;
    return r;
}

TEST(OrdinaMaglie, TuttiIRecordSeguonoIdentificatoriDelRecordZero)
{
    TMaglieTR r = MagliaConSlotAzzerato();
    r[0].VN = 50;
    OrdinaMaglie(false, r);

    const int32_t attesiRecord0[4] = {3, 5, 7, 0};
    for (int s = 0; s < 4; ++s) EXPECT_EQ(r[0].Id[s], attesiRecord0[s]) << "slot " << s + 1;
    for (int k = 1; k < kNumTR; ++k) {
        const int32_t attesi[4] = {3, 5, 7, 7};
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(r[k].Id[s], attesi[s]) << "record " << k << " slot " << s + 1;
            EXPECT_FLOAT_EQ(r[k].ag[s], static_cast<float>(attesi[s]) * (1.0f + 0.1f * static_cast<float>(k)));
        }
    }
    EXPECT_EQ(r[0].NumVert, 3);
    EXPECT_EQ(r[0].VN, 50);

    OrdinaMaglie(true, r);
    EXPECT_EQ(r[0].Id[0], 7);
    EXPECT_EQ(r[0].Id[2], 3);
    EXPECT_EQ(r[0].Id[3], 0);
}

TEST(InterpolaParametri, SlotAzzeratoNonVienePesatoDueVolte)
{
    // The three distinct vertices 7, 3, 5 with ag = id x factor. A weighting
    // that took the repeated slot instead of vertex 5 would give a different
    // value, as would one that dropped vertex 7.
    const TMaglieTR r = MagliaConSlotAzzerato();
    TGIS_DatiOut out{};
    const float lon = 12.04f, lat = 42.02f;
    InterpolaParametri(r, 30, 30, lon, lat, 30, 30, out);

    const float lons[3] = {12.10f, 12.05f, 12.00f};
    const float lats[3] = {42.00f, 42.08f, 42.00f};
    const float ag[3] = {3.0f, 5.0f, 7.0f};
    EXPECT_EQ(float{out.SLO.ag}, MediaPesataDistanze(3, lons, lats, ag, lon, lat));
    EXPECT_EQ(float{out.SLO.Tr}, 30.0f);
    // Per-vertex tables in the same order as the identifiers: 3, 5, 7, repeat.
    EXPECT_FLOAT_EQ(out.agPunti[0][GIS_SLO], 3.0f / 9.806f);
    EXPECT_FLOAT_EQ(out.agPunti[2][GIS_SLO], 7.0f / 9.806f);
    EXPECT_FLOAT_EQ(out.agPunti[3][GIS_SLO], 7.0f / 9.806f);
}

TEST(InterpolaParametri, ValoriIdenticiAiVertici)
{
    TMaglieTR r{};
    for (int k = 0; k < kNumTR; ++k)
        for (int s = 0; s < 4; ++s) {
            r[k].Id[s] = s + 1;
            r[k].Lon[s] = 12.0f + 0.05f * static_cast<float>(s % 2);
            r[k].Lat[s] = 42.0f + 0.05f * static_cast<float>(s / 2);
            r[k].ag[s] = 2.0f;
            r[k].Fo[s] = 2.6f;
            r[k].Tc[s] = 0.31f;
        }
    r[0].NumVert = 4;
    TGIS_DatiOut out{};
    InterpolaParametri(r, 712, 1462, 12.02f, 42.03f, 75, 45, out);
    for (const TGIS_ParZS *stato : {&out.SLV, &out.SLC, &out.SLD, &out.SLO}) {
        EXPECT_FLOAT_EQ(stato->ag, 2.0f);  // still tenths of g here
        EXPECT_FLOAT_EQ(stato->Fo, 2.6f);
        EXPECT_FLOAT_EQ(stato->Tc_s, 0.31f);
    }
    EXPECT_EQ(float{out.SLV.Tr}, 712.0f);
    EXPECT_EQ(float{out.SLC.Tr}, 1462.0f);
    for (int v = 0; v < 4; ++v) EXPECT_FLOAT_EQ(out.agPunti[v][GIS_SLV], 2.0f / 9.806f);
}

}  // namespace
}  // namespace zentavo::engine
