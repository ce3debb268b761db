// The calculation exports called from many host threads at once: every
// thread must get, call for call, what one thread calling alone gets. The
// library used to compute in one shared mesh, so concurrent calls mixed each
// other's vertices and returned wrong parameters with code 0.
//
// Built on its own so that the sanitizer stage can build and run it under
// ThreadSanitizer without the rest of the suite.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "libreria_prova.hpp"

namespace zentavo {
namespace {

// Under ThreadSanitizer every byte of the grid read on each call is
// instrumented (a call takes 100 ms): fewer calls suffice there, since the
// sanitizer finds an unsynchronised access without needing it to collide.
#ifdef __SANITIZE_THREAD__
constexpr int kSiti = 12;
constexpr int kThread = 4;
#else
constexpr int kSiti = 80;
constexpr int kThread = 8;
#endif

struct Chiamata {
    float lon, lat;
    int32_t VN, CU;
};

// What a host sees of one site: the record, the error, the return period
// from an acceleration and the ED50 conversion.
struct Esito {
    TGIS_DatiOut rec;
    int32_t codice;
    int32_t trDaPGA;
    int32_t codicePGA;
    float lonED50, latED50;

    bool operator==(const Esito &a) const
    {
        return std::memcmp(&rec, &a.rec, sizeof rec) == 0 && codice == a.codice && trDaPGA == a.trDaPGA &&
               codicePGA == a.codicePGA && std::memcmp(&lonED50, &a.lonED50, sizeof lonED50) == 0 &&
               std::memcmp(&latED50, &a.latED50, sizeof latED50) == 0;
    }
};

// Sites over the fixture's lattice and around it (points between vertices,
// the open sea, a refused argument), in a fixed pseudo-random order.
std::vector<Chiamata> Chiamate(int n)
{
    std::vector<Chiamata> chiamate;
    uint32_t stato = 12345;
    const auto prossimo = [&] {
        stato = stato * 1664525u + 1013904223u;
        return static_cast<float>(stato >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        Chiamata c{11.9f + 0.7f * prossimo(), 41.4f + 0.7f * prossimo(), 10 + static_cast<int32_t>(200 * prossimo()),
                   1 + static_cast<int32_t>(4 * prossimo())};
        if (i % 23 == 5) c = {0.0f, 0.0f, 50, 2};  // at sea, far from the grid
        if (i % 19 == 7) c.CU = 9;                 // refused
        chiamate.push_back(c);
    }
    return chiamate;
}

class EsportazioniDaPiuThread : public testing::Test {
protected:
    void SetUp() override
    {
        const auto griglia = prova::GrigliaCompleta(prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [](int c, int r) {
            return prova::ValoriCrescenti(1.0f + 0.01f * static_cast<float>(7 * r + 3 * c));
        }));
        std::ofstream(lib_.FileGriglia(), std::ios::binary)
            .write(reinterpret_cast<const char *>(griglia.get()), engine::kDimensioneGeoDati);
    }

    Esito Calcola(const Chiamata &c) const
    {
        Esito e;
        std::memset(&e, 0x5A, sizeof e);
        parametri_(c.lon, c.lat, c.VN, c.CU, 0, &e.rec);
        e.codice = ultimoErrore_(nullptr);
        e.trDaPGA = daPGA_(c.lon, c.lat, 0.001f * static_cast<float>(c.VN));
        e.codicePGA = ultimoErrore_(nullptr);
        conv_(c.lon, c.lat, &e.lonED50, &e.latED50);
        return e;
    }

    prova::LibreriaProva lib_;
    decltype(&CalcolaParametriSismici) parametri_ =
        lib_.Esportazione<void ZENTAVO_CALL(float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *)>(
            "CalcolaParametriSismici");
    decltype(&CalcolaTempoRitornoDaPGA) daPGA_ =
        lib_.Esportazione<int32_t ZENTAVO_CALL(float, float, float)>("CalcolaTempoRitornoDaPGA");
    decltype(&ConvCoord_WGS84toED50) conv_ =
        lib_.Esportazione<void ZENTAVO_CALL(float, float, float *, float *)>("ConvCoord_WGS84toED50");
    decltype(&ZentavoUltimoErrore) ultimoErrore_ =
        lib_.Esportazione<int32_t ZENTAVO_CALL(const char **)>("ZentavoUltimoErrore");
};

TEST_F(EsportazioniDaPiuThread, OgniThreadOttieneIRisultatiDiUnaChiamataDaSola)
{
    const std::vector<Chiamata> chiamate = Chiamate(kSiti);
    std::vector<Esito> attesi;
    for (const Chiamata &c : chiamate) attesi.push_back(Calcola(c));
    ASSERT_EQ(attesi[0].codice, ZENTAVO_OK);

    std::vector<std::vector<Esito>> ottenuti(kThread);
    std::vector<std::thread> thread;
    for (int t = 0; t < kThread; ++t)
        thread.emplace_back([&, t] {
            // Each thread starts elsewhere in the list, so that neighbours
            // compute different sites at the same moment.
            for (std::size_t k = 0; k < chiamate.size(); ++k) {
                const std::size_t i = (k + static_cast<std::size_t>(t) * 11) % chiamate.size();
                ottenuti[t].push_back(Calcola(chiamate[i]));
            }
        });
    for (std::thread &t : thread) t.join();

    for (int t = 0; t < kThread; ++t) {
        int diversi = 0;
        for (std::size_t k = 0; k < chiamate.size(); ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(t) * 11) % chiamate.size();
            diversi += !(ottenuti[t][k] == attesi[i]);
        }
        EXPECT_EQ(diversi, 0) << "thread " << t;
    }
}

}  // namespace
}  // namespace zentavo
