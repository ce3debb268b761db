// Everything a render of the map needs: the view (extents and size), the
// background and the layers in drawing order.
#pragma once

#include <memory>
#include <vector>

#include "controllo/colore_win.hpp"
#include "controllo/layer_mappa.hpp"
#include "controllo/strati_precedenti.hpp"
#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {

struct ImpostazioniMappa {
    VistaMappa vista;
    ColoreWin sfondo = RGBWin(255, 255, 255);
    std::vector<LayerMappa> layers;  // handle = index; drawn first to last
    // The layers of the last picture, for the next pan; copies of the
    // settings share it, like the layers' thinned shapes.
    std::shared_ptr<StratiPrecedenti> stratiPrecedenti = std::make_shared<StratiPrecedenti>();
};

}  // namespace zentavo::mappa
