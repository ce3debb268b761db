/*
 * Tests the bridge's number text helpers. TestoReale prints a long double with fifteen significant
 * digits and the user's decimal mark. LeggeReale and LeggeIntero parse text strictly.
 * VersioneNextAmmessa accepts three-part versions from 2016.7.1 on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testo_numerico.hpp"
#include "versione_next.hpp"

using namespace zentavo::bridge;

namespace {

// Decimal mark first, thousands separator second.
constexpr FormatoNumerico kPunto{'.', ','};
constexpr FormatoNumerico kVirgola{',', '.'};

TEST(TestoReale, QuindiciCifreDelValoreEsteso)
{
    // Fixed notation holds up to 15 integer digits; at 16, exponent form is used, rounded to 15
    // digits. Values below 0.0001 also switch to an exponent, −0 prints as 0, and NaN and infinity
    // come out in capitals.
    const struct {
        long double valore;
        FormatoNumerico formato;
        const char *atteso;
    } casi[] = {
        {16.2124f, kPunto, "16.2124004364014"},   // a float's binary digits show
        {16.2124f, kVirgola, "16,2124004364014"},  // the user's decimal mark
        {12.5f, kPunto, "12.5"},                   // no trailing zeros
        {41.0f, kPunto, "41"},
        {-7.25f, kPunto, "-7.25"},
        {0.0f, kPunto, "0"},
        {-0.0f, kPunto, "0"},
        {static_cast<long double>(3.7f) * 1000000.0L, kPunto, "3700000.04768372"},  // km -> mm
        {123456789012345.0L, kPunto, "123456789012345"},                          // 15 integer digits: fixed
        {1234567890123456.0L, kPunto, "1.23456789012346E15"},                     // 16: exponent form
        {0.0001L, kPunto, "0.0001"},
        {0.00001L, kVirgola, "1E-5"},
        {1.5e-7L, kVirgola, "1,5E-7"},
        {std::numeric_limits<long double>::quiet_NaN(), kPunto, "NAN"},
        {-std::numeric_limits<long double>::infinity(), kPunto, "-INF"},
    };
    for (const auto &c : casi) EXPECT_EQ(TestoReale(c.valore, c.formato), c.atteso) << c.atteso;
}

TEST(LeggeReale, AccettaEntrambiISeparatoriERifiutaIlResto)
{
    const struct {
        const char *testo;
        FormatoNumerico formato;
        // Either mark is read as the decimal one, but only one may appear. Surrounding blanks are
        // allowed; nan, inf and hexadecimal text are not.
        std::optional<long double> atteso;
    } casi[] = {
        {"12.5", kPunto, 12.5L},
        {"12,5", kPunto, 12.5L},  // thousands separator taken for the decimal one
        {"12,5", kVirgola, 12.5L},
        {"12.5", kVirgola, 12.5L},
        {" -3.25 ", kPunto, -3.25L},
        {"1E-5", kPunto, 0.00001L},
        {"1,5e3", kPunto, 1500.0L},
        {"7", kPunto, 7.0L},
        {"1.234,5", kPunto, std::nullopt},  // two separators
        {"", kPunto, std::nullopt},
        {".", kPunto, std::nullopt},
        {"12a", kPunto, std::nullopt},
        {"1E", kPunto, std::nullopt},
        {"nan", kPunto, std::nullopt},
        {"inf", kPunto, std::nullopt},
        {"0x10", kPunto, std::nullopt},
    };
    for (const auto &c : casi) {
        const auto letto = LeggeReale(c.testo, c.formato);
        ASSERT_EQ(letto.has_value(), c.atteso.has_value()) << "'" << c.testo << "'";
        if (letto) {
            EXPECT_EQ(*letto, *c.atteso) << c.testo;
        }
    }
}

TEST(LeggeIntero, SoloNumeriInteriA32Bit)
{
    // Leading blanks and one plus sign are allowed, trailing text is not, and 2147483648, one past
    // the 32-bit maximum, is refused.
    EXPECT_EQ(LeggeIntero("1"), 1);
    EXPECT_EQ(LeggeIntero(" +2016"), 2016);
    EXPECT_EQ(LeggeIntero("-4"), -4);
    for (const char *rifiutato : {"", " ", "1 ", "1.0", "x", "+-1", "2147483648"})
        EXPECT_FALSE(LeggeIntero(rifiutato).has_value()) << "'" << rifiutato << "'";
}

// Exactly three numeric parts are needed; a part too large to read (99999999999) is refused even
// though its year is later.
TEST(VersioneNextAmmessa, DallaVersione2016_7_1InPoi)
{
    const struct {
        const char *versione;
        bool ammessa;
    } casi[] = {
        {"2016.7.1", true},   {"2017.1.0", true},  {"2016.8.0", true},   {"2016.7.0", false},
        {"2015.12.9", false}, {"2016.7", false},   {"2016.7.1.0", false}, {"", false},
        {"2016.7.x", false},  {"2016..1", false},  {"a.b.c", false},     {"99999999999.1.1", false},
    };
    for (const auto &c : casi) EXPECT_EQ(VersioneNextAmmessa(c.versione), c.ammessa) << c.versione;
}

}  // namespace
