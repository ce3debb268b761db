// The outlines of the seven point types, centred on the origin.
#pragma once

#include <QPainterPath>

namespace zentavo::mappa {

// A symbol `dimensione` pixels across; unknown types draw as squares.
QPainterPath SimboloPunto(int tipoPunto, double dimensione);

}  // namespace zentavo::mappa
