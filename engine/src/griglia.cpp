// Grid store and loader.
//
// Departure from the plain "read into the store" of the original design: the
// file is read into a staging buffer and copied into the store only when all
// 3,096,288 bytes arrived, so a short file leaves the previous grid intact
// instead of a half-overwritten one. A grid path that names a folder or a
// pipe is refused as missing (code 101) before anything is read.
#include "zentavo/motore/griglia.hpp"

#include <cstring>
#include <memory>
#include <optional>

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/percorso_modulo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {

// Constructed before any other static object of the library, whose
// initialisation then sets CartellaDll: a later construction would reset it.
TMotoreGIS MotoreGIS __attribute__((init_priority(101)));

void ImpostaCartellaDll() { MotoreGIS.CartellaDll = CartellaModuloCorrente(); }

void LeggeGeoDati(const std::string &percorso, TGrigliaGeoDati &griglia)
{
    // Opened without waiting and refused unless a regular file: a pipe in
    // the grid's place would block the caller for ever, a folder would read
    // as "incomplete".
    std::optional<file::FileInLettura> lettore;
    try {
        lettore.emplace(percorso);
    } catch (const file::ErroreFile &e) {
        // The library's message names the file and says what it is instead.
        if (e.guasto() == file::Guasto::NonRegolare) throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_MANCANTE, e.what());
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_MANCANTE,
                            "Impossibile aprire il file della griglia \"" + percorso + "\"");
    }

    auto lettura = std::make_unique<TGrigliaGeoDati>();
    std::size_t letti = 0;
    try {
        letti = lettore->Legge(lettura.get(), kDimensioneGeoDati);
    } catch (const file::ErroreFile &e) {
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA, e.what());
    }
    if (letti != kDimensioneGeoDati)
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA,
                            "Il file della griglia \"" + percorso + "\" è incompleto: " +
                                std::to_string(letti) + " byte invece di " +
                                std::to_string(kDimensioneGeoDati));
    std::memcpy(&griglia, lettura.get(), kDimensioneGeoDati);
}

void CaricaGeoDati() { LeggeGeoDati(MotoreGIS.CartellaDll + kNomeFileGeoDati, MotoreGIS.GrigliaGeoDati); }

}  // namespace zentavo
