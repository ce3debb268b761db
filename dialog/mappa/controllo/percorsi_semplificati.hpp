// The outlines of a layer's shapes thinned to the resolution of the view,
// kept between renders: panning draws again at the same scale and reuses
// them, and a zoom thins only the shapes it shows.
//
// Scales are grouped into zoom levels a quarter of a doubling apart; a level's
// tolerance is between 0.42 and 0.5 pixels of every scale it serves, below
// what antialiasing can show. The few levels used last are kept, so zooming
// back is as quick as panning. Not thread-safe: the map renders on one thread.
#pragma once

#include <QPainterPath>
#include <cstdint>
#include <memory>
#include <vector>

#include "controllo/bordi_condivisi.hpp"
#include "controllo/shapefile.hpp"

namespace zentavo::mappa {

class PercorsiSemplificati {
public:
    // Shape `forma` of `sf` in map units, thinned for a view of
    // `unitaPerPixel` map units per pixel: polygons as closed subpaths for
    // the winding rule (outer rings and islands turn one way, holes the
    // other), lines as open ones. The reference is valid until the
    // next call. A scale that is not a positive number gives the full shape.
    const QPainterPath &Percorso(const Shapefile &sf, int forma, double unitaPerPixel);

    // The part of that path the shape outlines: the same, less the runs of
    // a polygon's border that an earlier shape outlines (BordiCondivisi).
    // Open runs are open subpaths; a ring outlined whole stays closed.
    const QPainterPath &Bordo(const Shapefile &sf, int forma, double unitaPerPixel);

    // The area an outline `spessorePixel` pixels wide covers along the
    // border (bevel joins, square caps that close the gap where one shape's
    // run meets another's, the winding rule), in map units, for a
    // view of exactly `unitaPerPixel`: filled, it draws what stroking the path
    // with a cosmetic pen of that width draws, without stroking it again on
    // every pan. Kept for the last scale and width asked for each shape.
    const QPainterPath &Tratto(const Shapefile &sf, int forma, double unitaPerPixel, double spessorePixel);

    // How many shapes have been thinned since construction (for tests and
    // benchmarks: a pan at the same scale adds none).
    int NumSemplificate() const { return numSemplificate_; }
    // How many outline areas have been stroked since construction.
    int NumTratti() const { return numTratti_; }

    static constexpr int kLivelliTenuti = 4;
    static constexpr int kPassiPerRaddoppio = 4;

private:
    struct Livello {
        int numero = 0;
        std::uint64_t ultimoUso = 0;
        std::vector<QPainterPath> percorsi;
        std::vector<QPainterPath> bordi;
        std::vector<char> pronti;       // per shape, its fill path is thinned
        std::vector<char> bordiPronti;  // per shape, its outline is built
        struct Tratto {
            QPainterPath area;
            double unitaPerPixel = 0, spessorePixel = 0;
        };
        std::vector<Tratto> tratti;
    };
    Livello &LivelloDi(const Shapefile &sf, int numero);
    // The level of the scale with shape `forma` thinned; null when out of range.
    Livello *Pronto(const Shapefile &sf, int forma, double unitaPerPixel);
    static const QPainterPath &Vuoto();

    std::uint64_t revisione_ = 0;
    std::vector<Livello> livelli_;
    std::unique_ptr<BordiCondivisi> condivisi_;
    std::uint64_t usi_ = 0;
    int numSemplificate_ = 0;
    int numTratti_ = 0;
};

}  // namespace zentavo::mappa
