// Text conversions at the edges of the stores: the single-byte Windows-1252
// strings of records and files, the UTF-8 of the rest of the program, and the
// UTF-16 of the shared string form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentavo {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Utf8DaWindows1252(std::string_view ansi);

// UTF-8 to Windows-1252. A letter the code page lacks becomes its base letter
// when it is a Latin letter with a diacritic ("č" → "c"), otherwise "?".
// Malformed UTF-8 bytes become "?" as well.
std::string Windows1252DaUtf8(std::string_view utf8);

// UTF-16 to UTF-8; throws ErroreZentavo(ZENTAVO_ERR_FORMATO) on an unpaired
// surrogate.
std::string Utf8DaUtf16(const char16_t *testo, std::size_t lunghezza);

// Letters a..z to A..Z, every other byte unchanged: the comparison rule of the
// administrative lists, which leaves accented letters as they are.
std::string MaiuscoleAscii(std::string_view testo);

// Short strings: a length byte (0..255) and that many bytes.
inline constexpr std::size_t kLunghezzaMaxStringaCorta = 255;
void ImpostaStringaCorta(uint8_t (&blocco)[256], std::string_view ansi);  // cuts at 255 bytes
std::string LeggeStringaCorta(const uint8_t (&blocco)[256]);

}  // namespace zentavo
