/*
 * Builds each point symbol as a closed path centred on the origin, so drawing it at a point means
 * moving it to that point's pixel first. Every vertex lies at most half the size from the centre
 * along each axis.
 */
#include "controllo/simboli_punto.hpp"

#include <QPolygonF>

#include "controllo/layer_mappa.hpp"

namespace zentavo::mappa {

QPainterPath SimboloPunto(int tipoPunto, double dimensione) {
    const double m = dimensione / 2;
    QPainterPath percorso;
    switch (tipoPunto) {
    case kPuntoCerchio:
        percorso.addEllipse(QPointF(0, 0), m, m);
        break;
    case kPuntoRombo:
        percorso.addPolygon(QPolygonF({{0, -m}, {m, 0}, {0, m}, {-m, 0}}));
        break;
    case kPuntoTriangoloSu:  // pixel y grows downwards
        percorso.addPolygon(QPolygonF({{0, -m}, {m, m}, {-m, m}}));
        break;
    case kPuntoTriangoloGiu:
        percorso.addPolygon(QPolygonF({{-m, -m}, {m, -m}, {0, m}}));
        break;
    case kPuntoTriangoloSinistra:
        percorso.addPolygon(QPolygonF({{-m, 0}, {m, -m}, {m, m}}));
        break;
    case kPuntoTriangoloDestra:
        percorso.addPolygon(QPolygonF({{m, 0}, {-m, m}, {-m, -m}}));
        break;
    default:
        // The default square spans the full size from -m to m: a size of 10 runs from -5 to 5 on
        // both axes.
        percorso.addRect(-m, -m, dimensione, dimensione);
        break;
    }
    percorso.closeSubpath();
    return percorso;
}

}  // namespace zentavo::mappa
