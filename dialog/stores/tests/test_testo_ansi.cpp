// Conversions between the program's UTF-8 and the Windows-1252 of records.
#include <gtest/gtest.h>

#include <string>

#include "zentavo/archivio/testo_ansi.hpp"
#include "zentavo/motore/errore.hpp"

namespace zentavo {
namespace {

TEST(TestoAnsi, Windows1252RoundTrip)
{
    struct Caso {
        std::string utf8, ansi;
    };
    const Caso casi[] = {
        {"Roma", "Roma"},
        {"Forlì-Cesena", "Forl\xEC-Cesena"},
        {"Valle d'Aosta/Vallée d'Aoste", "Valle d'Aosta/Vall\xE9" "e d'Aoste"},
        {"Duino Aurisina-Devin Nabrežina", "Duino Aurisina-Devin Nabre\x9Eina"},  // ž lives at 0x9E
        {"°€", "\xB0\x80"},
    };
    // Each case is checked in both directions, so every pair must convert exactly into the other.
    for (const Caso &c : casi) {
        EXPECT_EQ(Windows1252DaUtf8(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(Utf8DaWindows1252(c.ansi), c.utf8) << c.utf8;
    }
}

TEST(TestoAnsi, CharactersOutsideTheCodePage)
{
    EXPECT_EQ(Windows1252DaUtf8("Savogna d'Isonzo-Sovodnje ob Soči"), "Savogna d'Isonzo-Sovodnje ob Soci");
    // Ł (U+0141) and ź (U+017A) go through the Latin Extended-A fallback, while ó keeps its own
    // byte 0xF3.
    EXPECT_EQ(Windows1252DaUtf8("Łódź"), "L\xF3" "dz") << "ó is in the code page, Ł and ź are not";
    EXPECT_EQ(Windows1252DaUtf8("日"), "?");
    // 0xFF cannot start a sequence, so it becomes '?' and the following 'b' still decodes
    // normally.
    EXPECT_EQ(Windows1252DaUtf8("a\xFF" "b"), "a?b") << "malformed UTF-8";
    EXPECT_EQ(Windows1252DaUtf8("a\xC3"), "a?") << "sequence cut at the end";
    // 0x81 has no code point, so the output is the UTF-8 form of U+FFFD.
    EXPECT_EQ(Utf8DaWindows1252("\x81"), "\xEF\xBF\xBD") << "undefined byte";
}

TEST(TestoAnsi, Utf16)
{
    const std::u16string testo = u"Vallée \U0001F600";
    EXPECT_EQ(Utf8DaUtf16(testo.data(), testo.size()), "Vallée \U0001F600");
    // 0xDC00 is a low surrogate with no high surrogate before it.
    const char16_t isolato[] = {u'a', 0xDC00};
    EXPECT_THROW(Utf8DaUtf16(isolato, 2), ErroreZentavo);
}

TEST(TestoAnsi, UpperCaseTouchesOnlyAToZ)
{
    EXPECT_EQ(MaiuscoleAscii("Valle d'Aosta/Vall\xE9" "e d'Aoste"), "VALLE D'AOSTA/VALL\xE9" "E D'AOSTE");
}

TEST(TestoAnsi, ShortStringsStopAt255Bytes)
{
    uint8_t blocco[256] = {};
    // 300 bytes exceed the limit, so only the first 255 are kept.
    ImpostaStringaCorta(blocco, std::string(300, 'a'));
    EXPECT_EQ(blocco[0], 255);
    EXPECT_EQ(LeggeStringaCorta(blocco), std::string(255, 'a'));
    // The empty string sets the length byte to 0 even though the block still holds the earlier
    // a's.
    ImpostaStringaCorta(blocco, "");
    EXPECT_EQ(LeggeStringaCorta(blocco), "");
}

}  // namespace
}  // namespace zentavo
