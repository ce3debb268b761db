/*
 * Places a label's text, which may span several lines, in a box sized by font metrics and set
 * against the anchor according to justification. DisegnaTestoEtichetta measures with the painter's
 * current font, so the box it draws in matches the one it returns.
 */
#include "controllo/testo_etichetta.hpp"

namespace zentavo::mappa {

namespace {

Qt::Alignment AllineamentoDa(int giustificazione) {
    switch (giustificazione) {
    case 0: return Qt::AlignLeft;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}

}  // namespace

QRectF RiquadroEtichetta(const QFontMetricsF &metrica, const QString &righe, QPointF ancora, int giustificazione) {
    // An empty rectangle lets Qt size the box to the text; with two lines, the width is that of
    // the longer line.
    const QRectF misura = metrica.boundingRect(QRectF(), AllineamentoDa(giustificazione), righe);
    double sinistra = ancora.x() - misura.width() / 2;
    if (giustificazione == 0) sinistra = ancora.x();
    if (giustificazione == 2) sinistra = ancora.x() - misura.width();
    return {sinistra, ancora.y() - misura.height() / 2, misura.width(), misura.height()};
}

QRectF DisegnaTestoEtichetta(QPainter &pittore, const QString &righe, QPointF ancora, int giustificazione) {
    const QRectF riquadro = RiquadroEtichetta(QFontMetricsF(pittore.font()), righe, ancora, giustificazione);
    pittore.drawText(riquadro, AllineamentoDa(giustificazione) | Qt::AlignVCenter, righe);
    return riquadro;
}

}  // namespace zentavo::mappa
