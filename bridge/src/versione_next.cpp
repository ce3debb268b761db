/*
 * Accepts a version text only when it splits into exactly three integers that compare, from the
 * first number on, not below 2016.7.1. So 2017.1.0 passes and 2016.7.0 does not; blanks before a
 * part are allowed by LeggeIntero.
 */
#include "versione_next.hpp"

#include <array>
#include <optional>

#include "testo_numerico.hpp"

namespace zentavo::bridge {

namespace {

// The first version of the program that reads this bridge's exchange file.
constexpr std::array<int32_t, 3> kPrimaVersioneAmmessa = {2016, 7, 1};

std::optional<std::array<int32_t, 3>> TreNumeri(std::string_view testo)
{
    std::array<int32_t, 3> numeri{};
    for (size_t parte = 0; parte < numeri.size(); ++parte) {
        const size_t punto = testo.find('.');
        const bool ultima = parte + 1 == numeri.size();
        // Each of the first two parts needs a following '.', and the last must have none, so
        // "2016.7" and "2016.7.1.0" both fail.
        if (ultima != (punto == std::string_view::npos)) return std::nullopt;  // not exactly three parts
        const auto numero = LeggeIntero(testo.substr(0, punto));
        if (!numero) return std::nullopt;
        numeri[parte] = *numero;
        if (!ultima) testo.remove_prefix(punto + 1);
    }
    return numeri;
}

}  // namespace

bool VersioneNextAmmessa(std::string_view versione)
{
    const auto numeri = TreNumeri(versione);
    return numeri && *numeri >= kPrimaVersioneAmmessa;
}

}  // namespace zentavo::bridge
