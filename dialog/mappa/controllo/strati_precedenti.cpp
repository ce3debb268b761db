/*
 * Decides whether the picture kept after the last render can be reused, shifted, for the next one.
 * Conserva records the picture together with its view, background and a snapshot of each layer's
 * drawing state. Spostamento tests a new request against that record and answers with the
 * whole-pixel shift only when every check passes.
 */
#include "controllo/strati_precedenti.hpp"

#include <cmath>

#include "controllo/impostazioni_mappa.hpp"

namespace zentavo::mappa {

namespace {

constexpr double kScartoScala = 1e-9;   // relative
constexpr double kScartoPixel = 1e-6;   // from a whole pixel

// Rounds to an int only an offset within a millionth of a whole pixel and within a million pixels,
// which keeps the cast in range. A NaN fails the negated comparison.
std::optional<int> PixelInteri(double pixel) {
    const double intero = std::round(pixel);
    if (!(std::abs(pixel - intero) <= kScartoPixel) || std::abs(intero) > 1e6) return std::nullopt;
    return static_cast<int>(intero);
}

}  // namespace

std::vector<StratiPrecedenti::StatoLayer> StratiPrecedenti::StatiDi(const ImpostazioniMappa &impostazioni) {
    std::vector<StatoLayer> stati;
    stati.reserve(impostazioni.layers.size());
    for (const LayerMappa &l : impostazioni.layers)
        stati.push_back({l.shapefile.get(), l.shapefile ? l.shapefile->Revisione() : 0, l.percorsi.get(), l.visibile,
                         l.stile, l.riempimentoForma, l.colorePuntoForma, l.bordiSecondoScala, l.bordiSostituti});
    return stati;
}

std::optional<QPoint> StratiPrecedenti::Spostamento(const ImpostazioniMappa &impostazioni) const {
    const VistaMappa &vista = impostazioni.vista;
    if (immagine_.isNull() || vista.Dimensione() != vista_.Dimensione() || impostazioni.sfondo != sfondo_) return {};
    const double scala = vista.Scala();
    if (!(std::abs(scala - vista_.Scala()) <= kScartoScala * scala)) return {};
    // The old picture's top-left corner in the new picture's pixels.
    const QPointF angolo = vista.ProjToPixel(vista_.PixelToProj(QPointF(0, 0)));
    const std::optional<int> dx = PixelInteri(angolo.x());
    const std::optional<int> dy = PixelInteri(angolo.y());
    // No shift means the view did not move, and the whole picture is drawn again.
    if (!dx || !dy || (*dx == 0 && *dy == 0)) return {};
    if (std::abs(*dx) >= vista.Dimensione().width() || std::abs(*dy) >= vista.Dimensione().height()) return {};
    // Checked last, as building the layer states copies every layer's style and per-shape colour
    // vectors.
    if (StatiDi(impostazioni) != layers_) return {};
    return QPoint(*dx, *dy);
}

void StratiPrecedenti::Conserva(const ImpostazioniMappa &impostazioni, const QImage &immagine) {
    immagine_ = immagine;
    vista_ = impostazioni.vista;
    sfondo_ = impostazioni.sfondo;
    layers_ = StatiDi(impostazioni);
}

}  // namespace zentavo::mappa
