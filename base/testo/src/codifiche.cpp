// Notation: a code point is a char32_t; "unit" is one UTF-16 char16_t; the
// high zone of Windows-1252 is bytes 0x80..0x9F, the only ones whose code
// point differs from the byte value.
//
// Deliberate departure from the Unicode replacement practice: a malformed
// UTF-8 sequence gives one U+FFFD however many of its bytes were consumed
// (the standard asks for one per maximal subpart, which differs for overlong
// forms, encoded surrogates and code points beyond U+10FFFF). One mark per
// damaged character is enough for a name to show it was damaged.
#include "zentavo/testo/codifiche.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zentavo::testo {

namespace {

constexpr char32_t kSostituto = 0xFFFD;

// Code points of bytes 0x80..0x9F (0 where the code page leaves the byte
// undefined).
constexpr std::array<char32_t, 32> kZonaAlta = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Base letters of U+0100..U+017F (Latin Extended-A).
constexpr char kBaseEstesoA[] =
    "AaAaAaCcCcCcCcDd" "DdEeEeEeEeEeGgGg" "GgGgHhHhIiIiIiIi" "IiIiJjKkkLlLlLlL"  // U+0100..U+013F
    "lLlNnNnNnnNnOoOo" "OoOoRrRrRrSsSsSs" "SsTtTtTtUuUuUuUu" "UuUuWwYyYZzZzZzs"; // U+0140..U+017F
static_assert(sizeof(kBaseEstesoA) - 1 == 0x80);

bool Alto(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Basso(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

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

// Decodes one code point at `i`, advancing past the bytes it used.
char32_t DecodificaUtf8(std::string_view testo, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(testo[k]); };
    const uint8_t primo = byte(i++);
    if (primo < 0x80) return primo;
    int seguito = 0;
    char32_t c = 0;
    char32_t minimo = 0;
    if ((primo & 0xE0) == 0xC0) { seguito = 1; c = primo & 0x1F; minimo = 0x80; }
    else if ((primo & 0xF0) == 0xE0) { seguito = 2; c = primo & 0x0F; minimo = 0x800; }
    else if ((primo & 0xF8) == 0xF0) { seguito = 3; c = primo & 0x07; minimo = 0x10000; }
    else return kSostituto;
    for (int k = 0; k < seguito; ++k) {
        if (i >= testo.size() || (byte(i) & 0xC0) != 0x80) return kSostituto;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kSostituto;
    return c;
}

}  // namespace

bool Utf8Valido(std::string_view testo)
{
    for (std::size_t i = 0; i < testo.size();) {
        const std::size_t inizio = i;
        if (DecodificaUtf8(testo, i) == kSostituto && testo.substr(inizio, i - inizio) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

namespace {

char ByteWindows1252(char32_t c, Mancanti mancanti)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    if (c != 0) {
        const auto trovato = std::find(kZonaAlta.begin(), kZonaAlta.end(), c);
        if (trovato != kZonaAlta.end()) return static_cast<char>(0x80 + (trovato - kZonaAlta.begin()));
    }
    if (mancanti == Mancanti::LetteraBase && c >= 0x100 && c < 0x180) return kBaseEstesoA[c - 0x100];
    return '?';
}

}  // namespace

std::u16string Utf16DaUtf8(std::string_view utf8)
{
    std::u16string uscita;
    uscita.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodificaUtf8(utf8, i);
        if (c >= 0x10000) {
            uscita += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            uscita += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            uscita += static_cast<char16_t>(c);
        }
    }
    return uscita;
}

std::string Utf8DaUtf16(std::u16string_view utf16)
{
    std::string uscita;
    uscita.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (Alto(c) && i + 1 < utf16.size() && Basso(utf16[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (Alto(c) || Basso(c)) {
            c = kSostituto;
        }
        AggiungeUtf8(uscita, c);
    }
    return uscita;
}

std::optional<std::size_t> SurrogatoIsolato(std::u16string_view utf16)
{
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (Alto(utf16[i]) && i + 1 < utf16.size() && Basso(utf16[i + 1])) {
            ++i;
        } else if (Alto(utf16[i]) || Basso(utf16[i])) {
            return i;
        }
    }
    return std::nullopt;
}

std::string Utf8DaWindows1252(std::string_view ansi)
{
    std::string uscita;
    uscita.reserve(ansi.size() + ansi.size() / 4);
    for (const char carattere : ansi) {
        const auto byte = static_cast<uint8_t>(carattere);
        char32_t c = byte;
        if (byte >= 0x80 && byte <= 0x9F) c = kZonaAlta[byte - 0x80] ? kZonaAlta[byte - 0x80] : kSostituto;
        AggiungeUtf8(uscita, c);
    }
    return uscita;
}

std::string Windows1252DaUtf8(std::string_view utf8, Mancanti mancanti)
{
    std::string uscita;
    uscita.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) uscita += ByteWindows1252(DecodificaUtf8(utf8, i), mancanti);
    return uscita;
}

std::string MaiuscoleAscii(std::string_view testo)
{
    std::string uscita(testo);
    std::transform(uscita.begin(), uscita.end(), uscita.begin(),
                   [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
    return uscita;
}

}  // namespace zentavo::testo
