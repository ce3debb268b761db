/*
 * Keeps drawing layers of lines, circles, points and labels and paints them over the map. The Draw
 * calls append to the last layer, opening a map-coordinate layer if none exists. Disegna paints
 * the layers in the order they were opened. Within each layer it paints lines, then circles, then
 * points, then labels, converting map coordinates through the view.
 */
#include "controllo/disegni_mappa.hpp"

#include "controllo/testo_etichetta.hpp"

namespace zentavo::mappa {

int DisegniMappa::NewDrawing(int tipo) {
    Strato strato;
    // Any type other than kDisegnoSchermo becomes a map-coordinate layer.
    strato.tipo = tipo == kDisegnoSchermo ? kDisegnoSchermo : kDisegnoMappa;
    strati_.push_back(std::move(strato));
    return NumStrati() - 1;
}

DisegniMappa::Strato *DisegniMappa::UltimoStrato() {
    // Drawing before any NewDrawing implicitly opens a map-coordinate layer.
    if (strati_.empty()) NewDrawing(kDisegnoMappa);
    return &strati_.back();
}

void DisegniMappa::DrawLine(double x1, double y1, double x2, double y2, int spessore, ColoreWin colore) {
    UltimoStrato()->linee.push_back({x1, y1, x2, y2, spessore, colore});
}

void DisegniMappa::DrawCircle(double x, double y, double raggio, ColoreWin colore, bool pieno) {
    UltimoStrato()->cerchi.push_back({x, y, raggio, colore, pieno});
}

void DisegniMappa::DrawPoint(double x, double y, int dimensione, ColoreWin colore) {
    UltimoStrato()->punti.push_back({x, y, dimensione, colore});
}

void DisegniMappa::AddDrawingLabel(int strato, const QString &testo, ColoreWin colore, double x, double y,
                                   int giustificazione) {
    // Label calls name their layer explicitly, and an index out of range is ignored.
    if (strato < 0 || strato >= NumStrati()) return;
    strati_[strato].etichette.push_back({testo, colore, x, y, giustificazione});
}

void DisegniMappa::DrawingLabelsShadow(int strato, bool ombra) {
    if (strato < 0 || strato >= NumStrati()) return;
    strati_[strato].ombraEtichette = ombra;
}

void DisegniMappa::Disegna(QPainter &pittore, const VistaMappa &vista) const {
    // save and restore keep this pen, brush and antialiasing from leaking into what the caller
    // paints next.
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing, true);
    for (const auto &strato : strati_) {
        const bool inMappa = strato.tipo == kDisegnoMappa;
        auto pixel = [&](double x, double y) { return inMappa ? vista.ProjToPixel({x, y}) : QPointF(x, y); };
        // Radii of map layers scale with the view: a radius of 500 units at a Scala of 10 is drawn
        // 50 pixels wide.
        const double unita = inMappa ? 1 / vista.Scala() : 1.0;
        for (const auto &l : strato.linee) {
            pittore.setPen(QPen(QColoreDaWin(l.colore), l.spessore, Qt::SolidLine, Qt::RoundCap));
            pittore.drawLine(pixel(l.x1, l.y1), pixel(l.x2, l.y2));
        }
        for (const auto &c : strato.cerchi) {
            pittore.setPen(QPen(QColoreDaWin(c.colore), 1));
            pittore.setBrush(c.pieno ? QBrush(QColoreDaWin(c.colore)) : Qt::NoBrush);
            pittore.drawEllipse(pixel(c.x, c.y), c.raggio * unita, c.raggio * unita);
        }
        // Points have no outline, so their size is their exact diameter; a size of 6 is drawn with
        // a radius of 3.
        pittore.setPen(Qt::NoPen);
        for (const auto &p : strato.punti) {
            pittore.setBrush(QColoreDaWin(p.colore));
            pittore.drawEllipse(pixel(p.x, p.y), p.dimensione / 2.0, p.dimensione / 2.0);
        }
        for (const auto &e : strato.etichette) {
            const QString righe = TestoDaDisegnare(e.testo);
            const QPointF ancora = pixel(e.x, e.y);
            // The white shadow is painted first, one pixel down and right, so the coloured text
            // lies over it.
            if (strato.ombraEtichette) {
                pittore.setPen(Qt::white);
                DisegnaTestoEtichetta(pittore, righe, ancora + QPointF(1, 1), e.giustificazione);
            }
            pittore.setPen(QColoreDaWin(e.colore));
            DisegnaTestoEtichetta(pittore, righe, ancora, e.giustificazione);
        }
    }
    pittore.restore();
}

}  // namespace zentavo::mappa
