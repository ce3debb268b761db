// The dialog module, loaded from the library's own folder on first use.
#pragma once

#include "zentavo/modulo_dialogo.h"

namespace zentavo::libreria {

// The module's entry point. Loads the module the first time (thread-safe) and
// keeps it loaded: Qt cannot be unloaded and loaded again in one process.
// Throws ErroreZentavo(ZENTAVO_ERR_MODULO_DIALOGO) when the module is missing,
// cannot be loaded, lacks an entry point or was built for another contract;
// a later call tries again.
ZentavoDialogoApriFn ApriDialogoDelModulo();

}  // namespace zentavo::libreria
