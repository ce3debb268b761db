// One shape of a shapefile: its type (the ESRI shape type code) and its parts
// (rings of a polygon, paths of a line, or the points of a point shape), in map
// coordinates.
#pragma once

#include <QPointF>
#include <vector>

#include "controllo/estensione.hpp"

namespace zentavo::mappa {

// ESRI shape type codes (Z and M variants are read as their plain type).
enum TipoForma : int {
    kFormaNulla = 0,
    kFormaPunto = 1,
    kFormaLinea = 3,
    kFormaPoligono = 5,
    kFormaMultiPunto = 8,
};

class Forma {
public:
    explicit Forma(int tipo = kFormaNulla) : tipo_(tipo) {}

    int ShapeType() const { return tipo_; }
    // Appends a point to the last part, opening the first part when needed.
    void InsertPoint(double x, double y);
    // Opens a new part (a ring of a polygon, a path of a line).
    void NuovaParte();

    const std::vector<std::vector<QPointF>> &Parti() const { return parti_; }
    int NumPoints() const;
    const Estensione &Extents() const { return estensione_; }

private:
    int tipo_;
    std::vector<std::vector<QPointF>> parti_;
    Estensione estensione_;
};

// Point-in-shape test of the map control. Polygons use the even-odd rule over
// all their rings, so holes (enclaves) are outside and every part of a
// multi-part polygon is inside. A point on a ring's edge or vertex counts as
// inside: a click on a shared border then picks the first unit in shape order
// instead of none. Point shapes contain only their own points; lines contain
// nothing.
bool PuntoInForma(const Forma &forma, double x, double y);

// Whether ring `interno` lies inside ring `esterno` (an island in a lake, a
// hole in its outer ring), judged by its first vertex not on `esterno`'s
// edges, so that rings touching at a vertex are told apart; false when every
// vertex is on them.
bool AnelloDentro(const std::vector<QPointF> &interno, const std::vector<QPointF> &esterno);

}  // namespace zentavo::mappa
