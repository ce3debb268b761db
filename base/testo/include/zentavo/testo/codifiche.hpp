// Conversions between the text encodings the program meets: UTF-8 inside,
// UTF-16 in the strings that cross the library boundary and in registry
// exports, Windows-1252 in the single-byte fields of records and files.
//
// Malformed UTF-8 (a bad lead byte, a missing continuation byte, an overlong
// form, an encoded surrogate or a code point beyond U+10FFFF) reads as one
// U+FFFD per bad sequence, so a damaged text stays visible instead of being
// cut. A byte that breaks a sequence is not consumed: it starts the next one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentavo::testo {

std::u16string Utf16DaUtf8(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string Utf8DaUtf16(std::u16string_view utf16);

// The index of the first unpaired surrogate, if any: callers that must refuse
// such a text (a folder name, say) check this before converting.
std::optional<std::size_t> SurrogatoIsolato(std::u16string_view utf16);

// Whether `testo` is well-formed UTF-8 throughout (U+FFFD written out is).
bool Utf8Valido(std::string_view testo);

// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become U+FFFD.
std::string Utf8DaWindows1252(std::string_view ansi);

// What becomes of a character Windows-1252 lacks.
enum class Mancanti {
    // Always "?".
    Interrogativo,
    // The base letter for a Latin letter with a diacritic in U+0100..U+017F
    // ("Soči" → "Soci", so Central European place names stay readable and
    // searchable), otherwise "?".
    LetteraBase,
};

// Each malformed UTF-8 sequence becomes "?".
std::string Windows1252DaUtf8(std::string_view utf8, Mancanti mancanti = Mancanti::LetteraBase);

// Letters a..z to A..Z, every other byte unchanged: the comparison rule of the
// administrative lists, which leaves accented letters as they are.
std::string MaiuscoleAscii(std::string_view testo);

}  // namespace zentavo::testo
