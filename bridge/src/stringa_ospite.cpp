/*
 * Builds a string in the library's shared layout, all in one buffer owned by the object. The
 * buffer holds a header (code page, element size, reference count, length), then the UTF-16 units,
 * then a zero unit. Puntatore gives the address just past the header, the point the library
 * receives.
 */
#include "zentavo/bridge/stringa_ospite.hpp"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "zentavo/testo/codifiche.hpp"

namespace zentavo::bridge {

namespace {
constexpr size_t kUnitaIntestazione = sizeof(ZentavoIntestazioneStringa) / sizeof(ZentavoCarattere);
// The caller holds one reference; the library never changes it.
constexpr int32_t kRiferimentiChiamante = 1;
}  // namespace

StringaOspite::StringaOspite(std::u16string_view testo)
{
    // Empty text allocates nothing, so Puntatore returns null for it.
    if (testo.empty()) return;
    if (testo.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("testo troppo lungo per una stringa condivisa");
    // The length field is an int32_t, hence the check above; resize fills with zeros, which
    // supplies the unit that ends the text.
    memoria_.resize(kUnitaIntestazione + testo.size() + 1, 0);
    const ZentavoIntestazioneStringa intestazione = {ZENTAVO_STRINGA_CODEPAGE, ZENTAVO_STRINGA_ELEMSIZE,
                                                     kRiferimentiChiamante, static_cast<int32_t>(testo.size())};
    std::memcpy(memoria_.data(), &intestazione, sizeof intestazione);
    std::copy(testo.begin(), testo.end(), memoria_.begin() + kUnitaIntestazione);
}

StringaOspite StringaOspite::DaUtf8(std::string_view testo)
{
    return StringaOspite(testo::Utf16DaUtf8(testo));
}

ZentavoStringa StringaOspite::Puntatore() const
{
    return memoria_.empty() ? nullptr : memoria_.data() + kUnitaIntestazione;
}

}  // namespace zentavo::bridge
