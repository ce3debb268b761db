// Reading a grid file into a store that already holds a grid: a file equal
// to the store up to a fault far into it (a damaged last value, a missing
// last byte) is refused and leaves the store as it was; an equal file keeps
// it; a different one, even only far into it, replaces it. A store never
// loaded stays all zeros when the file is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "griglia_prova.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {
namespace {

std::unique_ptr<TGrigliaGeoDati> Griglia(float scala)
{
    return prova::GrigliaCompleta(prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [scala](int c, int r) {
        return prova::ValoriCrescenti(scala * (1.0f + 0.01f * static_cast<float>(r + c)));
    }));
}

// The image as it is, faults included (ScriveGeoDati refuses a faulty one).
void ScriveImmagine(const std::string &file, const TGrigliaGeoDati &griglia)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(&griglia), static_cast<std::streamsize>(kDimensioneGeoDati));
}

TEST(LetturaGriglia, UnGuastoInFondoAUnFileUgualeLasciaLaGrigliaComEra)
{
    prova::CartellaTemporanea cartella;
    const std::string file = (cartella.percorso() / "GeoDati.dat").string();
    const auto buona = Griglia(1.0f);
    auto store = std::make_unique<TGrigliaGeoDati>();
    ScriveGeoDati(file, *buona);
    LeggeGeoDati(file, *store);
    ASSERT_EQ(std::memcmp(store.get(), buona.get(), kDimensioneGeoDati), 0);

    struct Caso {
        const char *nome;
        void (*danno)(TGrigliaGeoDati &);
        long taglio;  // bytes left out at the end
        int32_t codice;
        const char *messaggio;
    } casi[] = {
        {"Tc* NaN at the last point", [](TGrigliaGeoDati &g) { g[8].Tc[kPuntiGriglia - 1] = NAN; }, 0,
         ZENTAVO_ERR_GRIGLIA_CORROTTA, "punto 10751"},
        {"identifier 0 in block 5", [](TGrigliaGeoDati &g) { g[4].Id[7000] = 0; }, 0, ZENTAVO_ERR_GRIGLIA_CORROTTA,
         "punto 7001"},
        {"ag -0 in block 1", [](TGrigliaGeoDati &g) { g[0].ag[3] = -0.0f; }, 0, ZENTAVO_ERR_GRIGLIA_CORROTTA,
         "punto 4"},
        {"last byte missing", [](TGrigliaGeoDati &) {}, 1, ZENTAVO_ERR_GRIGLIA_CORTA, "3096287 byte"},
        {"last slice missing", [](TGrigliaGeoDati &) {}, 40000, ZENTAVO_ERR_GRIGLIA_CORTA, "3056288 byte"},
    };
    for (const Caso &c : casi) {
        auto guasta = std::make_unique<TGrigliaGeoDati>(*buona);
        c.danno(*guasta);
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char *>(guasta.get()), static_cast<std::streamsize>(kDimensioneGeoDati) - c.taglio);
        try {
            LeggeGeoDati(file, *store);
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const ErroreZentavo &e) {
            EXPECT_EQ(e.codice(), c.codice) << c.nome;
            EXPECT_NE(std::string(e.what()).find(c.messaggio), std::string::npos) << c.nome << ": " << e.what();
        }
        EXPECT_EQ(std::memcmp(store.get(), buona.get(), kDimensioneGeoDati), 0) << c.nome;
    }

    // A valid change far into the file (past the slices that repeat the
    // store) replaces the store with exactly the new image.
    auto tardiva = std::make_unique<TGrigliaGeoDati>(*buona);
    (*tardiva)[8].Tc[100] *= 1.5f;
    ScriveGeoDati(file, *tardiva);
    LeggeGeoDati(file, *store);
    EXPECT_EQ(std::memcmp(store.get(), tardiva.get(), kDimensioneGeoDati), 0);

    const auto altra = Griglia(2.0f);
    ScriveGeoDati(file, *altra);
    LeggeGeoDati(file, *store);
    EXPECT_EQ(std::memcmp(store.get(), altra.get(), kDimensioneGeoDati), 0);
}

