// Every call of the workbook writer is checked: a failure becomes one
// ErroreZentavo naming what was being written.
#pragma once

#include <xlsxwriter.h>

#include <string>

#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {

inline void Verifica(lxw_error e, const std::string &cosa)
{
    if (e != LXW_NO_ERROR)
        throw ErroreZentavo(ZENTAVO_ERR_FILE, "Cartella di lavoro: " + cosa + ": " + lxw_strerror(e));
}

}  // namespace zentavo
