// Coordinates as people write them: every accepted form gives its value,
// every refusal says why.
#include <gtest/gtest.h>

#include "zentavo/testo/coordinate_testo.hpp"

namespace zentavo::testo {
namespace {

constexpr auto kLon = AsseCoordinata::Longitudine;
constexpr auto kLat = AsseCoordinata::Latitudine;

TEST(CoordinateTesto, FormeAccettate)
{
    struct Caso {
        const char *testo;
        AsseCoordinata asse;
        double atteso;
    };
    // The expected value is built the way LeggeCoordinata sums the parts: 42 + 0.35 + 0.00125 =
    // 42.35125.
    const double dms = 42 + 21.0 / 60 + 4.5 / 3600;
    // "13.3984 e" passes because LetteraEmisfero upper-cases the letter. "42°21'04.5''" reads as
    // seconds because "''" is matched before "'".
    const Caso casi[] = {
        {"42.3512", kLat, 42.3512},
        {"42,3512", kLat, 42.3512},
        {"  13,3984 ", kLon, 13.3984},
        {"-12.5", kLon, -12.5},
        {"+12.5", kLon, 12.5},
        {"42.3512°", kLat, 42.3512},
        {"13.3984E", kLon, 13.3984},
        {"13.3984 e", kLon, 13.3984},
        {"E13.3984", kLon, 13.3984},
        {"N 42.3512", kLat, 42.3512},
        {"42°21'04.5\"N", kLat, dms},
        {"42° 21' 04,5\" N", kLat, dms},
        {"42\xC2\xBA" "21\xE2\x80\xB2" "04.5\xE2\x80\xB3", kLat, dms},  // º ′ ″
        {"42°21’04.5”", kLat, dms},
        {"42°21'04.5''", kLat, dms},
        {"42 21 04.5", kLat, dms},
        {"42:21:04.5", kLat, dms},
        {"42\t21\t4.5", kLat, dms},
        {"42°21.075'", kLat, 42 + 21.075 / 60},
        {"42 21", kLat, 42 + 21.0 / 60},
        {"41°54'10\"", kLat, 41 + 54.0 / 60 + 10.0 / 3600},
        {"42°", kLat, 42},
        {"0", kLon, 0},
        {"-42 21 04.5", kLat, -dms},
    };
    // An accepted form must leave errore empty, and EXPECT_DOUBLE_EQ allows only a few units in
    // the last place of difference.
    for (const Caso &c : casi) {
        const CoordinataLetta letta = LeggeCoordinata(c.testo, c.asse);
        EXPECT_EQ(letta.errore, "") << c.testo;
        EXPECT_DOUBLE_EQ(letta.gradi, c.atteso) << c.testo;
    }
    // A decimal text reads as exactly that decimal, so "used as typed" holds.
    EXPECT_EQ(static_cast<float>(LeggeCoordinata("12,4964", kLon).gradi), 12.4964f);
}

TEST(CoordinateTesto, RifiutiConIlMotivo)
{
    struct Caso {
        const char *testo;
        AsseCoordinata asse;
        const char *motivo;  // part of the message
    };
    // Each expectation is a fragment of the message; form errors quote kFormeCoordinate, so "gradi
    // decimali" and "42:21:04.5" both identify them. "nan" fails because its 'n' is first taken as
    // the hemisphere N and "an" is no number. A lone 0xB0 is not the UTF-8 °, so no symbol is read
    // and the next number fails.
    const Caso casi[] = {
        {"", kLat, "manca la coordinata"},
        {"   ", kLon, "manca la coordinata"},
        {"abc", kLon, "gradi decimali (42.3512 o 42,3512)"},
        {"12.5.3", kLon, "42:21:04.5"},
        {"12,5,3", kLon, "42:21:04.5"},
        {"42, 35", kLat, "gradi decimali"},
        {"1e5", kLon, "gradi decimali"},
        {"nan", kLon, "gradi decimali"},
        {"12\xB0", kLat, "gradi decimali"},  // not UTF-8: refused, never guessed
        {"42 21 04 5", kLat, "gradi decimali"},
        {"42:21:", kLat, "gradi decimali"},
        {"42'21°", kLat, "gradi decimali"},
        {"42°21 04\"", kLat, "gradi decimali"},
        {"-42N", kLat, "gradi decimali"},
        {"42.5 21", kLat, "solo l'ultimo numero"},
        {"42 60", kLat, "i primi devono essere meno di 60"},
        {"42 21 60", kLat, "i secondi devono essere meno di 60"},
        {"33.9S", kLat, "emisfero S non ammesso"},
        {"W 12.5", kLon, "emisfero W non ammesso"},
        {"12.5O", kLon, "emisfero O non ammesso"},
        {"42.35E", kLat, "scambiate"},
        {"13.4N", kLon, "scambiate"},
    };
    // An accepted text has an empty errore, where find returns npos and the case fails.
    for (const Caso &c : casi) {
        const CoordinataLetta letta = LeggeCoordinata(c.testo, c.asse);
        EXPECT_NE(letta.errore.find(c.motivo), std::string::npos) << c.testo << " -> " << letta.errore;
    }
}

TEST(CoordinateTesto, ScambioDiLatitudineELongitudine)
{
    // 41.9 as a longitude lies outside 6..19, while the pair swapped (12.5, 41.9) falls inside the
    // box.
    EXPECT_TRUE(ForseScambiate(41.9, 12.5));    // Rome typed lat first
    EXPECT_TRUE(ForseScambiate(40.0, 9.1));     // Sardinia
    EXPECT_FALSE(ForseScambiate(12.5, 41.9));   // Rome
    EXPECT_FALSE(ForseScambiate(5.0, 41.9));    // at sea, and not once swapped
    // Neither order lies inside the box, so nothing suggests a swap.
    EXPECT_FALSE(ForseScambiate(-70.0, 40.0));
}

}  // namespace
}  // namespace zentavo::testo
