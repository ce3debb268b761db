// Index for the nearest-point queries of the mesh search: a uniform grid of
// cells for targets among the points, a tree of boxes for the others.
//
// Notation: (tx, ty) the target; best the smallest distance measured so far.
//
// Cells. s the cell side, (cx, cy) the target's cell; ring r is the set of
// cells at Chebyshev distance r from (cx, cy). Rings are visited outwards
// until no unvisited cell can hold a point at or below best: after rings
// 0..r every unvisited point lies outside the square of cells cx−r..cx+r,
// cy−r..cy+r, so its true distance is at least b, the target's distance from
// that square's border, and the visit stops when b − margin > best. A target
// among the points stops after a ring or two; one whose rings would cross
// empty cells (at sea, outside the grid) goes to the tree instead, with the
// best point found so far.
//
// Tree. The finite points are split at the median of their box's longer
// side, recursively, down to kPuntiFoglia points a leaf; every node keeps the
// tightest box around its points (their own float coordinates). A query goes
// down nearer half first and leaves out a node whose gap (the target's
// distance from its box) exceeds the reach best + margin. Targets far from
// the grid cost about as much as those among the points: few boxes face them.
//
// Why both are exact: the margin is kMargine (1 mm) + best × kMargineRelativo.
// A computed distance differs from the true one by a few units in the last
// place of a double (under 1e-12 km for coordinates of a few thousand km, and
// in proportion for targets far away, which kMargineRelativo covers); a
// point's cell comes from its coordinates with a double division whose error
// is of the same order, and the gaps and borders are computed in extended
// precision. No point that could reach or tie the best distance is ever left
// out, so the lowest index among equal distances is found as by the scan,
// whatever the order of the visit.
#include "zentavo/engine/indice_maglia.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

namespace {

// The grid's points are about 5.5 km apart: with 6 km cells the nearest
// point is nearly always found within the first ring and the visit stops.
constexpr double kLatoMinimo = 6.0;
// Bounds on the table's size for grids of odd shape or extent (fixtures with
// a far-away filler point, damaged coordinates).
constexpr double kCelleMassime = 65536.0;
constexpr double kCelleSuUnLatoMassime = 1024.0;
// Rings visited before a target goes to the tree: among the points the
// visit stops after ring 1 nearly always.
constexpr int kAnelliMassimi = 3;
// Points a leaf of the tree holds at most: a few distances cost less than
// another level.
constexpr int kPuntiFoglia = 8;
constexpr Esteso kMargine = 1e-6L;  // km
// Far from the grid a distance's own rounding (a double, about 1e-16 of it)
// outgrows kMargine: the reach grows with the distance.
constexpr Esteso kMargineRelativo = 1e-12L;

// best + the margin (km).
Esteso Portata(double minimo) { return minimo + kMargine + minimo * kMargineRelativo; }

// Gap (km) between coordinate t and the interval [minimo, massimo].
Esteso Scarto(float t, float minimo, float massimo)
{
    if (t < minimo) return static_cast<Esteso>(minimo) - t;
    if (t > massimo) return static_cast<Esteso>(t) - massimo;
    return 0;
}

bool Finito(const float xy[2]) { return std::isfinite(xy[0]) && std::isfinite(xy[1]); }

}  // namespace

double DistanzaPiana(const BloccoGeoDati &blocco0, int punto, float tx, float ty)
{
    const Esteso dx = static_cast<Esteso>(blocco0.XY[punto][0]) - tx;
    const Esteso dy = static_cast<Esteso>(blocco0.XY[punto][1]) - ty;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

int PuntoPiuVicinoScansione(const BloccoGeoDati &blocco0, float tx, float ty)
{
    int scelto = 0;
    double minimo = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kPuntiGriglia; ++i) {
        const double d = DistanzaPiana(blocco0, i, tx, ty);
        if (d < minimo) {
            minimo = d;
            scelto = i;
        }
    }
    return scelto;
}

bool IndiceMaglia::CostruitoDa(const BloccoGeoDati &blocco0) const
{
    return !coordinate_.empty() && std::memcmp(coordinate_.data(), blocco0.XY, sizeof blocco0.XY) == 0;
}

bool IndiceMaglia::Aggiorna(const BloccoGeoDati &blocco0)
{
    if (CostruitoDa(blocco0)) return false;
    Costruisce(blocco0);
    return true;
}

int IndiceMaglia::CellaX(double x) const
{
    return std::clamp(static_cast<int>(std::floor((x - x0_) / lato_)), 0, nx_ - 1);
}

