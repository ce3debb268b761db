// Grid store and loader.
//
// Departure from the plain "read into the store" of the original design: the
// file is read into a staging buffer and copied into the store only when all
// 3,096,288 bytes arrived, so a short file leaves the previous grid intact
// instead of a half-overwritten one.
#include "zentavo/motore/griglia.hpp"

#include <cstring>
#include <fstream>
#include <memory>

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
    std::ifstream file(percorso, std::ios::binary);
    if (!file)
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_MANCANTE,
                            "Impossibile aprire il file della griglia \"" + percorso + "\"");

    auto lettura = std::make_unique<TGrigliaGeoDati>();
    file.read(reinterpret_cast<char *>(lettura.get()), kDimensioneGeoDati);
    const auto letti = static_cast<std::size_t>(file.gcount());
    if (letti != kDimensioneGeoDati)
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA,
                            "Il file della griglia \"" + percorso + "\" è incompleto: " +
                                std::to_string(letti) + " byte invece di " +
                                std::to_string(kDimensioneGeoDati));
    std::memcpy(&griglia, lettura.get(), kDimensioneGeoDati);
}

void CaricaGeoDati() { LeggeGeoDati(MotoreGIS.CartellaDll + kNomeFileGeoDati, MotoreGIS.GrigliaGeoDati); }

}  // namespace zentavo
