/*
 * Reads a base layer shape's field through the layer's shapefile and draws the site marker with
 * five drawing calls in map units.
 */
#include "form/segni_mappa.hpp"

#include "controllo/controllo_mappa.hpp"

namespace zentavo::mappa {

namespace {

constexpr ColoreWin kNero = 0;

}  // namespace

QString CampoForma(const ControlloMappa &mappa, int layer, int forma, int campo) {
    const std::shared_ptr<Shapefile> sf = mappa.LayerShapefile(layer);
    return sf ? sf->CellValue(campo, forma).toString() : QString();
}

void DisegnaSito(ControlloMappa &mappa, double lon, double lat) {
    // Arms reach 0.01 on each side of the site; only the 0.0007 centre circle is filled.
    mappa.DrawLine(lon - 0.01, lat, lon + 0.01, lat, 1, kNero);
    mappa.DrawLine(lon, lat - 0.01, lon, lat + 0.01, 1, kNero);
    mappa.DrawCircle(lon, lat, 0.006, kNero, false);
    mappa.DrawCircle(lon, lat, 0.003, kNero, false);
    mappa.DrawCircle(lon, lat, 0.0007, kNero, true);
}

}  // namespace zentavo::mappa
