/*
 * Shapes gather points into parts and widen their extents as each point arrives. The hit tests
 * count ray crossings over each ring and stop early when the point lies on an edge.
 */
#include "controllo/forma.hpp"

#include <algorithm>

namespace zentavo::mappa {

void Forma::InsertPoint(double x, double y) {
    // A point added before any NuovaParte opens the first part itself.
    if (parti_.empty()) parti_.emplace_back();
    parti_.back().emplace_back(x, y);
    estensione_.Includi(x, y);
}

void Forma::NuovaParte() { parti_.emplace_back(); }

int Forma::NumPoints() const {
    int totale = 0;
    for (const auto &parte : parti_) totale += static_cast<int>(parte.size());
    return totale;
}

namespace {

bool SulSegmento(const QPointF &a, const QPointF &b, double x, double y) {
    // A zero cross product means the point is collinear with the edge, and then the box check
    // decides. For a=(0,0), b=(2,2) and point (1,1), 2·1−2·1=0 and the point lies within the box,
    // so it is on the edge.
    const double prodotto = (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
    if (prodotto != 0) return false;
    return x >= std::min(a.x(), b.x()) && x <= std::max(a.x(), b.x()) &&
           y >= std::min(a.y(), b.y()) && y <= std::max(a.y(), b.y());
}

// Crossing number of a horizontal ray to the right of (x, y); sets sulBordo
// when the point lies on an edge or a vertex.
int Attraversamenti(const std::vector<QPointF> &anello, double x, double y, bool &sulBordo) {
    int conta = 0;
    const size_t n = anello.size();
    // j trails i, so the first edge runs from the last vertex to the first and the ring closes
    // even without a repeated vertex.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPointF &a = anello[i];
        const QPointF &b = anello[j];
        if (SulSegmento(a, b, x, y)) {
            sulBordo = true;
            return 0;
        }
        // Only edges with one end strictly above y and one not are tested, so a vertex on the ray
        // counts once. For a=(0,0), b=(2,2) and y=1, the crossing is at x=1.
        if ((a.y() > y) != (b.y() > y)) {
            const double xIncrocio = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (x < xIncrocio) ++conta;
        }
    }
    return conta;
}

}  // namespace

bool AnelloDentro(const std::vector<QPointF> &interno, const std::vector<QPointF> &esterno) {
    if (esterno.size() < 2) return false;
    for (const QPointF &p : interno) {
        bool sulBordo = false;
        const int conta = Attraversamenti(esterno, p.x(), p.y(), sulBordo);
        if (!sulBordo) return conta % 2 == 1;
    }
    return false;
}

bool PuntoInForma(const Forma &forma, double x, double y) {
    if (!forma.Extents().Contiene(x, y)) return false;
    switch (forma.ShapeType()) {
    case kFormaPunto:
    case kFormaMultiPunto:
        for (const auto &parte : forma.Parti())
            for (const auto &p : parte)
                if (p.x() == x && p.y() == y) return true;
        return false;
    case kFormaPoligono: {
        int conta = 0;
        for (const auto &anello : forma.Parti()) {
            if (anello.size() < 2) continue;
            bool sulBordo = false;
            conta += Attraversamenti(anello, x, y, sulBordo);
            if (sulBordo) return true;
        }
        // Even-odd over all rings: a point inside an outer ring and its hole gives 1+1=2, so it is
        // outside.
        return conta % 2 == 1;
    }
    default:
        return false;
    }
}

}  // namespace zentavo::mappa
