#include "controllo/dettaglio_bordi.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <vector>

namespace zentavo::mappa {

// The size of each shape is the geometric mean of its extents, so a 2 by 8 box counts as 4. Shapes
// with invalid extents are skipped, and 0 is returned if none remain.
double LatoTipico(const Shapefile &sf) {
    std::vector<double> lati;
    lati.reserve(static_cast<size_t>(sf.NumShapes()));
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const Estensione &e = sf.Shape(k).Extents();
        if (e.Valida()) lati.push_back(std::sqrt(e.Larghezza() * e.Altezza()));
    }
    if (lati.empty()) return 0;
    // For an even count this takes the upper of the two middle sizes; with four sizes it takes
    // index 2 of the sorted order.
    const auto mediano = lati.begin() + static_cast<std::ptrdiff_t>(lati.size() / 2);
    std::nth_element(lati.begin(), mediano, lati.end());
    return *mediano;
}

namespace {

// LatoTipico of the last few shapefiles asked for: a redraw asks it of the
// same few layers several times, and a median of thousands of shapes costs
// more than the rest of the level-of-detail choices. Revisions are never
// shared by two contents in a process, so they alone name what was measured.
double LatoTipicoRicordato(const Shapefile &sf) {
    struct Ricordo {
        std::uint64_t revisione = 0;  // 0: none (revisions start at 1)
        double lato = 0;
    };
    // Being thread_local, the eight entries need no locking. Once they are full, prossimo
    // overwrites them in turn, oldest first.
    thread_local std::array<Ricordo, 8> ricordi{};
    thread_local size_t prossimo = 0;
    for (const Ricordo &r : ricordi)
        if (r.revisione == sf.Revisione()) return r.lato;
    Ricordo &nuovo = ricordi[prossimo++ % ricordi.size()];
    nuovo = {sf.Revisione(), LatoTipico(sf)};
    return nuovo.lato;
}

}  // namespace

bool FormeSeparabili(const Shapefile &sf, double unitaPerPixel) {
    // A scale that is not finite or not positive counts as separable, so the layer keeps its own
    // outlines. Otherwise, with a typical side of 800 units, the shapes are separable only up to
    // 50 units per pixel.
    if (!(std::isfinite(unitaPerPixel) && unitaPerPixel > 0)) return true;
    return LatoTipicoRicordato(sf) >= kPixelSeparabili * unitaPerPixel;
}

std::vector<int> BordiSostitutiDisegnati(const LayerMappa &layer, const std::vector<LayerMappa> &layers,
                                         double unitaPerPixel) {
    std::vector<int> disegnati;
    for (int h : layer.bordiSostituti) {
        // Out-of-range handles and layers without a shapefile are skipped, not reported.
        if (h < 0 || h >= static_cast<int>(layers.size()) || !layers[h].shapefile) continue;
        const LayerMappa &sostituto = layers[h];
        if (sostituto.shapefile->ShapeType() != kFormaPoligono || !FormeSeparabili(*sostituto.shapefile, unitaPerPixel))
            continue;
        const auto stessoTratto = [&](int prima) {
            return layers[prima].stile.spessoreLinea == sostituto.stile.spessoreLinea &&
                   layers[prima].stile.coloreLinea == sostituto.stile.coloreLinea;
        };
        if (std::none_of(disegnati.begin(), disegnati.end(), stessoTratto)) disegnati.push_back(h);
    }
    return disegnati;
}

int RiempimentoSostituto(const LayerMappa &layer, const std::vector<LayerMappa> &layers, double unitaPerPixel) {
    if (!layer.bordiSecondoScala || !layer.shapefile || layer.shapefile->ShapeType() != kFormaPoligono) return -1;
    const int numForme = layer.shapefile->NumShapes();
    int coloriPropri = 0;
    for (int k = 0; k < numForme; ++k)
        if (layer.RiempimentoDi(k) != layer.stile.coloreRiempimento) ++coloriPropri;
    if (coloriPropri * kFrazioneColoriPropri > numForme) return -1;
    if (FormeSeparabili(*layer.shapefile, unitaPerPixel)) return -1;
    int scelto = -1;
    for (int h : layer.bordiSostituti) {
        if (h < 0 || h >= static_cast<int>(layers.size())) continue;
        const Shapefile *sf = layers[h].shapefile.get();
        if (!sf || sf == layer.shapefile.get() || sf->ShapeType() != kFormaPoligono || sf->NumShapes() == 0) continue;
        // Ties keep the earlier handle.
        if (scelto < 0 || sf->NumShapes() < layers[scelto].shapefile->NumShapes()) scelto = h;
    }
    return scelto;
}

bool CopertoDaSostituito(int sostituto, const std::vector<LayerMappa> &layers, double unitaPerPixel) {
    if (sostituto < 0 || sostituto >= static_cast<int>(layers.size()) || !layers[sostituto].shapefile) return false;
    const LayerMappa &coperto = layers[sostituto];
    const bool bordiRidisegnati =
        !(coperto.stile.spessoreLinea > 0) || FormeSeparabili(*coperto.shapefile, unitaPerPixel);
    if (!bordiRidisegnati) return false;
    for (size_t h = static_cast<size_t>(sostituto) + 1; h < layers.size(); ++h)
        if (layers[h].visibile && RiempimentoSostituto(layers[h], layers, unitaPerPixel) == sostituto) return true;
    return false;
}

}  // namespace zentavo::mappa
