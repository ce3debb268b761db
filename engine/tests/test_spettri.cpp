// Spectra of §3.2.3 against values worked out by hand from the decree's
// formulas: coefficients per soil and topography class, ordinates on each
// branch and at each corner, the bounds of Ss, the 0.2·ag floor, and the
// inputs that must be refused.
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "zentavo/engine/spettri.hpp"
#include "zentavo/engine/spettri_sito.hpp"

namespace zentavo::engine {
namespace {

using S = CategoriaSuolo;
using T = CategoriaTopografica;

// Unwraps the variant. On an error string it records a failure and returns default coefficients,
// so a table loop goes on to its other cases instead of stopping.
CoefficientiSpettro Coefficienti(const ParametriSpettrali &p, const DatiSpettro &d)
{
    auto esito = CalcolaCoefficientiSpettro(p, d);
    if (auto *errore = std::get_if<std::string>(&esito)) ADD_FAILURE() << *errore;
    // The get_if check is needed because std::get on the wrong alternative would throw instead of
    // failing the test.
    return std::get_if<CoefficientiSpettro>(&esito) ? std::get<CoefficientiSpettro>(esito) : CoefficientiSpettro{};
}

// One row of expected coefficients per input. The soil rows span Fo·ag from low to high so that
// both bounds of Ss are reached.
struct CasoCoefficienti {
    const char *nome;
    ParametriSpettrali p;
    DatiSpettro d;
    double Ss, Cc, S, eta, TB, TC, TD;
};

// Fo·ag low and high for each soil: the low end meets the upper bound of Ss,
// the high end the lower one (1.00, or 0.90 for D).
const CasoCoefficienti kCoefficienti[] = {
    {"A", {0.25, 2.4, 0.30}, {S::A}, 1.0, 1.0, 1.0, 1.0, 0.1, 0.3, 2.6},
    {"B_bassa_max", {0.05, 2.5, 0.25}, {S::B}, 1.20, 1.4514587, 1.20, 1.0, 0.120954892, 0.362864675, 1.8},
    {"B_alta_min", {0.40, 2.7, 0.35}, {S::B}, 1.00, 1.35699759, 1.00, 1.0, 0.158316385, 0.474949156, 3.2},
    {"C_bassa_max", {0.05, 2.5, 0.30}, {S::C}, 1.50, 1.56220954, 1.50, 1.0, 0.156220954, 0.468662861, 1.8},
    {"C_media", {0.35, 2.5, 0.30}, {S::C}, 1.175, 1.56220954, 1.175, 1.0, 0.156220954, 0.468662861, 3.0},
    {"C_alta_min", {0.45, 2.7, 0.30}, {S::C}, 1.00, 1.56220954, 1.00, 1.0, 0.156220954, 0.468662861, 3.4},
    {"D_bassa_max", {0.05, 2.5, 0.30}, {S::D}, 1.80, 2.28217732, 1.80, 1.0, 0.228217732, 0.684653197, 1.8},
    {"D_media", {0.20, 2.5, 0.30}, {S::D}, 1.65, 2.28217732, 1.65, 1.0, 0.228217732, 0.684653197, 2.4},
    {"D_alta_min", {0.45, 2.6, 0.30}, {S::D}, 0.90, 2.28217732, 0.90, 1.0, 0.228217732, 0.684653197, 3.4},
    {"E_bassa_max", {0.05, 2.5, 0.30}, {S::E}, 1.60, 1.86144127, 1.60, 1.0, 0.186144127, 0.558432381, 1.8},
    {"E_alta_min", {0.40, 2.7, 0.30}, {S::E}, 1.00, 1.86144127, 1.00, 1.0, 0.186144127, 0.558432381, 3.2},
    {"T2_cima", {0.25, 2.4, 0.30}, {S::A, T::T2, 1.0}, 1.0, 1.0, 1.2, 1.0, 0.1, 0.3, 2.6},
    {"T3_meta", {0.25, 2.4, 0.30}, {S::A, T::T3, 0.5}, 1.0, 1.0, 1.1, 1.0, 0.1, 0.3, 2.6},
    {"T4_cima", {0.25, 2.4, 0.30}, {S::A, T::T4, 1.0}, 1.0, 1.0, 1.4, 1.0, 0.1, 0.3, 2.6},
    {"T4_base", {0.25, 2.4, 0.30}, {S::A, T::T4, 0.0}, 1.0, 1.0, 1.0, 1.0, 0.1, 0.3, 2.6},
    {"C_T2", {0.35, 2.5, 0.30}, {S::C, T::T2}, 1.175, 1.56220954, 1.41, 1.0, 0.156220954, 0.468662861, 3.0},
    {"smorzamento_10", {0.25, 2.4, 0.30}, {S::A, T::T1, 1.0, 10.0}, 1.0, 1.0, 1.0, 0.816496581, 0.1, 0.3, 2.6},
    {"smorzamento_30_limite_055", {0.25, 2.4, 0.30}, {S::A, T::T1, 1.0, 30.0}, 1.0, 1.0, 1.0, 0.55, 0.1, 0.3, 2.6},
};

// Worked case C_media: Ss = 1.70 − 0.60·2.5·0.35 = 1.175 and TD = 4·0.35 + 1.6 = 3.0. For
// B_alta_min, 1.40 − 0.40·2.7·0.40 = 0.968 is raised to 1.00. S is Ss times the topographic
// factor, so C_T2 gives 1.175·1.2 = 1.41. With 30% damping, √(10/35) ≈ 0.535 is held at 0.55.
TEST(Spettri, CoefficientiPerSuoloTopografiaESmorzamento)
{
    for (const auto &c : kCoefficienti) {
        SCOPED_TRACE(c.nome);
        const auto k = Coefficienti(c.p, c.d);
        EXPECT_NEAR(k.Ss, c.Ss, 1e-9);
        // Cc and the periods derived from it have expected values given to about nine digits, so
        // their tolerance is looser than for Ss or TD. TD is linear in ag and is checked almost
        // exactly.
        EXPECT_NEAR(k.Cc, c.Cc, 5e-8);
        EXPECT_NEAR(k.S, c.S, 1e-9);
        EXPECT_NEAR(k.eta, c.eta, 5e-9);
        EXPECT_NEAR(k.TB, c.TB, 5e-9);
        EXPECT_NEAR(k.TC, c.TC, 5e-9);
        EXPECT_NEAR(k.TD, c.TD, 1e-12);
    }
}

// One expected ordinate for a given spectrum type at period T. The value is in the same units as
// ag, except for the displacement rows, which are in metres.
struct CasoOrdinata {
    const char *nome;
    ParametriSpettrali p;
    DatiSpettro d;
    TipoSpettro tipo;
    double T, atteso;
};

// Site on rock (A, ag 0.25, Fo 2.4, Tc* 0.3): TB 0.1, TC 0.3, TD 2.6.
constexpr ParametriSpettrali kRoccia{0.25, 2.4, 0.30};
using enum TipoSpettro;

// Traced on rock: at T = 0.05, half of TB, Se = 0.25·2.4·(0.5 + 0.5/2.4) = 0.425. Past TC it falls
// as TC/T, so at 1 s Se = 0.6·0.3/1 = 0.18. Past TD it falls as TC·TD/T², so at 4 s Se =
// 0.6·0.3·2.6/16 = 0.02925. For the vertical spectrum, only the topographic factor multiplies the
// ordinate, so T2 gives 0.405·1.2 = 0.486.
const CasoOrdinata kOrdinate[] = {
    // Se = ag·S·η·Fo·(1/(η·Fo)) = ag·S at T = 0.
    {"Se_T0", kRoccia, {S::A}, ElasticoOrizzontale, 0.0, 0.25},
    {"Se_meta_TB", kRoccia, {S::A}, ElasticoOrizzontale, 0.05, 0.425},
    {"Se_TB", kRoccia, {S::A}, ElasticoOrizzontale, 0.1, 0.6},
    {"Se_TC", kRoccia, {S::A}, ElasticoOrizzontale, 0.3, 0.6},
    {"Se_1s", kRoccia, {S::A}, ElasticoOrizzontale, 1.0, 0.18},
    {"Se_TD", kRoccia, {S::A}, ElasticoOrizzontale, 2.6, 0.0692307692},
    {"Se_4s", kRoccia, {S::A}, ElasticoOrizzontale, 4.0, 0.02925},
    {"Se_T4_T0", kRoccia, {S::A, T::T4}, ElasticoOrizzontale, 0.0, 0.35},
    {"Se_T4_piano", kRoccia, {S::A, T::T4}, ElasticoOrizzontale, 0.2, 0.84},
    {"Se_smorz10_T0", kRoccia, {S::A, T::T1, 1, 10}, ElasticoOrizzontale, 0.0, 0.25},
    {"Se_smorz10_piano", kRoccia, {S::A, T::T1, 1, 10}, ElasticoOrizzontale, 0.2, 0.489897949},
    {"Se_C_piano", {0.35, 2.5, 0.30}, {S::C}, ElasticoOrizzontale, 0.3, 1.028125},
    {"Se_C_1s", {0.35, 2.5, 0.30}, {S::C}, ElasticoOrizzontale, 1.0, 0.481844004},
    // Design spectrum, q = 1: the elastic one, but never below 0.2·ag = 0.05.
    {"Sd_q1_piano", kRoccia, {S::A}, ProgettoOrizzontale, 0.2, 0.6},
    {"Sd_q1_4s_minimo", kRoccia, {S::A}, ProgettoOrizzontale, 4.0, 0.05},
    // q = 4: η → 1/4, plateau ag·Fo/4 = 0.15.
    {"Sd_q4_T0", kRoccia, {S::A, T::T1, 1, 5, 4}, ProgettoOrizzontale, 0.0, 0.25},
    {"Sd_q4_piano", kRoccia, {S::A, T::T1, 1, 5, 4}, ProgettoOrizzontale, 0.2, 0.15},
    {"Sd_q4_0_6s", kRoccia, {S::A, T::T1, 1, 5, 4}, ProgettoOrizzontale, 0.6, 0.075},
    {"Sd_q4_1s_minimo", kRoccia, {S::A, T::T1, 1, 5, 4}, ProgettoOrizzontale, 1.0, 0.05},
    // Vertical: Fv = 1.35·2.4·√0.25 = 1.62; TB 0.05, TC 0.15, TD 1.0.
    {"Sve_T0", kRoccia, {S::A}, ElasticoVerticale, 0.0, 0.25},
    {"Sve_piano", kRoccia, {S::A}, ElasticoVerticale, 0.1, 0.405},
    {"Sve_0_5s", kRoccia, {S::A}, ElasticoVerticale, 0.5, 0.1215},
    {"Sve_2s", kRoccia, {S::A}, ElasticoVerticale, 2.0, 0.0151875},
    // Ss = 1 for the vertical on every soil: D changes nothing but Fv via ag.
    {"Sve_D_piano", {0.20, 2.5, 0.30}, {S::D}, ElasticoVerticale, 0.1, 0.301869177},
    {"Sve_T2_piano", kRoccia, {S::D, T::T2}, ElasticoVerticale, 0.1, 0.486},
    {"Sdv_q15_piano", kRoccia, {S::A, T::T1, 1, 5, 4, 1.5}, ProgettoVerticale, 0.1, 0.27},
    {"Sdv_q15_2s_minimo", kRoccia, {S::A, T::T1, 1, 5, 4, 1.5}, ProgettoVerticale, 2.0, 0.05},
    // SDe [m] = Se·g·(T/2π)², then past TE = 4.5 s (soil A) towards dg.
    {"SDe_1s", kRoccia, {S::A}, SpostamentoElastico, 1.0, 0.0447129624},
    {"SDe_6s", kRoccia, {S::A}, SpostamentoElastico, 6.0, 0.0964840633},
    {"SDe_12s_dg", kRoccia, {S::A}, SpostamentoElastico, 12.0, 0.0478074188},
};

TEST(Spettri, OrdinateSuRamiEAngoli)
{
    for (const auto &c : kOrdinate) {
        SCOPED_TRACE(c.nome);
        const auto k = Coefficienti(c.p, c.d);
        const auto o = OrdinataSpettro(k, c.tipo, c.T);
        // The streamed get<std::string> is evaluated only when the assertion fails, so it never
        // runs on a double result.
        ASSERT_TRUE(std::holds_alternative<double>(o)) << std::get<std::string>(o);
        EXPECT_NEAR(std::get<double>(o), c.atteso, 5e-10);
    }
}

// The batch call returns an empty string on success. Its results are compared with exact equality,
// so it must compute each point exactly as the single-ordinate call does.
TEST(Spettri, SpettroSuPiuPeriodiComeLeOrdinateSingole)
{
    // Soil C, T3 at height ratio 0.7 and 7% damping move every coefficient away from the rock
    // defaults.
    const auto k = Coefficienti(kRoccia, {S::C, T::T3, 0.7, 7.0});
    const std::vector<double> periodi{0.0, 0.05, 0.3, 1.2, 3.7};
    std::vector<double> ordinate(periodi.size());
    ASSERT_EQ(CalcolaSpettro(k, ElasticoOrizzontale, periodi, ordinate), "");
    for (std::size_t i = 0; i < periodi.size(); ++i)
        EXPECT_EQ(ordinate[i], std::get<double>(OrdinataSpettro(k, ElasticoOrizzontale, periodi[i])));
}

TEST(Spettri, IngressiFuoriDominioDannoUnMessaggio)
{
    struct Caso {
        const char *nome;
        ParametriSpettrali p;
        DatiSpettro d;
    };
    // NaN is included because every ordered comparison with it is false, so it must be refused by
    // an explicit test rather than by a range bound alone.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Caso casi[] = {
        {"ag_zero", {0.0, 2.4, 0.3}, {}},
        {"Fo_nan", {0.25, nan, 0.3}, {}},
        {"Tc_negativo", {0.25, 2.4, -0.3}, {}},
        {"suolo_ignoto", kRoccia, {static_cast<S>(5)}},
        {"topografia_ignota", kRoccia, {S::A, static_cast<T>(4)}},
        {"hH_negativo", kRoccia, {S::A, T::T2, -0.01}},
        {"hH_oltre_1", kRoccia, {S::A, T::T2, 1.01}},
        {"smorzamento_zero", kRoccia, {S::A, T::T1, 1, 0.0}},
        {"smorzamento_nan", kRoccia, {S::A, T::T1, 1, nan}},
        {"q_sotto_1", kRoccia, {S::A, T::T1, 1, 5, 0.99}},
        {"qv_sotto_1", kRoccia, {S::A, T::T1, 1, 5, 1, 0.5}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(std::holds_alternative<std::string>(CalcolaCoefficientiSpettro(c.p, c.d)));
    }
    // Default spectrum data are accepted with rock parameters. Only the period is then made
    // invalid: negative, NaN or infinite.
    const auto k = Coefficienti(kRoccia, {});
    for (double T : {-0.001, nan, std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(std::holds_alternative<std::string>(OrdinataSpettro(k, ElasticoOrizzontale, T))) << T;
    // A single bad period among valid ones makes the whole batch return a message.
    std::vector<double> periodi{0.1, -1.0}, ordinate(2);
    EXPECT_NE(CalcolaSpettro(k, ElasticoOrizzontale, periodi, ordinate), "");
}

TEST(Spettri, CategorieDaTesto)
{
    // Parsing ignores letter case. Empty text, unknown letters, extra characters and bare digits
    // give an empty result.
    EXPECT_EQ(SuoloDaTesto("c"), S::C);
    EXPECT_EQ(SuoloDaTesto("E"), S::E);
    EXPECT_EQ(TopografiaDaTesto("t4"), T::T4);
    for (const char *t : {"", "F", "AB", "0"}) EXPECT_FALSE(SuoloDaTesto(t)) << t;
    for (const char *t : {"", "T0", "T5", "T", "1"}) EXPECT_FALSE(TopografiaDaTesto(t)) << t;
    EXPECT_STREQ(NomeTopografia(T::T3), "T3");
}

// The axis starts at 0 and advances by the given step, and its last point is set to tmax even when
// tmax is not a multiple of the step. With step 0.3 and tmax 1.0, the axis is 0, 0.3, 0.6, 0.9,
// 1.0.
TEST(Spettri, AsseDeiPeriodiFinisceSempreInTmax)
{
    struct Caso {
        double passo, tmax;
        std::vector<double> attesi;
    };
    const Caso casi[] = {
        {0.5, 2.0, {0.0, 0.5, 1.0, 1.5, 2.0}},
        {0.3, 1.0, {0.0, 0.3, 0.6, 0.9, 1.0}},
        {1.0, 1.0, {0.0, 1.0}},
    };
    for (const auto &c : casi) {
        const auto p = PeriodiSpettro(c.passo, c.tmax);
        ASSERT_TRUE(std::holds_alternative<std::vector<double>>(p)) << c.passo;
        const auto &v = std::get<std::vector<double>>(p);
        ASSERT_EQ(v.size(), c.attesi.size()) << c.passo;
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], c.attesi[i], 1e-12);
    }
    // 4 s in hundredths: 401 periods, the last exactly 4 despite 0.01 being inexact.
    const auto centesimi = std::get<std::vector<double>>(PeriodiSpettro(0.01, 4.0));
    // 4/0.01 + 1 = 401 points. The last one must equal 4.0 exactly, not a sum of inexact
    // hundredths.
    EXPECT_EQ(centesimi.size(), 401u);
    EXPECT_EQ(centesimi.back(), 4.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Refused inputs are a step that is zero, negative or NaN, a step larger than tmax, a NaN
    // tmax, and a step of 1e-6, which would need about four million periods.
    for (auto [passo, tmax] : {std::pair{0.0, 4.0}, {-0.1, 4.0}, {5.0, 4.0}, {nan, 4.0}, {0.1, nan}, {1e-6, 4.0}})
        EXPECT_TRUE(std::holds_alternative<std::string>(PeriodiSpettro(passo, tmax))) << passo << " " << tmax;
}

}  // namespace
}  // namespace zentavo::engine
