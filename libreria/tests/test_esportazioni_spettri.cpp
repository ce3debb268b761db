// The spectrum export through a loaded copy of the library: the ordinates
// and coefficients it writes, and the calls it refuses without touching the
// caller's arrays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "libreria_prova.hpp"

namespace zentavo::libreria {
namespace {

// Rock (A, T1), ag 0.25, Fo 2.4, Tc* 0.3: TB 0.1, TC 0.3, TD 2.6.
constexpr ZentavoDatiSpettro kRoccia{0.25, 2.4, 0.3, 'A', 1, 1.0, 5.0, 1.0, 1.0};

// The fixture loads a copy of the library and resolves ZentavoSpettro and ZentavoUltimoErrore by
// name. Both are then called only through these function pointers.
class EsportazioneSpettri : public testing::Test {
protected:
    // Passing nullptr asks for the code alone, without the message.
    int32_t UltimoErrore() const { return ultimoErrore(nullptr); }

    prova::LibreriaProva lib_;
    // This initialiser runs after lib_ is built, because lib_ is declared first and members are
    // initialised in declaration order.
    decltype(&ZentavoSpettro) spettro = lib_.Esportazione<void ZENTAVO_CALL(
        const ZentavoDatiSpettro *, int32_t, const double *, int32_t, double *, ZentavoCoefficientiSpettro *)>(
        "ZentavoSpettro");
    decltype(&ZentavoUltimoErrore) ultimoErrore =
        lib_.Esportazione<int32_t ZENTAVO_CALL(const char **)>("ZentavoUltimoErrore");
};

TEST_F(EsportazioneSpettri, ScriveOrdinateECoefficienti)
{
    // The periods cover each branch of the rock spectrum. At T 0 the ordinate is ag = 0.25. At
    // 0.05, below TB 0.1, it is 0.6·0.5 + 0.25·0.5 = 0.425. At 0.2 it is on the plateau, 0.25·2.4
    // = 0.6. At 1.0, between TC and TD, it is 0.6·0.3/1 = 0.18. At 4.0, past TD, it is
    // 0.6·0.3·2.6/16 = 0.02925.
    const std::array<double, 5> periodi{0.0, 0.05, 0.2, 1.0, 4.0};
    std::array<double, 5> ordinate{};
    ZentavoCoefficientiSpettro c{};
    spettro(&kRoccia, ZENTAVO_SPETTRO_ELASTICO_ORIZZONTALE, periodi.data(), 5, ordinate.data(), &c);
    ASSERT_EQ(UltimoErrore(), ZENTAVO_OK);
    const std::array<double, 5> attese{0.25, 0.425, 0.6, 0.18, 0.02925};
    for (std::size_t i = 0; i < attese.size(); ++i) EXPECT_NEAR(ordinate[i], attese[i], 1e-12) << periodi[i];
    EXPECT_DOUBLE_EQ(c.S, 1.0);
    EXPECT_DOUBLE_EQ(c.TC, 0.3);
    EXPECT_DOUBLE_EQ(c.TD, 2.6);
    // 1.35·2.4·√0.25 = 1.62.
    EXPECT_DOUBLE_EQ(c.Fv, 1.62);

    // Soil C on a T2 ridge, design spectrum q = 4 (plateau ag·S·Fo/q).
    ZentavoDatiSpettro d = kRoccia;
    // Only soil, topography and q change from the rock data. The expected values are Ss 1.34 and
    // St 1.2.
    d.suolo = 'C';
    d.topografia = 2;
    d.q = 4;
    double piano = 0;
    const double Tpiano = 0.3;
    // The single period is passed as an array of length 1, and 0.3 lies inside this spectrum's
    // plateau.
    spettro(&d, ZENTAVO_SPETTRO_PROGETTO_ORIZZONTALE, &Tpiano, 1, &piano, &c);
    ASSERT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_NEAR(c.Ss, 1.34, 1e-12);  // 1.70 − 0.60·2.4·0.25
    EXPECT_NEAR(c.St, 1.2, 1e-12);
    // 0.25·1.34·1.2·2.4/4 = 0.2412.
    EXPECT_NEAR(piano, 0.25 * 1.34 * 1.2 * 2.4 / 4, 1e-12);

    // No periods: only the coefficients, and NULL arrays are fine.
    spettro(&kRoccia, ZENTAVO_SPETTRO_ELASTICO_VERTICALE, nullptr, 0, nullptr, nullptr);
    // With a count of 0 the export still validates the data and reports success, even with every
    // array pointer null.
    EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
}

// Each case breaks one field of the rock data, or the type or the period. The refusal must carry a
// message and leave the caller's ordinates and coefficients as they were.
TEST_F(EsportazioneSpettri, RifiutaIngressiFuoriDominioSenzaScrivere)
{
    struct Caso {
        const char *nome;
        ZentavoDatiSpettro dati;
        int32_t tipo;
        double periodo;
        int32_t codice;
    };
    // con copies kRoccia and applies the case's edit, so each case differs from valid data in one
    // place only.
    auto con = [](auto modifica) {
        ZentavoDatiSpettro d = kRoccia;
        modifica(d);
        return d;
    };
    const Caso casi[] = {
        {"suolo_F", con([](auto &d) { d.suolo = 'F'; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"suolo_negativo", con([](auto &d) { d.suolo = -65; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"topografia_5", con([](auto &d) { d.topografia = 5; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"hH_2", con([](auto &d) { d.hSuH = 2; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"smorzamento_0", con([](auto &d) { d.smorzamento = 0; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"q_05", con([](auto &d) { d.q = 0.5; }), 2, 0.5, ZENTAVO_ERR_SPETTRO},
        {"ag_nan", con([](auto &d) { d.ag = std::nan(""); }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"tipo_9", kRoccia, 9, 0.5, ZENTAVO_ERR_SPETTRO},
        {"periodo_negativo", kRoccia, 0, -0.5, ZENTAVO_ERR_SPETTRO},
        // Finite inputs whose spectrum overflows used to give inf with code 0.
        {"ag_Fo_1e308", con([](auto &d) { d.ag = 1e308; d.Fo = 1e308; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
        {"ordinata_infinita", con([](auto &d) { d.ag = 1e300; d.Fo = 1e10; }), 0, 0.5, ZENTAVO_ERR_SPETTRO},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // The first period, 0.1, is valid, so an untouched ordinate[0] shows nothing is written
        // before the whole call is checked.
        const double periodi[2] = {0.1, c.periodo};
        // -7 is a marker the spectrum does not produce for these data, so any write shows up.
        double ordinate[2] = {-7, -7};
        ZentavoCoefficientiSpettro coeff{};
        coeff.S = -7;
        spettro(&c.dati, c.tipo, periodi, 2, ordinate, &coeff);
        const char *messaggio = nullptr;
        EXPECT_EQ(ultimoErrore(&messaggio), c.codice);
        EXPECT_STRNE(messaggio, "");
        EXPECT_EQ(ordinate[0], -7);
        EXPECT_EQ(ordinate[1], -7);
        EXPECT_EQ(coeff.S, -7);
    }
    double o = 0;
    // A null data pointer and a null periods array with a positive count give the pointer error. A
    // negative count gives the spectrum error instead.
    spettro(nullptr, 0, &o, 1, &o, nullptr);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_PUNTATORE_NULLO);
    spettro(&kRoccia, 0, nullptr, 1, &o, nullptr);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_PUNTATORE_NULLO);
    spettro(&kRoccia, 0, &o, -1, &o, nullptr);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_SPETTRO);
}

}  // namespace
}  // namespace zentavo::libreria
