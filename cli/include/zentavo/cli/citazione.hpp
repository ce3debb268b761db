// Text from the user's files quoted inside a message. A message is one line
// that a terminal, a CSV cell and a JSON string all take: whatever the input
// held (a megabyte of header, control bytes, bytes that are not UTF-8), the
// quotation stays short, printable and valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentavo::cli {

// Bytes of the quoted text kept in a message; the rest is counted.
inline constexpr std::size_t kCitazioneMassima = 80;

// `testo` with control bytes and bytes that are not part of a well-formed
// UTF-8 character written as \xNN, cut after about `massimo` bytes with "…"
// and the full size in bytes: "nome… (1048576 byte)".
std::string TestoSicuro(std::string_view testo, std::size_t massimo = kCitazioneMassima);

// The same in double quotes: control bytes and bytes that are not part of a
// well-formed UTF-8 character written as \xNN, cut after about `massimo`
// bytes with "…" and the full size in bytes after the closing quote.
std::string Citazione(std::string_view testo, std::size_t massimo = kCitazioneMassima);

}  // namespace zentavo::cli
