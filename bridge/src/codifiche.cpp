/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 by turning each input into code points and
 * writing them out again in the target form. DecodificaUtf8 reads UTF-8 and AggiungeUtf8 writes
 * it, so all three public conversions share one rule for what a valid code point is. Every
 * malformed, lone-surrogate or unmapped input yields U+FFFD in its place, and no state is kept
 * between calls.
 */
#include "codifiche.hpp"

#include <array>
#include <cstdint>

namespace zentavo::ponte {

namespace {

constexpr char32_t kSostituto = 0xFFFD;

// Writes c as 1 to 4 UTF-8 bytes, chosen by its range; every caller here passes at most 0x10FFFF.
// Example: U+00E8 gives 0xC0|3 = 0xC3, then 0x80|0x28 = 0xA8.
void AggiungeUtf8(std::string &uscita, char32_t c)
{
    if (c < 0x80) {
        uscita += static_cast<char>(c);
    } else if (c < 0x800) {
        uscita += static_cast<char>(0xC0 | (c >> 6));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uscita += static_cast<char>(0xE0 | (c >> 12));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uscita += static_cast<char>(0xF0 | (c >> 18));
        uscita += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uscita += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uscita += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at `i`, advancing it; kSostituto for a bad sequence.
char32_t DecodificaUtf8(std::string_view testo, size_t &i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(testo[k]); };
    const uint8_t primo = byte(i++);
    if (primo < 0x80) return primo;
    // The lead byte sets how many continuation bytes follow and the smallest code point that
    // length may encode; a stray continuation byte or a lead of 0xF8 or above gives U+FFFD with
    // only that one byte consumed.
    int seguito = 0;
    char32_t c = 0;
    char32_t minimo = 0;
    if ((primo & 0xE0) == 0xC0) { seguito = 1; c = primo & 0x1F; minimo = 0x80; }
    else if ((primo & 0xF0) == 0xE0) { seguito = 2; c = primo & 0x0F; minimo = 0x800; }
    else if ((primo & 0xF8) == 0xF0) { seguito = 3; c = primo & 0x07; minimo = 0x10000; }
    else return kSostituto;
    for (int k = 0; k < seguito; ++k) {
        // A missing or wrong continuation byte is not consumed, so the next call decodes it afresh
        // as a lead byte.
        if (i >= testo.size() || (byte(i) & 0xC0) != 0x80) return kSostituto;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    // Rejects overlong forms (below minimo, such as C0 80 for NUL), values past 0x10FFFF and the
    // surrogate range.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kSostituto;
    return c;
}

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the code page
// leaves the byte undefined); the other bytes are their own code points.
constexpr std::array<char16_t, 32> kWindows1252Alto = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

}  // namespace

std::u16string Utf8VersoUtf16(std::string_view testo)
{
    std::u16string uscita;
    uscita.reserve(testo.size());
    for (size_t i = 0; i < testo.size();) {
        const char32_t c = DecodificaUtf8(testo, i);
        // A code point above the BMP becomes a surrogate pair: for 0x10000 both offsets are 0,
        // giving D800 DC00.
        if (c >= 0x10000) {
            uscita += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            uscita += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            uscita += static_cast<char16_t>(c);
        }
    }
    return uscita;
}

std::string Utf16VersoUtf8(std::u16string_view testo)
{
    std::string uscita;
    uscita.reserve(testo.size());
    for (size_t i = 0; i < testo.size(); ++i) {
        char32_t c = testo[i];
        // A high surrogate is joined only with a directly following low one; any other surrogate
        // unit becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < testo.size() && testo[i + 1] >= 0xDC00 && testo[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (testo[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kSostituto;
        }
        AggiungeUtf8(uscita, c);
    }
    return uscita;
}

std::string Windows1252VersoUtf8(std::string_view testo)
{
    std::string uscita;
    uscita.reserve(testo.size());
    for (const char carattere : testo) {
        const auto byte = static_cast<uint8_t>(carattere);
        char32_t c = byte;
        // Only bytes 0x80..0x9F differ from their own code point; a table entry of 0 becomes
        // U+FFFD.
        if (byte >= 0x80 && byte <= 0x9F) c = kWindows1252Alto[byte - 0x80] ? kWindows1252Alto[byte - 0x80] : kSostituto;
        AggiungeUtf8(uscita, c);
    }
    return uscita;
}

}  // namespace zentavo::ponte
