/*
 * Converts text between Windows-1252 bytes, UTF-8 and UTF-16 by decoding each input unit to a
 * char32_t and re-encoding it with AggiungeUtf8 or ByteWindows1252. Only the bytes 0x80..0x9F need
 * a table, because every other single byte equals its code point. Conversion to Windows-1252 loses
 * information, falling back to a base Latin letter or '?', while conversion from it gives a code
 * point for every byte. Short strings are a length byte followed by up to 255 bytes in a fixed
 * 256-byte block.
 */
#include "zentavo/archivio/testo_ansi.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {
namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where undefined); the
// other bytes map to the code point of the same value.
constexpr std::array<char32_t, 32> kZona80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Base letters of U+0100..U+017F (Latin Extended-A), for the letters of
// Central European names that Windows-1252 lacks ("Soči" → "Soci").
constexpr char kBaseEstesoA[] =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"  // U+0100..U+013F
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs"; // U+0140..U+017F
// There is one base letter for each code point of the 0x80-wide block, so indexing with c - 0x100
// stays inside the string.
static_assert(sizeof(kBaseEstesoA) - 1 == 0x80);

// Encodes c in one to four bytes chosen by its range; for example, U+20AC (€) is below 0x10000 and
// gives 0xE2 0x82 0xAC.
void AggiungeUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char ByteWindows1252(char32_t c)
{
    // Bytes 0x00..0x7F and 0xA0..0xFF of the code page equal their code point, so only 0x80..0x9F
    // needs the table search below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kZona80.size(); ++i)
        if (kZona80[i] == c && c != 0) return static_cast<char>(0x80 + i);
    // Latin Extended-A falls back to a base letter; for example, U+010D (č) is index 0x0D and
    // gives 'c'.
    if (c >= 0x100 && c < 0x180) return kBaseEstesoA[c - 0x100];
    return '?';
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input gives
// U+FFFD and advances one byte.
char32_t DecodificaUtf8(std::string_view s, std::size_t &i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The count of continuation bytes comes from the lead byte's high bits: 110xxxxx gives 1,
    // 1110xxxx gives 2 and 11110xxx gives 3. A continuation byte or 0xF8..0xFF in lead position
    // gives -1.
    int seguito = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    // This also rejects a sequence cut off by the end of input; for "a\xC3" at i = 1, size - i is
    // 1, which is not more than 1.
    if (seguito < 0 || s.size() - i <= static_cast<std::size_t>(seguito)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps only the lead byte's payload bits: 0x3F >> 1 = 0x1F for two-byte sequences, 0x0F for
    // three and 0x07 for four.
    char32_t c = seguito == 0 ? b0 : b0 & (0x3F >> seguito);
    for (int k = 1; k <= seguito; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the offending byte is decoded again as the start
            // of a new sequence.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += seguito + 1;
    return c;
}

}  // namespace

std::string Utf8DaWindows1252(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 4);
    for (const char ch : ansi) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t c = b;
        // Undefined slots hold 0 in the table and become U+FFFD.
        if (b >= 0x80 && b < 0xA0) c = kZona80[b - 0x80] ? kZona80[b - 0x80] : 0xFFFD;
        AggiungeUtf8(out, c);
    }
    return out;
}

std::string Windows1252DaUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) out += ByteWindows1252(DecodificaUtf8(utf8, i));
    return out;
}

std::string Utf8DaUtf16(const char16_t *testo, std::size_t lunghezza)
{
    std::string out;
    out.reserve(lunghezza);
    for (std::size_t i = 0; i < lunghezza; ++i) {
        char32_t c = testo[i];
        // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < lunghezza && testo[i + 1] >= 0xDC00 && testo[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (testo[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Testo UTF-16 non valido: surrogato isolato in posizione " +
                                                         std::to_string(i));
        }
        AggiungeUtf8(out, c);
    }
    return out;
}

std::string MaiuscoleAscii(std::string_view testo)
{
    std::string out(testo);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return out;
}

void ImpostaStringaCorta(uint8_t (&blocco)[256], std::string_view ansi)
{
    // Longer input is cut at 255 bytes so its length fits the first byte; the block past n keeps
    // whatever it held before.
    const std::size_t n = std::min(ansi.size(), kLunghezzaMaxStringaCorta);
    blocco[0] = static_cast<uint8_t>(n);
    std::memcpy(blocco + 1, ansi.data(), n);
}

std::string LeggeStringaCorta(const uint8_t (&blocco)[256])
{
    // Reads exactly blocco[0] bytes, so bytes left over from an earlier, longer string are
    // ignored.
    return std::string(reinterpret_cast<const char *>(blocco + 1), blocco[0]);
}

}  // namespace zentavo
