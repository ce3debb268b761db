/*
 * Keeps only the requested extents and the widget size, and derives the scale and the visible
 * extents from them on each call. Every zoom or pan builds new extents and passes them to
 * ImpostaEstensione, which pushes the previously visible view onto a bounded history.
 */
#include "controllo/vista_mappa.hpp"

#include <algorithm>

namespace zentavo::mappa {

namespace {

// Half side of the square shown around a single point: about 1 km.
constexpr double kMezzoLatoPunto = 0.005;
// Fraction of the extents' width and height added on each side by ZoomSuEstensione.
constexpr double kMargineZoom = 0.02;

}  // namespace

void VistaMappa::ImpostaDimensione(QSize dimensione) {
    // A floor of one pixel keeps Scala from dividing by zero.
    dimensione_ = QSize(std::max(1, dimensione.width()), std::max(1, dimensione.height()));
}

void VistaMappa::ImpostaEstensione(const Estensione &estensione) {
    if (!estensione.Valida()) return;
    Estensione nuova = estensione;
    // Only extents with neither width nor height are widened; a horizontal line keeps a scale set
    // by its width alone.
    if (nuova.Larghezza() <= 0 && nuova.Altezza() <= 0) {
        nuova = {nuova.xMin - kMezzoLatoPunto, nuova.yMin - kMezzoLatoPunto, nuova.xMax + kMezzoLatoPunto,
                 nuova.yMax + kMezzoLatoPunto};
    }
    // The visible extents go into the history, not the requested ones, so ZoomToPrev restores what
    // was shown. Past a hundred entries the oldest is dropped.
    storia_.push_back(EstensioneVisibile());
    if (static_cast<int>(storia_.size()) > kMassimoStoria) storia_.erase(storia_.begin());
    richiesta_ = nuova;
}

double VistaMappa::Scala() const {
    // Extents 10 wide and 5 high in a 200 by 200 widget give max(0.05, 0.025) = 0.05 units per
    // pixel, so the visible height widens to 10.
    return std::max(richiesta_.Larghezza() / dimensione_.width(), richiesta_.Altezza() / dimensione_.height());
}

Estensione VistaMappa::EstensioneVisibile() const {
    const double scala = Scala();
    const double mezzaL = scala * dimensione_.width() / 2;
    const double mezzaA = scala * dimensione_.height() / 2;
    return {richiesta_.CentroX() - mezzaL, richiesta_.CentroY() - mezzaA, richiesta_.CentroX() + mezzaL,
            richiesta_.CentroY() + mezzaA};
}

QPointF VistaMappa::PixelToProj(QPointF pixel) const {
    const Estensione visibile = EstensioneVisibile();
    const double scala = Scala();
    return {visibile.xMin + pixel.x() * scala, visibile.yMax - pixel.y() * scala};
}

QPointF VistaMappa::ProjToPixel(QPointF mappa) const {
    const Estensione visibile = EstensioneVisibile();
    const double scala = Scala();
    return {(mappa.x() - visibile.xMin) / scala, (visibile.yMax - mappa.y()) / scala};
}

QTransform VistaMappa::TrasformazioneVersoPixel() const {
    const Estensione visibile = EstensioneVisibile();
    const double scala = Scala();
    // Maps x to (x - xMin) / scala and y to (yMax - y) / scala, as ProjToPixel does, flipping y
    // because pixel rows grow downwards.
    return QTransform(1 / scala, 0, 0, -1 / scala, -visibile.xMin / scala, visibile.yMax / scala);
}

bool VistaMappa::ZoomToPrev() {
    if (storia_.empty()) return false;
    richiesta_ = storia_.back();
    storia_.pop_back();
    return true;
}

void VistaMappa::ZoomAttorno(QPointF fisso, double fattore) {
    const Estensione v = EstensioneVisibile();
    ImpostaEstensione({fisso.x() - (fisso.x() - v.xMin) * fattore, fisso.y() - (fisso.y() - v.yMin) * fattore,
                       fisso.x() + (v.xMax - fisso.x()) * fattore, fisso.y() + (v.yMax - fisso.y()) * fattore});
}

void VistaMappa::ZoomOut(double frazione) {
    const Estensione v = EstensioneVisibile();
    const double dx = v.Larghezza() * frazione / 2;
    const double dy = v.Altezza() * frazione / 2;
    ImpostaEstensione({v.xMin - dx, v.yMin - dy, v.xMax + dx, v.yMax + dy});
}

void VistaMappa::ZoomSuEstensione(const Estensione &estensione) {
    if (!estensione.Valida()) return;
    const double dx = estensione.Larghezza() * kMargineZoom;
    const double dy = estensione.Altezza() * kMargineZoom;
    ImpostaEstensione({estensione.xMin - dx, estensione.yMin - dy, estensione.xMax + dx, estensione.yMax + dy});
}

void VistaMappa::SpostaPixel(QPointF spostamento) {
    const Estensione v = EstensioneVisibile();
    const double dx = -spostamento.x() * Scala();
    const double dy = spostamento.y() * Scala();
    ImpostaEstensione({v.xMin + dx, v.yMin + dy, v.xMax + dx, v.yMax + dy});
}

}  // namespace zentavo::mappa
