// Notation: v the vertices of a part, tol² the squared tolerance; a span
// (i, j) is the run of vertices between v[i] and v[j], both kept.
//
// Departures from the published method: distances are measured to the
// segment rather than to its infinite line (a spike along the chord's
// extension would otherwise vanish), and the recursion is an explicit stack,
// so a long coastline cannot exhaust the call stack. Closed rings are cut at
// the vertex farthest from their first one and never thinned below a
// triangle.
#include "controllo/semplifica_contorni.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentavo::mappa {

namespace {

double DistanzaQuadDaSegmento(QPointF p, QPointF a, QPointF b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lunghezzaQuad = dx * dx + dy * dy;
    double t = lunghezzaQuad > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / lunghezzaQuad : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x();
    const double ey = a.y() + t * dy - p.y();
    return ex * ex + ey * ey;
}

struct Lontano {
    size_t indice = 0;
    double distanzaQuad = 0;  // 0 when the span holds no vertex
};

// The vertex strictly inside span (i, j) farthest from segment v[i] v[j];
// the first of equals.
Lontano PiuLontano(const std::vector<QPointF> &v, size_t i, size_t j) {
    Lontano migliore;
    for (size_t k = i + 1; k < j; ++k) {
        const double d = DistanzaQuadDaSegmento(v[k], v[i], v[j]);
        if (d > migliore.distanzaQuad) migliore = {k, d};
    }
    return migliore;
}

// Marks the vertices strictly inside span (i, j) that must stay.
void MarcaTratto(const std::vector<QPointF> &v, size_t i, size_t j, double tolleranzaQuad, std::vector<char> &tieni) {
    std::vector<std::pair<size_t, size_t>> pila{{i, j}};
    while (!pila.empty()) {
        const auto [da, a] = pila.back();
        pila.pop_back();
        if (a <= da + 1) continue;
        const Lontano l = PiuLontano(v, da, a);
        if (!(l.distanzaQuad > tolleranzaQuad)) continue;
        tieni[l.indice] = 1;
        pila.emplace_back(da, l.indice);
        pila.emplace_back(l.indice, a);
    }
}

// `anello` repeats its first vertex at the end.
void MarcaAnello(const std::vector<QPointF> &anello, double tolleranzaQuad, std::vector<char> &tieni) {
    const size_t chiusura = anello.size() - 1;
    size_t taglio = 0;
    double massima = 0;
    for (size_t k = 1; k < chiusura; ++k) {
        const QPointF d = anello[k] - anello[0];
        const double quad = d.x() * d.x() + d.y() * d.y();
        if (quad > massima) {
            massima = quad;
            taglio = k;
        }
    }
    if (taglio == 0) return;  // every vertex on the first one: nothing to draw
    tieni[taglio] = 1;
    MarcaTratto(anello, 0, taglio, tolleranzaQuad, tieni);
    MarcaTratto(anello, taglio, chiusura, tolleranzaQuad, tieni);
    if (std::count(tieni.begin(), tieni.end(), 1) > 3) return;
    // Thinner than the tolerance: a third vertex keeps it a ring.
    const Lontano prima = PiuLontano(anello, 0, taglio);
    const Lontano dopo = PiuLontano(anello, taglio, chiusura);
    const Lontano &terzo = dopo.distanzaQuad > prima.distanzaQuad ? dopo : prima;
    if (terzo.distanzaQuad > 0) tieni[terzo.indice] = 1;
}

}  // namespace

std::vector<size_t> IndiciSemplificati(const std::vector<QPointF> &parte, double tolleranza, bool chiusa) {
    std::vector<size_t> indici;
    if (!(std::isfinite(tolleranza) && tolleranza > 0) || parte.size() < 4) {
        for (size_t k = 0; k < parte.size(); ++k) indici.push_back(k);
        return indici;
    }
    const double tolleranzaQuad = tolleranza * tolleranza;
    const bool ripetuta = parte.front() == parte.back();
    std::vector<QPointF> anello;
    if (chiusa && !ripetuta) {
        anello = parte;
        anello.push_back(parte.front());
    }
    const std::vector<QPointF> &v = chiusa && !ripetuta ? anello : parte;

    std::vector<char> tieni(v.size(), 0);
    tieni.front() = tieni.back() = 1;
    if (chiusa)
        MarcaAnello(v, tolleranzaQuad, tieni);
    else
        MarcaTratto(v, 0, v.size() - 1, tolleranzaQuad, tieni);

    for (size_t k = 0; k < parte.size(); ++k)
        if (tieni[k]) indici.push_back(k);
    return indici;
}

std::vector<QPointF> SemplificaParte(const std::vector<QPointF> &parte, double tolleranza, bool chiusa) {
    std::vector<QPointF> tenuti;
    for (size_t k : IndiciSemplificati(parte, tolleranza, chiusa)) tenuti.push_back(parte[k]);
    return tenuti;
}

}  // namespace zentavo::mappa
