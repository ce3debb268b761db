// Fixed-notation output and whole-text number reading, independent of the
// process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::testo {
namespace {

// The C library's own formatting gives the expected text. 64 bytes hold even 1e20 at four
// decimals.
std::string Printf(const char *formato, double v)
{
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

// FormatoFisso(value, width, decimals) must match "%width.decimalsf" byte for byte. That includes
// left padding (475 at width 5 is "  475"), the sign printf keeps on -0.00004, and widths narrower
// than the number, which widen rather than cut.
TEST(NumeriTesto, FormatoFissoComePrintfNellaLocaleC)
{
    struct Caso {
        double valore;
        int larghezza, decimali;
        const char *formato;
    };
    // Ties that binary can hold exactly (0.03125, 2.5) round as printf rounds them.
    const Caso casi[] = {{12.4964, 2, 4, "%2.4f"}, {0.03125, 2, 4, "%2.4f"},  {-0.00004, 2, 4, "%2.4f"},
                         {475, 5, 0, "%5.0f"},     {2475, 5, 0, "%5.0f"},     {2.5, 5, 0, "%5.0f"},
                         {0.15, 5, 3, "%5.3f"},    {0, 5, 2, "%5.2f"},        {1234.567, 4, 2, "%4.2f"},
                         {41.89277, 5, 4, "%5.4f"}, {1e20, 2, 4, "%2.4f"}};
    for (const Caso &c : casi)
        EXPECT_EQ(FormatoFisso(c.valore, c.larghezza, c.decimali), Printf(c.formato, c.valore)) << c.valore;
}

TEST(NumeriTesto, LeggeNumeroPrendeSoloIlTestoIntero)
{
    struct Caso {
        const char *testo;
        std::optional<double> atteso;
    };
    // A text is accepted only when all of it, apart from surrounding blanks, is one number. A sign
    // and an exponent are fine, but a comma decimal, trailing letters, or an empty or blank text
    // give nullopt.
    const Caso casi[] = {{"12.5", 12.5},  {" 41.9000 ", 41.9}, {"+3", 3.0},         {"-0.25", -0.25},
                         {"1e-2", 0.01},  {"", std::nullopt},  {"   ", std::nullopt}, {"12,5", std::nullopt},
                         {"12.5x", std::nullopt}, {"abc", std::nullopt}, {"n.d.", std::nullopt}};
    for (const Caso &c : casi) EXPECT_EQ(LeggeNumero(c.testo), c.atteso) << '"' << c.testo << '"';
    EXPECT_EQ(LeggeInteroTesto("75"), 75);
    // A fractional value is refused, and so is one too large for the result, as 99999999999 shows.
    EXPECT_EQ(LeggeInteroTesto("7.5"), std::nullopt);
    EXPECT_EQ(LeggeInteroTesto("99999999999"), std::nullopt);
}

TEST(NumeriTesto, UnaLocaleConLaVirgolaDecimaleNonCambiaNulla)
{
    // Whatever locale the machine offers: none of them may reach these helpers.
    for (const char *nome : {"it_IT.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        // Locales the machine lacks are skipped, so on a minimal system the loop may check
        // nothing.
        if (!std::setlocale(LC_NUMERIC, nome)) continue;
        EXPECT_EQ(FormatoFisso(12.5, 2, 4), "12.5000") << nome;
        EXPECT_EQ(LeggeNumero("12.5"), 12.5) << nome;
    }
    // Later tests in the same process then run under the C numeric locale, not under the last one
    // tried.
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace zentavo::testo
