// Return period from peak acceleration.
#include <gtest/gtest.h>

#include <cmath>

#include "griglia_prova.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/tr_da_pga.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

// ag (tenths of g) 1.0 at 30 years .. 2.0 at 475, 2.6 at 975, 3.5 at 2475.
prova::ValoriTR ValoriPGA()
{
    prova::ValoriTR v = prova::ValoriCrescenti();
    const float ag[kNumTR] = {1.0f, 1.2f, 1.4f, 1.6f, 1.7f, 1.8f, 2.0f, 2.6f, 3.5f};
    std::copy(std::begin(ag), std::end(ag), v.ag);
    return v;
}

TEST(TRDaPGA, EsempiSuUnSoloPuntoDiGriglia)
{
    auto motore = std::make_unique<TMotoreGIS>();
    motore->GrigliaGeoDati = *prova::GrigliaCompleta({prova::Punto(1, 12.5f, 42.0f, ValoriPGA())});
    const float lon = 12.52f, lat = 42.01f;
    CercaMaglia(*motore, lon, lat);

    struct Caso {
        float pga;  // g
        int32_t TR;
        CampoPGA campo;
    };
    constexpr CampoPGA entro = CampoPGA::Entro, sotto = CampoPGA::Sotto, oltre = CampoPGA::Oltre;
    const Caso casi[] = {
        {0.0f, 0, sotto},     {0.000005f, 0, sotto}, {-0.3f, 0, sotto},     // zero or below, within tolerance
        {0.05f, 30, sotto},   {0.1f, 30, entro},     {0.100004f, 30, entro}, // below, at the 30-year value
        {0.2f, 475, entro},   {0.26f, 975, entro},   {0.23f, 697, entro},    // on and between the periods
        {0.11f, 39, entro},   {0.35f, 2475, entro},  {0.5f, 2475, oltre},    // at and above the 2475-year value
    };
    for (const Caso &c : casi) {
        const float P = static_cast<float>(static_cast<long double>(c.pga) * 10);
        EXPECT_EQ(TRDaPGA(motore->MaglieTR, P, lon, lat), c.TR) << "pga " << c.pga;
        const EsitoTRDaPGA esito = TRDaPGAConCampo(motore->MaglieTR, P, lon, lat);
        EXPECT_EQ(esito.TR, c.TR) << "pga " << c.pga;
        EXPECT_EQ(esito.campo, c.campo) << "pga " << c.pga;
    }
}

// A NaN site ag compares as above every acceleration, so a damaged mesh used
// to answer 2475 years; with no distinct vertex the mean is 0/0 as well.
TEST(TRDaPGA, NessunRisultatoDaValoriDiAgNonValidi)
{
    struct Caso {
        const char *nome;
        int blocco;
        float ag;
        bool senzaVertici;
    };
    const Caso casi[] = {
        {"NaN at 30 years", 0, NAN, false},
        {"NaN at 2475 years, beyond the bracket of P", 8, NAN, false},
        {"+inf at 475 years", 6, INFINITY, false},
        {"zero at 50 years", 1, 0.0f, false},
        {"negative at 975 years", 7, -2.0f, false},
        {"no distinct vertex", 0, 1.0f, true},
    };
    for (const Caso &c : casi) {
        auto motore = std::make_unique<TMotoreGIS>();
        motore->GrigliaGeoDati = *prova::GrigliaCompleta({prova::Punto(1, 12.5f, 42.0f, ValoriPGA())});
        const float lon = 12.52f, lat = 42.01f;
        CercaMaglia(*motore, lon, lat);
        for (int s = 0; s < kSlotMaglia; ++s) motore->MaglieTR[c.blocco].ag[s] = c.ag;
        if (c.senzaVertici)
            for (int s = 0; s < kSlotMaglia; ++s) motore->MaglieTR[0].Id[s] = 0;
        EXPECT_EQ(TRDaPGA(motore->MaglieTR, 1.1f, lon, lat), std::nullopt) << c.nome;
        EXPECT_EQ(TRDaPGA(motore->MaglieTR, 0.0f, lon, lat), 0) << c.nome << ": zero stays zero";
    }
}

TEST(TRDaPGA, InversaDellInterpolazioneLogaritmica)
{
    EXPECT_EQ(TRInversoLog(975, 475, 2.0f, 2.6f, 2.0f), 475);
    EXPECT_EQ(TRInversoLog(975, 475, 2.6f, 2.6f, 2.0f), 975);
    EXPECT_EQ(ConfrontaConTolleranza(1.00004f, 1.0f), 0);
    EXPECT_EQ(ConfrontaConTolleranza(1.0001f, 1.0f), 1);
    EXPECT_EQ(ConfrontaConTolleranza(0.9999f, 1.0f), -1);
}

TEST(TRDaPGA, PesaSoloIVerticiDistinti)
{
    // Slot 2 repeats slot 1 (cleared in record 0); vertices 7 and 9 lie east
    // and west of the site at the same distance, so the site's ag is their
    // mean: 1.5 times vertex 7's. Weighting the first two slots instead would
    // see vertex 7 alone.
    TMaglieTR r{};
    const prova::ValoriTR v = prova::ValoriCrescenti();
    const int32_t id[4] = {7, 7, 9, 7};
    const float lon[4] = {12.0f, 12.0f, 12.1f, 12.0f};
    for (int k = 0; k < kNumTR; ++k)
        for (int s = 0; s < 4; ++s) {
            r[k].Id[s] = id[s];
            r[k].Lon[s] = lon[s];
            r[k].Lat[s] = 42.0f;
            r[k].ag[s] = id[s] == 9 ? 2 * v.ag[k] : v.ag[k];
        }
    r[0].Id[1] = 0;
    r[0].Id[3] = 0;
    r[0].NumVert = 2;

    const float P = 1.5f * v.ag[6];
    EXPECT_EQ(TRDaPGA(r, P, 12.05f, 42.0f), 475);
}

}  // namespace
}  // namespace zentavo::engine
