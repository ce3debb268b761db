#include "sito/dati_sito.hpp"

#include <cmath>

#include "zentavo/engine/limiti.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::mappa {

AltitudineSito AltitudinePerSito(const AltitudineSito &attuale, PuntoWgs84 nuovo,
                                 std::optional<float> delComune, bool sceltoComune) {
    const auto comune = [&]() -> AltitudineSito {
        if (delComune && !std::isnan(*delComune)) return {delComune, FonteAltitudine::Comune, nuovo};
        return {std::nullopt, FonteAltitudine::Nessuna, nuovo};
    };
    // A municipality chosen in the list gives its altitude, "n.d." included.
    if (sceltoComune && delComune) return comune();
    const bool vale = attuale.fonte != FonteAltitudine::Nessuna && (!attuale.sito || *attuale.sito == nuovo);
    if (!vale) return comune();
    AltitudineSito tenuta = attuale;
    tenuta.sito = nuovo;
    return tenuta;
}

std::optional<double> DatiSito::VR() const {
    if (opera.VN < engine::kVNMin || opera.VN > engine::kVNMax || opera.CU < engine::kCUMin ||
        opera.CU > engine::kCUMax)
        return std::nullopt;
    return static_cast<double>(opera.VN) * engine::CoefficienteUso(static_cast<uint8_t>(opera.CU));
}

void ImpostaPosizione(DatiSito &sito, PuntoWgs84 p) {
    sito.wgs84 = p;
    sito.ed50 = engine::ConvCoordWGS84toED50(static_cast<float>(p.lon), static_cast<float>(p.lat));
}

}  // namespace zentavo::mappa