// A file equal to the store but for one value, wherever the first difference
// falls (its first bytes, the first or the last slice compared, any block),
// read through one staging buffer kept from call to call as the exports do:
// a valid change replaces the store with exactly the file, a faulty one is
// refused naming its point and leaves the store as it was; the file back as
// it was gives the store back.
TEST(LetturaGriglia, UnSoloValoreDiversoOvunqueNelFile)
{
    prova::CartellaTemporanea cartella;
    const std::string file = (cartella.percorso() / "GeoDati.dat").string();
    const auto buona = Griglia(1.0f);
    auto store = std::make_unique<TGrigliaGeoDati>();
    const auto appoggio = std::make_unique_for_overwrite<TGrigliaGeoDati>();
    ScriveGeoDati(file, *buona);
    ASSERT_TRUE(LeggeGeoDatiConAppoggio(file, *appoggio, *store));

    struct Caso {
        std::string nome;
        std::function<void(TGrigliaGeoDati &)> cambio;
        const char *rifiuto;  // part of the message, nullptr for a valid change
    };
    std::vector<Caso> casi = {
        {"first identifier 0", [](TGrigliaGeoDati &g) { g[0].Id[0] = 0; }, "punto 1 (ID 0)"},
        {"first identifier only in block 1", [](TGrigliaGeoDati &g) { g[0].Id[0] += 1; },
         "identificatore o coordinate diversi"},
        {"every block's first identifier", [](TGrigliaGeoDati &g) { for (auto &b : g) b.Id[0] = 999999; }, nullptr},
        {"last identifier in block 9 only", [](TGrigliaGeoDati &g) { g[8].Id[kPuntiGriglia - 1] += 1; },
         "blocco 9"},
        {"last value of the file", [](TGrigliaGeoDati &g) { g[8].Tc[kPuntiGriglia - 1] *= 1.5f; }, nullptr},
        {"last value of the file negative", [](TGrigliaGeoDati &g) { g[8].Tc[kPuntiGriglia - 1] = -1.0f; },
         "punto 10751"},
    };
    for (int k = 0; k < kNumTR; ++k) {
        casi.push_back({"first ag of block " + std::to_string(k + 1),
                        [k](TGrigliaGeoDati &g) { g[k].ag[0] *= 1.5f; }, nullptr});
        casi.push_back({"last Fo of block " + std::to_string(k + 1),
                        [k](TGrigliaGeoDati &g) { g[k].Fo[kPuntiGriglia - 1] = 0.0f; }, "Fo = 0"});
    }
    for (const Caso &c : casi) {
        auto cambiata = std::make_unique<TGrigliaGeoDati>(*buona);
        c.cambio(*cambiata);
        ScriveImmagine(file, *cambiata);
        if (c.rifiuto) {
            try {
                LeggeGeoDatiConAppoggio(file, *appoggio, *store);
                ADD_FAILURE() << c.nome << ": accepted";
            } catch (const ErroreZentavo &e) {
                EXPECT_EQ(e.codice(), ZENTAVO_ERR_GRIGLIA_CORROTTA) << c.nome;
                EXPECT_NE(std::string(e.what()).find(c.rifiuto), std::string::npos) << c.nome << ": " << e.what();
            }
            EXPECT_EQ(std::memcmp(store.get(), buona.get(), kDimensioneGeoDati), 0) << c.nome;
            continue;
        }
        EXPECT_TRUE(LeggeGeoDatiConAppoggio(file, *appoggio, *store)) << c.nome;
        EXPECT_EQ(std::memcmp(store.get(), cambiata.get(), kDimensioneGeoDati), 0) << c.nome;
        EXPECT_FALSE(LeggeGeoDatiConAppoggio(file, *appoggio, *store)) << c.nome << ": read again";
        ScriveGeoDati(file, *buona);
        EXPECT_TRUE(LeggeGeoDatiConAppoggio(file, *appoggio, *store)) << c.nome << ": back";
        EXPECT_EQ(std::memcmp(store.get(), buona.get(), kDimensioneGeoDati), 0) << c.nome << ": back";
    }
}

// A store never loaded receives the file directly: a file refused, at any
// point, leaves it all zeros.
TEST(LetturaGriglia, UnaGrigliaMaiCaricataRestaDiZeriSeIlFileNonVa)
{
    prova::CartellaTemporanea cartella;
    const std::string file = (cartella.percorso() / "GeoDati.dat").string();
    auto guasta = Griglia(1.0f);
    (*guasta)[8].ag[kPuntiGriglia - 1] = -1.0f;
    const auto zeri = std::make_unique<TGrigliaGeoDati>();
    for (const long taglio : {0L, 1000L}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char *>(guasta.get()), static_cast<std::streamsize>(kDimensioneGeoDati) - taglio);
        auto store = std::make_unique<TGrigliaGeoDati>();
        EXPECT_THROW(LeggeGeoDati(file, *store), ErroreZentavo) << taglio;
        EXPECT_EQ(std::memcmp(store.get(), zeri.get(), kDimensioneGeoDati), 0) << taglio;
    }
}

TEST(LetturaGriglia, UnFileDiZeriNonPassaPerUgualeAUnaGrigliaMaiCaricata)
{
    prova::CartellaTemporanea cartella;
    const std::string file = (cartella.percorso() / "GeoDati.dat").string();
    const std::string zeri(kDimensioneGeoDati, '\0');
    std::ofstream(file, std::ios::binary).write(zeri.data(), static_cast<std::streamsize>(zeri.size()));
    auto store = std::make_unique<TGrigliaGeoDati>();
    EXPECT_THROW(LeggeGeoDati(file, *store), ErroreZentavo);
}

}  // namespace
}  // namespace zentavo::engine
