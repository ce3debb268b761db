/*
 * Works out the site values the dialog derives: which altitude the site keeps after a move, the
 * words naming its source, the reference life VR as formed and as the calculation takes it, and
 * the ED50 point after a WGS84 move. VR and VRNelCalcolo share one range check, so both give none
 * for the same work data.
 */
#include "sito/dati_sito.hpp"

#include <cmath>

#include "zentavo/engine/limiti.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::mappa {

AltitudineSito AltitudinePerSito(const AltitudineSito &attuale, PuntoWgs84 nuovo,
                                 std::optional<float> delComune, bool sceltoComune) {
    // Either way the result is tied to `nuovo`; a NaN from the table falls to no altitude with
    // source Nessuna.
    const auto comune = [&]() -> AltitudineSito {
        if (delComune && !std::isnan(*delComune)) return {delComune, FonteAltitudine::Comune, nuovo};
        return {std::nullopt, FonteAltitudine::Nessuna, nuovo};
    };
    // A municipality chosen in the list gives its altitude, "n.d." included.
    if (sceltoComune && delComune) return comune();
    // Points are compared exactly, so an altitude from (12.5, 42.1) is dropped once the site is at
    // (12.6, 42.1); an altitude with no point yet (typed before the move) survives.
    const bool vale = attuale.fonte != FonteAltitudine::Nessuna && (!attuale.sito || *attuale.sito == nuovo);
    if (!vale) return comune();
    AltitudineSito tenuta = attuale;
    // Binds an altitude typed for no site to this one, so the next move drops it.
    tenuta.sito = nuovo;
    return tenuta;
}

QString TestoFonteAltitudine(FonteAltitudine fonte) {
    switch (fonte) {
    case FonteAltitudine::Digitata: return QStringLiteral("indicata dall'utente");
    case FonteAltitudine::Comune: return QStringLiteral("del comune, dalla banca dati dei comuni");
    case FonteAltitudine::Servizio: return QStringLiteral("dal servizio di quota della mappa on-line");
    case FonteAltitudine::Nessuna: break;
    }
    // Nessuna, and any value outside the enum, give the empty string.
    return {};
}

namespace {

bool OperaValida(DatiOpera opera) {
    return opera.VN >= engine::kVNMin && opera.VN <= engine::kVNMax && opera.CU >= engine::kCUMin &&
           opera.CU <= engine::kCUMax;
}

}  // namespace

std::optional<float> DatiSito::VR() const {
    if (!OperaValida(opera)) return std::nullopt;
    // Formed in the engine's extended type and rounded to float once, so it matches the engine's
    // own product.
    return engine::round_to_f32(static_cast<engine::Esteso>(opera.VN) *
                                engine::CoefficienteUso(static_cast<uint8_t>(opera.CU)));
}

std::optional<float> DatiSito::VRNelCalcolo() const {
    if (!OperaValida(opera)) return std::nullopt;
    return engine::PeriodoRiferimento(normativa, opera.VN, static_cast<uint8_t>(opera.CU));
}

void ImpostaPosizione(DatiSito &sito, PuntoWgs84 p) {
    sito.wgs84 = p;
    // The degrees are narrowed to float before conversion, so ed50 carries single precision only.
    sito.ed50 = engine::ConvCoordWGS84toED50(static_cast<float>(p.lon), static_cast<float>(p.lat));
}

}  // namespace zentavo::mappa
