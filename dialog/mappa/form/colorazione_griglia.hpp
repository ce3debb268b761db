// Colouring and labelling the grid layer for one return period.
#pragma once

#include "controllo/controllo_mappa.hpp"
#include "griglia/classi_griglia.hpp"
#include "opzioni/opz_vis.hpp"

namespace zentavo::mappa {

// Shape k of the grid layer takes the colour of the class of ag of grid point
// k, and a label "ID: ...\rAg:..." in that colour at its position; points in
// no class keep their colour and get no label. Then the layer takes the
// options' point type and label font, and its labels are shown when
// `valoriVisibili`. `colori` and `confini` receive the colour table and the
// class boundaries for the legend.
void ColoraGrigliaLayer(ControlloMappa &mappa, int layer, const engine::BloccoGeoDati &blocco, const TOpzVis &opz,
                        bool valoriVisibili, ColoriClassiT &colori, RangeColoriT &confini);

}  // namespace zentavo::mappa
