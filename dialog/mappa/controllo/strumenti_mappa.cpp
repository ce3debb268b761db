/*
 * Implements the three pointer tools. Zoom-in and pan remember the press in inizio_ and the latest
 * pointer position in corrente_, and on release turn the gesture into one call on VistaMappa. A
 * release with no recorded press does nothing.
 */
#include "controllo/strumenti_mappa.hpp"

#include <QRect>
#include <cstdlib>

namespace zentavo::mappa {

namespace {

// A press and release closer than this many pixels is a click, not a box.
constexpr int kMinimoRiquadro = 4;

}  // namespace

void StrumentoZoomPiu::Premuto(QPoint punto) {
    inizio_ = punto;
    corrente_ = punto;
}

void StrumentoZoomPiu::Mosso(QPoint punto) { corrente_ = punto; }

bool StrumentoZoomPiu::Rilasciato(QPoint punto, VistaMappa &vista) {
    if (!inizio_) return false;
    const QPoint inizio = *inizio_;
    inizio_.reset();
    // Both sides must reach four pixels: a drag 10 pixels wide and 2 high counts as a click and
    // zooms in around the release point.
    if (std::abs(punto.x() - inizio.x()) >= kMinimoRiquadro && std::abs(punto.y() - inizio.y()) >= kMinimoRiquadro) {
        const QPointF a = vista.PixelToProj(inizio);
        const QPointF b = vista.PixelToProj(punto);
        Estensione riquadro;
        riquadro.Includi(a.x(), a.y());
        riquadro.Includi(b.x(), b.y());
        vista.ImpostaEstensione(riquadro);
    } else {
        // A factor of 0.5 halves the visible width and height and keeps the clicked map point
        // under the pointer.
        vista.ZoomAttorno(vista.PixelToProj(punto), 0.5);
    }
    return true;
}

void StrumentoZoomPiu::DisegnaSopra(QPainter &pittore) const {
    if (!inizio_) return;
    pittore.save();
    pittore.setPen(QPen(Qt::black, 1, Qt::DashLine));
    pittore.setBrush(QColor(255, 255, 255, 60));
    pittore.drawRect(QRect(*inizio_, corrente_).normalized());
    pittore.restore();
}

bool StrumentoZoomMeno::Rilasciato(QPoint punto, VistaMappa &vista) {
    vista.ZoomAttorno(vista.PixelToProj(punto), 2.0);
    return true;
}

void StrumentoPan::Premuto(QPoint punto) {
    inizio_ = punto;
    corrente_ = punto;
}

void StrumentoPan::Mosso(QPoint punto) { corrente_ = punto; }

bool StrumentoPan::Rilasciato(QPoint punto, VistaMappa &vista) {
    if (!inizio_) return false;
    const QPoint spostamento = punto - *inizio_;
    inizio_.reset();
    // A press and release on the same pixel is no pan, so the view and its history stay untouched.
    if (spostamento.isNull()) return false;
    vista.SpostaPixel(spostamento);
    return true;
}

QPointF StrumentoPan::Spostamento() const { return inizio_ ? QPointF(corrente_ - *inizio_) : QPointF(); }

}  // namespace zentavo::mappa
