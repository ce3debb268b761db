// Spatial index over the plane coordinates of the grid's block 0, for the
// nearest-point queries of the mesh search (see ricerca_maglia.hpp).
//
// The index answers exactly what a scan of all 10,751 points answers: the
// same distance expression (extended-precision square root kept as a double)
// and the same tie rule (lowest point number among equal distances). It only
// chooses which points to measure: for a target among the points, the cells
// of a uniform grid around it, in rings, until no unvisited cell can hold a
// point at or below the best distance found; for any other target (at sea,
// far outside the grid), a tree of boxes around the points, nearer half
// first, leaving out the boxes beyond the best distance found. Both stop as
// soon as the answer is sure, at any distance from the grid.
#pragma once

#include <limits>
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
    // built from. Targets that are not finite go to the scan (which answers
    // point 0); any finite one, however far, is answered from the cells or
    // boxes near it.
    int PuntoPiuVicino(const BloccoGeoDati &blocco0, float tx, float ty) const;

private:
    // The point nearest so far and its distance.
    struct Migliore {
        int punto = -1;
        double distanza = std::numeric_limits<double>::infinity();
        // Takes point p when nearer, or as near and of a lower number.
        void Misura(const BloccoGeoDati &blocco0, int p, float tx, float ty);
    };

    void Costruisce(const BloccoGeoDati &blocco0);
    int CellaX(double x) const;
    int CellaY(double y) const;
    // Makes nodi_[nodo] the node of puntiAlbero_[inizio .. fine), reordering
    // them, and its halves below it.
    void Divide(int nodo, int inizio, int fine);
    // The query in the tree, from the best point `migliore` found so far.
    int NellAlbero(const BloccoGeoDati &blocco0, float tx, float ty, Migliore &migliore) const;

    std::vector<float> coordinate_;  // copy of blocco0.XY the index describes; empty: not built
    double x0_ = 0, y0_ = 0;         // lower-left corner of cell (0, 0), km
    double lato_ = 1;                // cell side, km
    int nx_ = 0, ny_ = 0;
    std::vector<int> inizio_;        // cell c holds punti_[inizio_[c] .. inizio_[c + 1])
    std::vector<int> punti_;         // finite points, by cell, ascending within a cell

    // A box of the tree: the points puntiAlbero_[inizio .. fine), within
    // [xMin, xMax] x [yMin, yMax]; a leaf when figlio < 0, otherwise its
    // halves are nodi_[figlio] and nodi_[figlio + 1].
    struct Nodo {
        float xMin, xMax, yMin, yMax;
        int inizio, fine;
        int figlio;
    };
    std::vector<Nodo> nodi_;         // nodi_[0] is the root
    std::vector<int> puntiAlbero_;   // the finite points, in the order of the leaves
};

}  // namespace zentavo::engine
