// Length-prefixed single-byte strings, as the records store names: one length
// byte, then the characters. The room of a field is its size less the length
// byte (at most 255).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentavo::testo {

// Writes the length and the characters, cut to the field's room. The bytes
// after the text are left as they were: readers use only the first `length`.
void ImpostaStringaCorta(std::span<uint8_t> campo, std::string_view testo);

// The characters of the field. A length byte beyond the room (a damaged
// record) reads as the room, so nothing past the field is ever read.
std::string LeggeStringaCorta(std::span<const uint8_t> campo);

}  // namespace zentavo::testo
