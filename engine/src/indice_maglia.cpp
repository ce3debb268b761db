// Bucket index for the nearest-point queries of the mesh search.
//
// Notation: (tx, ty) the target, s the cell side, (cx, cy) the target's cell;
// ring r is the set of cells at Chebyshev distance r from (cx, cy).
//
// Why the early stop is exact: after rings 0..r every unvisited point lies
// outside the square of cells cx−r..cx+r, cy−r..cy+r, so its true distance
// is at least b, the target's distance from that square's border. The
// computed distance differs from the true one by a few units in the last
// place of a double (under 1e-12 km for coordinates of a few thousand km),
// and a point's cell comes from the same coordinates with a double division
// whose error is of the same order. The visit therefore stops only when
// b − kMargine > best, with kMargine (1 mm) far above both errors: no point
// that could reach or tie the best distance is ever left out, so the lowest
// index among equal distances is found as by the scan.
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
// Targets further outside the grid's extent than this many cells go to the
// scan: the rings would visit mostly empty cells.
constexpr double kCelleOltre = 8.0;
constexpr Esteso kMargine = 1e-6L;  // km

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
}

int IndiceMaglia::PuntoPiuVicino(const BloccoGeoDati &blocco0, float tx, float ty) const
{
    if (punti_.empty() || !std::isfinite(tx) || !std::isfinite(ty))
        return PuntoPiuVicinoScansione(blocco0, tx, ty);
    const double fx = (static_cast<double>(tx) - x0_) / lato_;
    const double fy = (static_cast<double>(ty) - y0_) / lato_;
    if (!(fx > -kCelleOltre && fx < nx_ + kCelleOltre && fy > -kCelleOltre && fy < ny_ + kCelleOltre))
        return PuntoPiuVicinoScansione(blocco0, tx, ty);
    const int cx = static_cast<int>(std::floor(fx));
    const int cy = static_cast<int>(std::floor(fy));

    int scelto = -1;
    double minimo = std::numeric_limits<double>::infinity();
    auto visita = [&](int i, int j) {
        if (i < 0 || i >= nx_ || j < 0 || j >= ny_) return;
        const int c = j * nx_ + i;
        for (int k = inizio_[c]; k < inizio_[c + 1]; ++k) {
            const int punto = punti_[k];
            const double d = DistanzaPiana(blocco0, punto, tx, ty);
            if (d < minimo || (d == minimo && punto < scelto)) {
                minimo = d;
                scelto = punto;
            }
        }
    };
    for (int r = 0;; ++r) {
        for (int i = cx - r; i <= cx + r; ++i) {
            visita(i, cy - r);
            if (r > 0) visita(i, cy + r);
        }
        for (int j = cy - r + 1; j <= cy + r - 1; ++j) {
            visita(cx - r, j);
            visita(cx + r, j);
        }
        if (cx - r <= 0 && cy - r <= 0 && cx + r >= nx_ - 1 && cy + r >= ny_ - 1) break;  // every cell seen
        if (scelto < 0) continue;
        const Esteso bordo = std::min({static_cast<Esteso>(tx) - (x0_ + static_cast<Esteso>(cx - r) * lato_),
                                       (x0_ + static_cast<Esteso>(cx + r + 1) * lato_) - static_cast<Esteso>(tx),
                                       static_cast<Esteso>(ty) - (y0_ + static_cast<Esteso>(cy - r) * lato_),
                                       (y0_ + static_cast<Esteso>(cy + r + 1) * lato_) - static_cast<Esteso>(ty)});
        if (bordo - kMargine > minimo) break;
    }
    return scelto;
}

}  // namespace zentavo::engine
