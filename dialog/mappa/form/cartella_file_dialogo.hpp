// Where the dialog keeps the files it writes for itself: display options,
// saved locations, the mesh outline and the seismic points workbook. Beside
// the data in the one-folder layout, in the user's own folder when the data
// is an installed, read-only share/zentavo/ (engine::CartellaFileUtente).
#pragma once

#include <string>

namespace zentavo::mappa {

// The folder for the dialog's own files, ending in a separator.
std::string CartellaFileDialogo();

// The options file to read: the user's own when it exists, otherwise the one
// in the data folder, where a packager may ship the defaults.
std::string FileOpzioniDaLeggere();

// The options file "Salva Opzioni" writes.
std::string FileOpzioniDaScrivere();

}  // namespace zentavo::mappa
