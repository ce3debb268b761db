// The indexed nearest-point search against the scan of every point, and the
// batch's site computation against the plain one: the same point, the same
// records byte for byte, on fixtures built to produce ties and on the real
// grid when the build installed it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>
#include <atomic>

#include "griglia_prova.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Block 0 on an exact 5.5 km lattice (107 x 100 points, every coordinate a
// float without rounding), so that a point midway between nodes is at the
// same double distance from two or four of them. The last 51 points repeat
// the first 51 (equal distances at different indices) and one point has a
// NaN easting.
std::unique_ptr<TGrigliaGeoDati> GrigliaReticoloEsatto()
{
    auto griglia = std::make_unique<TGrigliaGeoDati>();
    BloccoGeoDati &b = (*griglia)[0];
    for (int i = 0; i < 10700; ++i) {
        b.XY[i][0] = -300.0f + 5.5f * static_cast<float>(i % 107);
        b.XY[i][1] = 4000.0f + 5.5f * static_cast<float>(i / 107);
    }
    for (int i = 10700; i < kPuntiGriglia; ++i) {
        b.XY[i][0] = b.XY[i - 10700][0];
        b.XY[i][1] = b.XY[i - 10700][1];
    }
    b.XY[5000][0] = kNaN;
    return griglia;
}

// Targets in the plane: every node, the midpoints between neighbours and the
// cell centres (ties), quarter steps, and points outside the lattice from
// 1 km to far away, plus non-finite ones.
std::vector<CoordPiane> BersagliPiani(const BloccoGeoDati &b, int passo)
{
    std::vector<CoordPiane> bersagli;
    for (int i = 0; i < kPuntiGriglia; i += passo) {
        const float x = b.XY[i][0], y = b.XY[i][1];
        for (const float dx : {0.0f, 1.375f, 2.75f, -2.75f})
            for (const float dy : {0.0f, 2.75f, -1.375f}) bersagli.push_back({x + dx, y + dy});
    }
    for (const float fuori : {1.0f, 20.0f, 60.0f, 500.0f, 1e6f, 3e38f})
        for (const CoordPiane angolo : {CoordPiane{-300, 4000}, CoordPiane{283, 4544.5f}, CoordPiane{0, 4200}})
            for (const float sx : {-1.0f, 0.0f, 1.0f})
                for (const float sy : {-1.0f, 1.0f}) bersagli.push_back({angolo.E + sx * fuori, angolo.N + sy * fuori});
    for (const CoordPiane c : {CoordPiane{kNaN, 4200}, CoordPiane{0, kNaN}, CoordPiane{kInf, 4200},
                               CoordPiane{-kInf, -kInf}})
        bersagli.push_back(c);
    return bersagli;
}

void ConfrontaPuntiPiuVicini(const BloccoGeoDati &b, const std::vector<CoordPiane> &bersagli)
{
    IndiceMaglia indice;
    indice.Aggiorna(b);
    for (const CoordPiane t : bersagli)
        ASSERT_EQ(indice.PuntoPiuVicino(b, t.E, t.N), PuntoPiuVicinoScansione(b, t.E, t.N))
            << "target (" << t.E << ", " << t.N << ")";
}

TEST(IndiceMaglia, StessoPuntoDellaScansioneAncheNeiPareggi)
{
    const auto griglia = GrigliaReticoloEsatto();
    const BloccoGeoDati &b = (*griglia)[0];
    ConfrontaPuntiPiuVicini(b, BersagliPiani(b, 7));

    // The fixture does produce ties that the lowest index must win.
    EXPECT_EQ(PuntoPiuVicinoScansione(b, b.XY[3][0], b.XY[3][1]), 3) << "a repeated point loses to its original";
    EXPECT_EQ(PuntoPiuVicinoScansione(b, -300.0f + 2.75f, 4000.0f + 2.75f), 0) << "a cell centre";
}

TEST(IndiceMaglia, PuntiSparsiELontani)
{
    // Fixture grids: a few points over Italy, the rest one far-away point.
    const auto griglia = prova::GrigliaCompleta(prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [](int, int) {
        return prova::ValoriCrescenti();
    }));
    const BloccoGeoDati &b = (*griglia)[0];
    ConfrontaPuntiPiuVicini(b, BersagliPiani(b, 1000));
    for (int i = 0; i < 100; ++i) ConfrontaPuntiPiuVicini(b, {{b.XY[i][0] + 2.5f, b.XY[i][1] - 40.0f}});
}

