// Conversions between UTF-8, UTF-16 and the Windows-1252 of records.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "zentavo/testo/codifiche.hpp"

namespace zentavo::testo {
namespace {

// Each pair is checked in both directions against the same bytes, so an error in either the
// encoder or the decoder fails the case.
TEST(Codifiche, Windows1252AndataERitorno)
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
    for (const Caso &c : casi) {
        EXPECT_EQ(Windows1252DaUtf8(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(Utf8DaWindows1252(c.ansi), c.utf8) << c.utf8;
    }
}

// Every defined byte survives the trip through UTF-8; a wrong entry in the
// high-zone table would break it for that byte only.
TEST(Codifiche, OgniByteDefinitoDiWindows1252FaAndataERitorno)
{
    for (int b = 1; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        // These five come back as "?": Utf8DaWindows1252 makes them U+FFFD, which has no
        // Windows-1252 byte and lies outside U+0100..U+017F, so even the default LetteraBase mode
        // yields "?".
        const bool indefinito = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Windows1252DaUtf8(Utf8DaWindows1252(ansi)), indefinito ? "?" : ansi) << b;
    }
}

TEST(Codifiche, CaratteriFuoriDallaCodePage)
{
    // č is U+010D, inside Latin Extended-A, so the default mode writes its base letter.
    EXPECT_EQ(Windows1252DaUtf8("Savogna d'Isonzo-Sovodnje ob Soči"), "Savogna d'Isonzo-Sovodnje ob Soci");
    EXPECT_EQ(Windows1252DaUtf8("Łódź"), "L\xF3" "dz") << "ó is in the code page, Ł and ź are not";
    EXPECT_EQ(Windows1252DaUtf8("日"), "?");
    EXPECT_EQ(Windows1252DaUtf8("a\xFF" "b"), "a?b") << "malformed UTF-8";
    EXPECT_EQ(Windows1252DaUtf8("a\xC3"), "a?") << "sequence cut at the end";
    EXPECT_EQ(Utf8DaWindows1252("\x81"), "\xEF\xBF\xBD") << "undefined byte";

    // With Interrogativo, č becomes "?" while € still maps to 0x80, because the high-zone table is
    // searched before the mode is consulted.
    EXPECT_EQ(Windows1252DaUtf8("Soči €", Mancanti::Interrogativo), "So?i \x80");
    EXPECT_EQ(Windows1252DaUtf8("Łódź", Mancanti::Interrogativo), "?\xF3" "d?");
}

TEST(Codifiche, Utf8EUtf16AndataERitorno)
{
    // The cases cover an empty text, a character that needs a surrogate pair, and U+FFFF and
    // U+10FFFF, the largest code points of three-byte and four-byte UTF-8.
    for (const std::u16string testo : {u"", u"Roma", u"Vallée \U0001F600", u"€ 日本", u"\uFFFF\U0010FFFF"}) {
        const std::string utf8 = Utf8DaUtf16(testo);
        EXPECT_EQ(Utf16DaUtf8(utf8), testo) << utf8;
    }
    // The UTF-8 bytes are checked as well, since a round trip alone cannot tell a consistent but
    // wrong encoding from the right one.
    EXPECT_EQ(Utf8DaUtf16(u"Vallée \U0001F600"), "Vallée \U0001F600");
}

// Each damaged sequence leaves exactly one U+FFFD and the text around it.
TEST(Codifiche, Utf8MalformatoDiventaUnCarattereDiSostituzionePerSequenza)
{
    struct Caso {
        const char *nome;
        std::string utf8;
        std::u16string atteso;
    };
    // In "\xE2\x82" "A", the 'A' breaks the sequence without being consumed, so it survives. The
    // overlong, surrogate and too-large cases consume all their bytes and still leave one mark:
    // "\xE0\x80\xAF" decodes to 0x2F, below the three-byte minimum 0x800.
    const Caso casi[] = {
        {"lead byte that starts nothing", "a\xFF" "b", u"a\uFFFDb"},
        {"lone continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"sequence cut at the end", "a\xC3", u"a\uFFFD"},
        {"sequence broken by ASCII, which is kept", "\xE2\x82" "A", u"\uFFFDA"},
        {"sequence broken by a new lead", "\xE2\xC3\xA8", u"\uFFFD\u00E8"},
        {"overlong form of NUL", "\xC0\x80", u"\uFFFD"},
        {"overlong form of '/'", "\xE0\x80\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(Utf16DaUtf8(c.utf8), c.atteso) << c.nome;
        EXPECT_FALSE(Utf8Valido(c.utf8)) << c.nome;
    }
    // The valid texts include U+FFFD written out, which Utf8Valido accepts by comparing the bytes
    // with EF BF BD, and F4 8F BF BF, the highest code point allowed.
    for (const char *valido : {"", "Cefal\xC3\xB9", "\xEF\xBF\xBD written out", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(Utf8Valido(valido)) << valido;
    // The single-byte side marks the same sequences, one "?" each.
    EXPECT_EQ(Windows1252DaUtf8("\xC0\x80" "a\xE2\x82" "b"), "?a?b");
}

TEST(Codifiche, SurrogatiSenzaCoppia)
{
    struct Caso {
        const char *nome;
        std::u16string utf16;
        std::optional<std::size_t> isolato;
        std::string utf8;
    };
    // The index SurrogatoIsolato reports matches where Utf8DaUtf16 writes its first U+FFFD. In the
    // wrong-order pair both units are unpaired, so the conversion gives two marks.
    const Caso casi[] = {
        {"paired", u"a\U0001F600", std::nullopt, "a\U0001F600"},
        {"low alone", {u'a', char16_t(0xDC00)}, 1, "a\uFFFD"},
        {"high at the end", {u'a', char16_t(0xD800)}, 1, "a\uFFFD"},
        {"high before a letter", {char16_t(0xD800), u'a'}, 0, "\uFFFDa"},
        {"pair in the wrong order", {char16_t(0xDC00), char16_t(0xD800)}, 0, "\uFFFD\uFFFD"},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(SurrogatoIsolato(c.utf16), c.isolato) << c.nome;
        EXPECT_EQ(Utf8DaUtf16(c.utf16), c.utf8) << c.nome;
    }
}

TEST(Codifiche, IlMaiuscoloToccaSoloLeLettereDaAAZ)
{
    // é (0xE9) is left as it is while the ASCII letters around it rise.
    EXPECT_EQ(MaiuscoleAscii("Valle d'Aosta/Vall\xE9" "e d'Aoste"), "VALLE D'AOSTA/VALL\xE9" "E D'AOSTE");
}

}  // namespace
}  // namespace zentavo::testo
