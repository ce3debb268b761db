/*
 * Reads and writes a length byte followed by characters in a fixed field, and both sides clamp the
 * length to the same room.
 */
#include "zentavo/testo/stringa_corta.hpp"

#include <algorithm>
#include <cstddef>

namespace zentavo::testo {

namespace {

// The length byte caps the room at 255 whatever the field's size.
std::size_t Spazio(std::size_t dimensioneCampo)
{
    // A 21-byte field holds 20 characters, while a 300-byte field still holds only 255.
    return dimensioneCampo == 0 ? 0 : std::min<std::size_t>(dimensioneCampo - 1, 255);
}

}  // namespace

void ImpostaStringaCorta(std::span<uint8_t> campo, std::string_view testo)
{
    // A field with no bytes has nowhere to put the length, so nothing is written.
    if (campo.empty()) return;
    const std::size_t lunghezza = std::min(testo.size(), Spazio(campo.size()));
    campo[0] = static_cast<uint8_t>(lunghezza);
    // Writing starts past the length byte; because lunghezza is at most size-1, the copy ends
    // inside the field.
    std::copy_n(reinterpret_cast<const uint8_t *>(testo.data()), lunghezza, campo.begin() + 1);
}

std::string LeggeStringaCorta(std::span<const uint8_t> campo)
{
    if (campo.empty()) return {};
    const std::size_t lunghezza = std::min<std::size_t>(campo[0], Spazio(campo.size()));
    return std::string(reinterpret_cast<const char *>(campo.data() + 1), lunghezza);
}

}  // namespace zentavo::testo
