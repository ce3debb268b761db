#include "controllo/dettaglio_bordi.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentavo::mappa {

double LatoTipico(const Shapefile &sf) {
    std::vector<double> lati;
    lati.reserve(static_cast<size_t>(sf.NumShapes()));
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const Estensione &e = sf.Shape(k).Extents();
        if (e.Valida()) lati.push_back(std::sqrt(e.Larghezza() * e.Altezza()));
    }
    if (lati.empty()) return 0;
    const auto mediano = lati.begin() + static_cast<std::ptrdiff_t>(lati.size() / 2);
    std::nth_element(lati.begin(), mediano, lati.end());
    return *mediano;
}

bool FormeSeparabili(const Shapefile &sf, double unitaPerPixel) {
    if (!(std::isfinite(unitaPerPixel) && unitaPerPixel > 0)) return true;
    return LatoTipico(sf) >= kPixelSeparabili * unitaPerPixel;
}

}  // namespace zentavo::mappa
