// Paints the map's layers and labels from its settings, with no widget: the
// map control shows the result, and the map picture uses it at any size.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "controllo/impostazioni_mappa.hpp"

namespace zentavo::mappa {

// Where a label was drawn, for hit-testing.
struct RiquadroEtichettaMappa {
    int layer = 0;
    int etichetta = 0;
    QRectF riquadro;
};

// Paints the background, the visible layers in order and then the labels of
// the visible layers whose labels are shown, over the pixel area of
// `impostazioni.vista`. Returns the boxes of the labels drawn.
std::vector<RiquadroEtichettaMappa> DisegnaMappa(QPainter &pittore, const ImpostazioniMappa &impostazioni);

// The same into a new image of the view's size.
QImage ImmagineMappa(const ImpostazioniMappa &impostazioni);

}  // namespace zentavo::mappa