// Sites (ED50 degrees) around the grid's points: on them, midway between
// them, half a step off, just outside the extent, on islands, and not finite.
std::vector<PuntoGeo> SitiAttornoAiPunti(const BloccoGeoDati &b, int passo)
{
    std::vector<PuntoGeo> siti;
    float lonMin = 1e9f, lonMax = -1e9f, latMin = 1e9f, latMax = -1e9f;
    for (int i = 0; i < kPuntiGriglia; ++i) {
        lonMin = std::min(lonMin, b.Lon[i]), lonMax = std::max(lonMax, b.Lon[i]);
        latMin = std::min(latMin, b.Lat[i]), latMax = std::max(latMax, b.Lat[i]);
        if (i % passo != 0) continue;
        for (const float dlon : {0.0f, 0.025f, -0.0125f})
            for (const float dlat : {0.0f, 0.025f}) siti.push_back({b.Lon[i] + dlon, b.Lat[i] + dlat});
    }
    for (const float oltre : {0.01f, 0.1f, 1.0f, 30.0f})
        for (const float lat : {latMin - oltre, (latMin + latMax) / 2, latMax + oltre})
            for (const float lon : {lonMin - oltre, (lonMin + lonMax) / 2, lonMax + oltre}) siti.push_back({lon, lat});
    for (const PuntoGeo isola : {PuntoGeo{12.6f, 35.5f}, PuntoGeo{13.17f, 38.7f}, PuntoGeo{13.43f, 40.79f},
                                 PuntoGeo{15.5f, 42.1f}, PuntoGeo{14.95f, 38.6f}, PuntoGeo{0.0f, 0.0f}})
        siti.push_back(isola);
    for (const PuntoGeo c : {PuntoGeo{kNaN, 42.0f}, PuntoGeo{12.0f, kNaN}, PuntoGeo{kInf, 42.0f}})
        siti.push_back(c);
    return siti;
}

// A whole site computation through the batch's path (index, table of the
// grid points' values, the grid point by point) against the plain one (scan, values per site): the
// same mesh records, the same result record, byte for byte, or the same
// error; and through the batch's path that writes record 0 alone, with a
// table that serves and with one already full of other periods (the records
// are then interpolated): the same result record and record 0. Sites cycle
// through three works so the table holds several periods.
void ConfrontaPercorsi(const TGrigliaGeoDati &griglia, const std::vector<PuntoGeo> &siti)
{
    IndiceMaglia indice;
    indice.Aggiorna(griglia[0]);
    TabellaNodi tabella(griglia), tabellaLotto(griglia), tabellaPiena(griglia);
    for (int32_t TR = 3000; tabellaPiena.Colonna(TR) >= 0; ++TR) {
    }
    const std::vector<PuntoPerTR> perPunto = GrigliaPerPunto(griglia);
    auto maglieVeloci = std::make_unique<TMaglieTR>(), maglieScansione = std::make_unique<TMaglieTR>();
    auto maglieLotto = std::make_unique<TMaglieTR>(), maglieLottoPiena = std::make_unique<TMaglieTR>();
    const AmbienteCalcolo veloce{griglia, &indice, *maglieVeloci, &tabella, perPunto.data()};
    const AmbienteCalcolo scansione{griglia, nullptr, *maglieScansione, nullptr};
    const AmbienteCalcolo lotti[2] = {{griglia, &indice, *maglieLotto, &tabellaLotto, perPunto.data(), true},
                                      {griglia, &indice, *maglieLottoPiena, &tabellaPiena, perPunto.data(), true}};
    const int32_t opere[3][2] = {{50, 2}, {100, 4}, {10, 1}};

    auto calcola = [](const AmbienteCalcolo &a, PuntoGeo s, const int32_t (&opera)[2], TGIS_DatiOut &rec) {
        try {
            const NodiMaglia nodi = CercaMagliaSito(a, s.lon, s.lat);
            CompletaSito(a, nodi, TempiRitornoSito(5, opera[0], opera[1]), s.lon, s.lat, rec);
            return 0;
        } catch (const ErroreZentavo &e) {
            return e.codice();
        }
    };
    for (std::size_t i = 0; i < siti.size(); ++i) {
        const PuntoGeo s = siti[i];
        TGIS_DatiOut a{}, b{};
        const int esitoA = calcola(veloce, s, opere[i % 3], a);
        const int esitoB = calcola(scansione, s, opere[i % 3], b);
        ASSERT_EQ(esitoA, esitoB) << "site (" << s.lon << ", " << s.lat << ")";
        ASSERT_EQ(std::memcmp(maglieVeloci.get(), maglieScansione.get(), sizeof(TMaglieTR)), 0)
            << "site (" << s.lon << ", " << s.lat << ")";
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "site (" << s.lon << ", " << s.lat << ")";

        for (const AmbienteCalcolo &lotto : lotti) {
            TGIS_DatiOut c{};
            ASSERT_EQ(calcola(lotto, s, opere[i % 3], c), esitoB) << "site (" << s.lon << ", " << s.lat << ")";
            ASSERT_EQ(std::memcmp(&lotto.maglie[0], &(*maglieScansione)[0], sizeof(TGIS_MagliaTR)), 0)
                << "site (" << s.lon << ", " << s.lat << ")";
            ASSERT_EQ(std::memcmp(&c, &b, sizeof c), 0) << "site (" << s.lon << ", " << s.lat << ")";
        }
    }
}

