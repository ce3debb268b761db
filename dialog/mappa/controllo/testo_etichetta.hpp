// Placing a label's text at its anchor pixel with a horizontal justification,
// shared by map labels and drawing labels.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

namespace zentavo::mappa {

// Labels may use a carriage return as line break; Qt breaks lines on '\n'.
inline QString TestoDaDisegnare(const QString &testo) {
    QString righe = testo;
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    return righe;
}

// The box of the text, vertically centred on the anchor; justification
// 0 starts the text at the anchor, 1 centres it, 2 ends it there.
QRectF RiquadroEtichetta(const QFontMetricsF &metrica, const QString &righe, QPointF ancora, int giustificazione);

// Draws the text in its box and returns the box.
QRectF DisegnaTestoEtichetta(QPainter &pittore, const QString &righe, QPointF ancora, int giustificazione);

}  // namespace zentavo::mappa
