// Level of detail of a polygon layer's outlines. Thousands of small units
// outlined at a scale where each is a few pixels across merge into one dark
// patch; like the scale-dependent visibility of desktop GIS, such a layer
// draws its outlines only from the scale where its units can be told apart,
// and above it the outlines of coarser layers (provinces and regions for the
// municipalities) stand in for them over its fills.
#pragma once

#include "controllo/shapefile.hpp"

namespace zentavo::mappa {

// A typical shape of the layer must be this many pixels across.
inline constexpr double kPixelSeparabili = 16;

// The median of the shapes' sizes in map units, the size of a shape being the
// geometric mean of its extents' width and height; 0 for an empty layer.
double LatoTipico(const Shapefile &sf);

// Whether the shapes of `sf` can be told apart at `unitaPerPixel`.
bool FormeSeparabili(const Shapefile &sf, double unitaPerPixel);

}  // namespace zentavo::mappa
