// The engine's one process-wide store: the grid as read from the install
// folder, the mesh of the last search and the index that speeds it up.
#pragma once

#include <string>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/indice_maglia.hpp"
#include "zentavo/engine/tabella_nodi.hpp"

namespace zentavo::engine {

// The engine's one process-wide store. Unsynchronised: exports and dialog
// actions run on one thread at a time.
struct TMotoreGIS {
    TMaglieTR MaglieTR{};
    // Not value-initialised by the constructor: the process-wide store is
    // zero-initialised with the program (pages the system hands out zeroed,
    // never written until the grid is read), and other stores are made
    // value-initialised (std::make_unique<TMotoreGIS>()), which zeroes it too.
    TGrigliaGeoDati GrigliaGeoDati;
    std::string CartellaDll;  // ends in the path separator
    // Over GrigliaGeoDati[0]'s coordinates; CercaMaglia brings it up to date
    // (a comparison of the coordinates, a rebuild when they changed).
    IndiceMaglia Indice;
    // The grid points' values at the return periods met, kept from call to
    // call over GrigliaGeoDati as CaricaGeoDati read it, which empties it
    // whenever the image changes: the exports use it right after
    // CaricaGeoDati, and a batch over a store whose grid it never changes.
    TabellaNodi Tabella{GrigliaGeoDati};
};

extern TMotoreGIS MotoreGIS;

// Sets MotoreGIS.CartellaDll to the data folder of the module holding the
// engine (Zentavo_dll itself when the engine is loaded as the library): its
// own folder, or share/zentavo/ of an FHS install (cartelle_installazione.hpp).
void ImpostaCartellaDll();

// Reads CartellaDll + "GeoDati.dat" (its first 3,096,288 bytes) into
// MotoreGIS.GrigliaGeoDati. Re-read on every call, so a replaced file is picked
// up by the next calculation. Throws ErroreZentavo when the file is missing,
// not a regular file (a folder or a pipe: ZENTAVO_ERR_GRIGLIA_MANCANTE, at
// once, without waiting on the pipe), unreadable or short, or when
// VerificaGeoDati refuses its content; the store is then left exactly as it
// was. Returns whether the store changed (MotoreGIS.Tabella is then empty).
bool CaricaGeoDati();

}  // namespace zentavo::engine