int IndiceMaglia::CellaY(double y) const
{
    return std::clamp(static_cast<int>(std::floor((y - y0_) / lato_)), 0, ny_ - 1);
}

void IndiceMaglia::Costruisce(const BloccoGeoDati &blocco0)
{
    coordinate_.assign(&blocco0.XY[0][0], &blocco0.XY[0][0] + 2 * kPuntiGriglia);
    punti_.clear();
    puntiAlbero_.clear();
    nodi_.clear();
    inizio_.clear();
    nx_ = ny_ = 0;

    // Points with a coordinate that is not finite are never the nearest
    // (their distance is NaN or infinite), so they are left out.
    double xMin = std::numeric_limits<double>::infinity(), yMin = xMin, xMax = -xMin, yMax = -xMin;
    for (int i = 0; i < kPuntiGriglia; ++i) {
        if (!Finito(blocco0.XY[i])) continue;
        xMin = std::min<double>(xMin, blocco0.XY[i][0]);
        xMax = std::max<double>(xMax, blocco0.XY[i][0]);
        yMin = std::min<double>(yMin, blocco0.XY[i][1]);
        yMax = std::max<double>(yMax, blocco0.XY[i][1]);
    }
    if (!(xMin <= xMax)) return;  // no finite point: every query scans

    const double larghezza = xMax - xMin, altezza = yMax - yMin;
    lato_ = std::max({kLatoMinimo, std::sqrt(larghezza * altezza / kCelleMassime),
                      std::max(larghezza, altezza) / kCelleSuUnLatoMassime});
    x0_ = xMin;
    y0_ = yMin;
    nx_ = static_cast<int>(std::floor(larghezza / lato_)) + 1;
    ny_ = static_cast<int>(std::floor(altezza / lato_)) + 1;

    // Counting sort by cell; a stable pass keeps each cell in ascending order.
    std::vector<int> cella(kPuntiGriglia, -1);
    inizio_.assign(static_cast<std::size_t>(nx_) * ny_ + 1, 0);
    for (int i = 0; i < kPuntiGriglia; ++i) {
        if (!Finito(blocco0.XY[i])) continue;
        cella[i] = CellaY(blocco0.XY[i][1]) * nx_ + CellaX(blocco0.XY[i][0]);
        ++inizio_[cella[i] + 1];
    }
    for (std::size_t c = 1; c < inizio_.size(); ++c) inizio_[c] += inizio_[c - 1];
    punti_.resize(inizio_.back());
    std::vector<int> libero(inizio_.begin(), inizio_.end() - 1);
    for (int i = 0; i < kPuntiGriglia; ++i)
        if (cella[i] >= 0) punti_[libero[cella[i]]++] = i;

    puntiAlbero_ = punti_;
    nodi_.reserve(4 * puntiAlbero_.size() / kPuntiFoglia + 1);
    nodi_.push_back({});
    Divide(0, 0, static_cast<int>(puntiAlbero_.size()));
}

void IndiceMaglia::Divide(int nodo, int inizio, int fine)
{
    float xMin = std::numeric_limits<float>::infinity(), yMin = xMin, xMax = -xMin, yMax = -xMin;
    for (int k = inizio; k < fine; ++k) {
        const float *xy = &coordinate_[2 * static_cast<std::size_t>(puntiAlbero_[k])];
        xMin = std::min(xMin, xy[0]);
        xMax = std::max(xMax, xy[0]);
        yMin = std::min(yMin, xy[1]);
        yMax = std::max(yMax, xy[1]);
    }
    nodi_[nodo] = {xMin, xMax, yMin, yMax, inizio, fine, -1};
    if (fine - inizio <= kPuntiFoglia) return;

    const int asse = xMax - xMin >= yMax - yMin ? 0 : 1;
    const int mezzo = inizio + (fine - inizio) / 2;
    std::nth_element(puntiAlbero_.begin() + inizio, puntiAlbero_.begin() + mezzo, puntiAlbero_.begin() + fine, [&](int a, int b) {
        const float ca = coordinate_[2 * static_cast<std::size_t>(a) + asse];
        const float cb = coordinate_[2 * static_cast<std::size_t>(b) + asse];
        return ca < cb || (ca == cb && a < b);
    });
    const int figlio = static_cast<int>(nodi_.size());
    nodi_[nodo].figlio = figlio;
    nodi_.push_back({});
    nodi_.push_back({});
    Divide(figlio, inizio, mezzo);
    Divide(figlio + 1, mezzo, fine);
}

