/*
 * Finds the municipality holding a point in three stages of growing tolerance: shape containment,
 * the nearest reference point, then the nearest boundary vertex within that point's province.
 * Distances are flat degree distances, so the thresholds are degrees, not kilometres.
 */
#include "sito/trova_comune.hpp"

#include <cmath>
#include <string>

#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::mappa {

namespace {

ComuneDelPunto IndiciDi(const TCoordComune &c) { return {c.Id_sf_COM, c.Id_sf_PROV, c.Id_sf_REG}; }

// The nearest boundary vertex of the shape, skipping its very first point
// (a closed ring repeats it as its last).
double DistanzaMinimaVertici(const Shapefile &comuni, int forma, double lon, double lat) {
    // Stays infinite for an invalid shape index, so such a record never wins the vertex stage.
    double minima = INFINITY;
    if (forma < 0 || forma >= comuni.NumShapes()) return minima;
    bool primo = true;
    for (const auto &parte : comuni.Shape(forma).Parti()) {
        for (const QPointF &p : parte) {
            // `primo` clears once, so only the first part's first point is skipped; later parts
            // keep their first point.
            if (primo) {
                primo = false;
                continue;
            }
            minima = std::min(minima, DistanzaPiana(lon, lat, p.x(), p.y()));
        }
    }
    return minima;
}

}  // namespace

double DistanzaPiana(double lon1, double lat1, double lon2, double lat2) {
    return std::sqrt((lon2 - lon1) * (lon2 - lon1) + (lat2 - lat1) * (lat2 - lat1));
}

ComuneDelPunto CercaComuneDelPunto(const std::vector<TCoordComune> &tabella, const Shapefile &comuni, double lon,
                                   double lat) {
    for (const TCoordComune &c : tabella)
        if (comuni.PointInShape(c.Id_sf_COM, lon, lat)) return IndiciDi(c);

    const TCoordComune *candidato = nullptr;
    // Starting at the threshold makes it strict: a point exactly 0.5° away is no candidate, and
    // ties keep the earlier record.
    double migliore = kSogliaPuntoRiferimento;
    for (const TCoordComune &c : tabella) {
        const double d = DistanzaPiana(lon, lat, c.Lon, c.Lat);
        if (d < migliore) {
            migliore = d;
            candidato = &c;
        }
    }
    if (!candidato) return {};

    const std::string provincia = testo::LeggeStringaCorta(candidato->Prov);
    // The candidate stays the answer when no vertex lies within 0.1°.
    const TCoordComune *scelto = candidato;
    migliore = kSogliaVerticeConfine;
    for (const TCoordComune &c : tabella) {
        // Province names match here byte for byte, not by the lists' a–z rule.
        if (testo::LeggeStringaCorta(c.Prov) != provincia) continue;
        const double d = DistanzaMinimaVertici(comuni, c.Id_sf_COM, lon, lat);
        if (d < migliore) {
            migliore = d;
            scelto = &c;
        }
    }
    return IndiciDi(*scelto);
}

}  // namespace zentavo::mappa
