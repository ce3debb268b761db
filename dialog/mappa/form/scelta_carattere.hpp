// A font chosen for a layer's labels: what the font dialog returns and the
// user's choices pass on.
#pragma once

#include <QString>

#include "controllo/colore_win.hpp"

namespace zentavo::mappa {

struct SceltaCarattere {
    QString nome;
    int dimensione = 8;
    ColoreWin colore = 0;
};

}  // namespace zentavo::mappa