int IndiceMaglia::PuntoPiuVicino(const BloccoGeoDati &blocco0, float tx, float ty) const
{
    if (punti_.empty() || !std::isfinite(tx) || !std::isfinite(ty))
        return PuntoPiuVicinoScansione(blocco0, tx, ty);
    Migliore migliore;
    const double fx = (static_cast<double>(tx) - x0_) / lato_;
    const double fy = (static_cast<double>(ty) - y0_) / lato_;
    if (!(fx >= 0 && fx < nx_ && fy >= 0 && fy < ny_)) return NellAlbero(blocco0, tx, ty, migliore);
    const int cx = static_cast<int>(std::floor(fx));
    const int cy = static_cast<int>(std::floor(fy));

    auto visita = [&](int i, int j) {
        if (i < 0 || i >= nx_ || j < 0 || j >= ny_) return;
        const int c = j * nx_ + i;
        for (int k = inizio_[c]; k < inizio_[c + 1]; ++k) migliore.Misura(blocco0, punti_[k], tx, ty);
    };
    for (int r = 0; r < kAnelliMassimi; ++r) {
        for (int i = cx - r; i <= cx + r; ++i) {
            visita(i, cy - r);
            if (r > 0) visita(i, cy + r);
        }
        for (int j = cy - r + 1; j <= cy + r - 1; ++j) {
            visita(cx - r, j);
            visita(cx + r, j);
        }
        if (cx - r <= 0 && cy - r <= 0 && cx + r >= nx_ - 1 && cy + r >= ny_ - 1) return migliore.punto;
        if (migliore.punto < 0) continue;
        const Esteso bordo = std::min({static_cast<Esteso>(tx) - (x0_ + static_cast<Esteso>(cx - r) * lato_),
                                       (x0_ + static_cast<Esteso>(cx + r + 1) * lato_) - static_cast<Esteso>(tx),
                                       static_cast<Esteso>(ty) - (y0_ + static_cast<Esteso>(cy - r) * lato_),
                                       (y0_ + static_cast<Esteso>(cy + r + 1) * lato_) - static_cast<Esteso>(ty)});
        if (bordo > Portata(migliore.distanza)) return migliore.punto;
    }
    return NellAlbero(blocco0, tx, ty, migliore);
}

void IndiceMaglia::Migliore::Misura(const BloccoGeoDati &blocco0, int p, float tx, float ty)
{
    const double d = DistanzaPiana(blocco0, p, tx, ty);
    if (d < distanza || (d == distanza && p < punto)) {
        distanza = d;
        punto = p;
    }
}

int IndiceMaglia::NellAlbero(const BloccoGeoDati &blocco0, float tx, float ty, Migliore &migliore) const
{
    // Squared: gaps and reach are compared without a square root.
    auto scarto2 = [&](int nodo) {
        const Nodo &n = nodi_[static_cast<std::size_t>(nodo)];
        const Esteso gx = Scarto(tx, n.xMin, n.xMax), gy = Scarto(ty, n.yMin, n.yMax);
        return gx * gx + gy * gy;
    };
    // Nodes still to visit with their squared gaps; the halves of a node are
    // pushed farther first, so the nearer is visited first. The tree halves
    // its points at each level: 64 entries hold any depth.
    struct DaVisitare {
        int nodo;
        Esteso scarto2;
    } pila[64];
    int cima = 0;
    pila[cima++] = {0, scarto2(0)};
    while (cima > 0) {
        const DaVisitare v = pila[--cima];
        const Esteso portata = Portata(migliore.distanza);
        if (v.scarto2 > portata * portata) continue;
        const Nodo &n = nodi_[static_cast<std::size_t>(v.nodo)];
        if (n.figlio < 0) {
            for (int k = n.inizio; k < n.fine; ++k)
                migliore.Misura(blocco0, puntiAlbero_[static_cast<std::size_t>(k)], tx, ty);
            continue;
        }
        const DaVisitare primo{n.figlio, scarto2(n.figlio)}, secondo{n.figlio + 1, scarto2(n.figlio + 1)};
        const bool primoVicino = primo.scarto2 <= secondo.scarto2;
        pila[cima++] = primoVicino ? secondo : primo;
        pila[cima++] = primoVicino ? primo : secondo;
    }
    return migliore.punto;
}

}  // namespace zentavo::engine
