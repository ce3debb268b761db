#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "controllo/occupazione_etichette.hpp"

namespace zentavo::mappa::prova {
namespace {

const QSize kPicture(1280, 900);

// The reference: every box compared with every box taken before it.
std::vector<bool> PresiConfrontandoTutti(const std::vector<QRectF> &riquadri) {
    std::vector<QRectF> presi;
    std::vector<bool> esito;
    for (const QRectF &r : riquadri) {
        bool libero = true;
        for (const QRectF &p : presi) libero = libero && !p.intersects(r);
        if (libero) presi.push_back(r);
        esito.push_back(libero);
    }
    return esito;
}

std::vector<bool> PresiConLaGriglia(const std::vector<QRectF> &riquadri) {
    OccupazioneEtichette occupazione(kPicture);
    std::vector<bool> esito;
    for (const QRectF &r : riquadri) esito.push_back(occupazione.Occupa(r));
    return esito;
}

// Labels of a dense layer: 3,000 boxes of label sizes (names one to forty
// characters, one or two lines), some reaching out of the picture, at
// fractional positions.
std::vector<QRectF> RiquadriDenso() {
    std::uint32_t stato = 12345;
    auto caso = [&stato](int massimo) {
        stato = stato * 1664525u + 1013904223u;
        return static_cast<int>((stato >> 8) % static_cast<std::uint32_t>(massimo));
    };
    std::vector<QRectF> riquadri;
    for (int i = 0; i < 3000; ++i) {
        const double larghezza = 6 + caso(280) + caso(4) / 4.0;
        const double altezza = caso(2) ? 13.5 : 27;
        riquadri.emplace_back(caso(1400) - 60 + caso(8) / 8.0, caso(980) - 40 + caso(8) / 8.0, larghezza, altezza);
    }
    return riquadri;
}

TEST(OccupazioneEtichette, GliStessiPresiDelConfrontoConTutti) {
    const std::vector<QRectF> riquadri = RiquadriDenso();
    const std::vector<bool> attesi = PresiConfrontandoTutti(riquadri);
    EXPECT_EQ(PresiConLaGriglia(riquadri), attesi);
    const auto presi = std::count(attesi.begin(), attesi.end(), true);
    EXPECT_GT(presi, 100);  // the fixture leaves both kinds
    EXPECT_LT(presi, 1000);
}

TEST(OccupazioneEtichette, CasiAiMargini) {
    struct Caso {
        const char *nome;
        std::vector<QRectF> riquadri;
        std::vector<bool> attesi;
    };
    const Caso casi[] = {
        {"riquadri che si toccano", {{10, 10, 50, 10}, {60, 10, 50, 10}, {10, 20, 50, 10}}, {true, true, true}},
        {"sovrapposti di un soffio", {{10, 10, 50, 10}, {59.9, 10, 50, 10}}, {true, false}},
        // Finer than the old cells of four pixels: these never overlap.
        {"vicini nella stessa cella", {{0, 0, 1.5, 1}, {2, 2, 1, 1}}, {true, true}},
        {"uno grande su molte celle e uno piccolo dentro", {{100, 100, 500, 300}, {300, 250, 5, 5}}, {true, false}},
        {"fuori dal quadro, a sinistra", {{-200, 500, 150, 20}, {-120, 510, 30, 20}}, {true, false}},
        {"fuori dal quadro, sotto, senza toccarsi", {{500, 950, 50, 20}, {500, 1000, 50, 20}}, {true, true}},
    };
    for (const Caso &caso : casi) {
        EXPECT_EQ(PresiConLaGriglia(caso.riquadri), caso.attesi) << caso.nome;
        EXPECT_EQ(PresiConfrontandoTutti(caso.riquadri), caso.attesi) << caso.nome;
    }
}

}  // namespace
}  // namespace zentavo::mappa::prova
