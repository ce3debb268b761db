// Spatial index over the plane coordinates of the grid's block 0, for the
// nearest-point queries of the mesh search (see ricerca_maglia.hpp).
//
// The index answers exactly what a scan of all 10,751 points answers: the
// same distance expression (extended-precision square root kept as a double)
// and the same tie rule (lowest point number among equal distances). It only
// chooses which points to measure: a uniform grid of square cells is visited
// in rings around the target, and the visit stops when no unvisited cell can
// hold a point at or below the best distance found.
#pragma once

#include <vector>

namespace zentavo::engine {

struct BloccoGeoDati;

// Plane distance (km) of grid point `punto` from (tx, ty), as every
// nearest-point query measures it.
double DistanzaPiana(const BloccoGeoDati &blocco0, int punto, float tx, float ty);

// Index (0-based) of the point nearest to (tx, ty) by a scan of every point;
// the lowest index among equal distances. Non-finite distances never win, so
// a NaN target yields point 0.
int PuntoPiuVicinoScansione(const BloccoGeoDati &blocco0, float tx, float ty);

class IndiceMaglia {
public:
    // True once built, and the coordinates of `blocco0` are byte for byte
    // those it was built from.
    bool CostruitoDa(const BloccoGeoDati &blocco0) const;
    // Builds the index over `blocco0` unless CostruitoDa already holds.
    // Returns true when it (re)built.
    bool Aggiorna(const BloccoGeoDati &blocco0);

    // Same answer as PuntoPiuVicinoScansione on the block the index was
    // built from. Targets that are not finite or lie far outside the grid's
    // extent go to the scan.
    int PuntoPiuVicino(const BloccoGeoDati &blocco0, float tx, float ty) const;

private:
    void Costruisce(const BloccoGeoDati &blocco0);
    int CellaX(double x) const;
    int CellaY(double y) const;

    std::vector<float> coordinate_;  // copy of blocco0.XY the index describes; empty: not built
    double x0_ = 0, y0_ = 0;         // lower-left corner of cell (0, 0), km
    double lato_ = 1;                // cell side, km
    int nx_ = 0, ny_ = 0;
    std::vector<int> inizio_;        // cell c holds punti_[inizio_[c] .. inizio_[c + 1])
    std::vector<int> punti_;         // finite points, by cell, ascending within a cell
};

}  // namespace zentavo::engine
