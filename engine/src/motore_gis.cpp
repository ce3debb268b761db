#include "zentavo/engine/motore_gis.hpp"

#include <memory>

#include "zentavo/engine/cartelle_installazione.hpp"

namespace zentavo::engine {

// Constructed before any other static object of the library, whose
// initialisation then sets CartellaDll: a later construction would reset it.
TMotoreGIS MotoreGIS __attribute__((init_priority(101)));

void ImpostaCartellaDll() { MotoreGIS.CartellaDll = CartellaDatiCorrente(); }

bool CaricaGeoDati()
{
    static const auto appoggio = std::make_unique_for_overwrite<TGrigliaGeoDati>();
    if (!LeggeGeoDatiConAppoggio(MotoreGIS.CartellaDll + kNomeFileGeoDati, *appoggio, MotoreGIS.GrigliaGeoDati))
        return false;
    MotoreGIS.Tabella.Azzera();
    return true;
}

}  // namespace zentavo::engine