TEST(IndiceMaglia, MaglieIdenticheSuUnReticoloDiSintesi)
{
    // The size of the real grid, 0.1° apart over Italy.
    auto punti = prova::Reticolo(6.5f, 36.5f, 0.1f, 121, 89, 1, [](int c, int r) {
        return prova::ValoriCrescenti(1.0f + 0.001f * static_cast<float>(c + r));
    });
    punti.resize(kPuntiGriglia);
    const auto griglia = CostruisceGriglia(punti);
    ConfrontaPercorsi(*griglia, SitiAttornoAiPunti((*griglia)[0], 5));
}

TEST(IndiceMaglia, MaglieIdenticheSullaGrigliaReale)
{
    const std::filesystem::path install = ZENTAVO_INSTALL_DIR;
    std::ifstream edizione(install / "EdizioneElenchi.txt");
    std::string riga;
    bool reale = false;
    while (std::getline(edizione, riga)) reale = reale || riga == "origine=ISTAT";
    if (!reale) GTEST_SKIP() << "the build's install folder holds no real grid";
    auto griglia = std::make_unique<TGrigliaGeoDati>();
    LeggeGeoDati((install / kNomeFileGeoDati).string(), *griglia);
    ConfrontaPercorsi(*griglia, SitiAttornoAiPunti((*griglia)[0], 17));

    // Targets anywhere: on land, at sea between the coasts (where the cells
    // around the target are empty), and over the whole globe.
    std::vector<CoordPiane> bersagli;
    unsigned stato = 24;
    auto caso = [&](float da, float a) {
        stato = stato * 1664525u + 1013904223u;
        return da + (a - da) * static_cast<float>(stato >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 1500; ++i) {
        bersagli.push_back(ProiezioneSito(caso(6.5f, 18.6f), caso(35.4f, 47.1f)));
        bersagli.push_back(ProiezioneSito(caso(-180.0f, 180.0f), caso(-90.0f, 90.0f)));
    }
    ConfrontaPuntiPiuVicini((*griglia)[0], bersagli);
}

// One table filled by several threads at once (a batch's threads share it)
// holds, and hands out, exactly what a table filled by one thread does.
TEST(TabellaNodi, CondivisaTraThreadDaGliStessiValori)
{
    const auto griglia = prova::GrigliaCompleta(prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [](int c, int r) {
        return prova::ValoriCrescenti(1.0f + 0.01f * static_cast<float>(c + r));
    }));
    const int32_t tempi[] = {30, 50, 475, 975, 2475, 100, 712};
    TabellaNodi sola(*griglia), condivisa(*griglia);
    std::vector<std::thread> thread;
    std::atomic<int> diversi{0};
    for (int t = 0; t < 4; ++t)
        thread.emplace_back([&, t] {
            for (int giro = 0; giro < 2; ++giro)
                for (int p = t; p < kPuntiGriglia; p += 3)
                    for (const int32_t TR : tempi) {
                        const ValoriNodo v = condivisa.Valori(condivisa.Colonna(TR), p);
                        diversi += v.ag != v.ag || v.Lat != (*griglia)[0].Lat[p];
                    }
        });
    for (std::thread &t : thread) t.join();
    EXPECT_EQ(diversi, 0);
    for (const int32_t TR : tempi)
        for (int p = 0; p < kPuntiGriglia; ++p) {
            const ValoriNodo a = sola.Valori(sola.Colonna(TR), p), b = condivisa.Valori(condivisa.Colonna(TR), p);
            // The five floats, bit for bit (the padding after them is not a value).
            ASSERT_EQ(std::memcmp(&a, &b, 5 * sizeof(float)), 0) << "TR " << TR << ", point " << p;
            ASSERT_EQ(a.cosLat, b.cosLat) << "TR " << TR << ", point " << p;
        }
}

TEST(IndiceMaglia, CoordinateCambiateRicostruisconoLIndice)
{
    auto motore = std::make_unique<TMotoreGIS>();
    motore->GrigliaGeoDati = *prova::GrigliaCompleta(prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [](int, int) {
        return prova::ValoriCrescenti();
    }));
    CercaMaglia(*motore, 12.21f, 41.71f);
    EXPECT_TRUE(motore->Indice.CostruitoDa(motore->GrigliaGeoDati[0]));
    EXPECT_FALSE(motore->Indice.Aggiorna(motore->GrigliaGeoDati[0])) << "same coordinates: kept";

    // A filler point moved onto the site: only a rebuilt index finds it.
    for (BloccoGeoDati &b : motore->GrigliaGeoDati) {
        b.XY[5000][0] = ProiezioneSito(12.21f, 41.71f).E;
        b.XY[5000][1] = ProiezioneSito(12.21f, 41.71f).N;
    }
    EXPECT_FALSE(motore->Indice.CostruitoDa(motore->GrigliaGeoDati[0]));
    CercaMaglia(*motore, 12.21f, 41.71f);
    EXPECT_EQ(motore->MaglieTR[0].Id[0], motore->GrigliaGeoDati[0].Id[5000]);
    EXPECT_TRUE(motore->Indice.CostruitoDa(motore->GrigliaGeoDati[0]));
}

}  // namespace
}  // namespace zentavo::engine
