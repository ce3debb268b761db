// Conversions between the text encodings the bridge meets: UTF-8 inside the
// program, UTF-16 in the strings that cross the library boundary and in
// registry exports, Windows-1252 in the single-byte fields of the records.
#pragma once

#include <string>
#include <string_view>

namespace zentavo::ponte {

// Invalid sequences become U+FFFD, so a damaged text is visible, never cut.
std::u16string Utf8VersoUtf16(std::string_view testo);
std::string Utf16VersoUtf8(std::u16string_view testo);
std::string Windows1252VersoUtf8(std::string_view testo);

}  // namespace zentavo::ponte
