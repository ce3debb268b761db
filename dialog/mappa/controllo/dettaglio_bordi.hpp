// Level of detail of a polygon layer's outlines. Thousands of small units
// outlined at a scale where each is a few pixels across merge into one dark
// patch; like the scale-dependent visibility of desktop GIS, such a layer
// draws its outlines only from the scale where its units can be told apart,
// and above it the outlines of coarser layers (provinces and regions for the
// municipalities) stand in for them over its fills.
//
// The layers standing in divide the same land into fewer, larger units, so
// at those scales they can also stand in for the fill: the land filled from
// a few large shapes instead of thousands of small ones looks the same (save
// the faint antialiasing seams between neighbours the many fills left), at a
// fraction of the rasterizer's work.
#pragma once

#include <vector>

#include "controllo/layer_mappa.hpp"
#include "controllo/shapefile.hpp"

namespace zentavo::mappa {

// A typical shape of the layer must be this many pixels across.
inline constexpr double kPixelSeparabili = 16;

// The median of the shapes' sizes in map units, the size of a shape being the
// geometric mean of its extents' width and height; 0 for an empty layer.
double LatoTipico(const Shapefile &sf);

// Whether the shapes of `sf` can be told apart at `unitaPerPixel`.
bool FormeSeparabili(const Shapefile &sf, double unitaPerPixel);

// The stand-ins (handles of `layers`, in the layer's order) whose outlines
// are drawn for `layer` at `unitaPerPixel`, a scale where its own are not:
// polygon layers whose shapes can be told apart at that scale, less those
// outlined in the same width and colour as one drawn before them. The
// stand-ins are listed from the finer division to the coarser, whose borders
// are among the finer one's (regions are made of provinces): outlined alike,
// the coarser one would only draw again over what is drawn.
std::vector<int> BordiSostitutiDisegnati(const LayerMappa &layer, const std::vector<LayerMappa> &layers,
                                         double unitaPerPixel);

// The stand-in (a handle of `layers`) whose shapes fill `layer`'s land in the
// layer's own colour at `unitaPerPixel`, or -1 when the layer fills its own
// shapes: it has a level of detail, its shapes cannot be told apart at this
// scale, at most one in kFrazioneColoriPropri of them has a fill colour of
// its own (those are filled over the stand-in's fill) and one of its stand-ins
// is a polygon layer with shapes; of those, the one with the fewest shapes.
int RiempimentoSostituto(const LayerMappa &layer, const std::vector<LayerMappa> &layers, double unitaPerPixel);

// Whether the layer at handle `sostituto` would be wholly drawn over by a
// later shown layer that it stands in for at `unitaPerPixel`: that layer
// fills the stand-in's shapes in its own colour (RiempimentoSostituto) and
// then outlines them again in the stand-in's own style, as its outlines can
// be told apart at that scale. Drawing the stand-in itself first would then
// be lost work (a region's own fill and outline under the municipalities).
bool CopertoDaSostituito(int sostituto, const std::vector<LayerMappa> &layers, double unitaPerPixel);

// Beyond one shape in this many with a colour of its own, the layer's own
// fills are mostly needed anyway.
inline constexpr int kFrazioneColoriPropri = 10;

}  // namespace zentavo::mappa
