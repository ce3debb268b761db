// Everything a render of the map needs: the view (extents and size), the
// background and the layers in drawing order.
#pragma once

#include <vector>

#include "controllo/colore_win.hpp"
#include "controllo/layer_mappa.hpp"
#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {

struct ImpostazioniMappa {
    VistaMappa vista;
    ColoreWin sfondo = RGBWin(255, 255, 255);
    std::vector<LayerMappa> layers;  // handle = index; drawn first to last
};

}  // namespace zentavo::mappa
