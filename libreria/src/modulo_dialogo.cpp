/*
 * Finds the dialog module beside this library, loads it, and accepts it only when it exports both
 * ZentavoDialogoContratto and ZentavoDialogoApri and reports the contract number
 * ZENTAVO_DIALOGO_CONTRATTO. ApriDialogoDelModulo then keeps the open function for the life of the
 * process. Each refusal throws ZENTAVO_ERR_MODULO_DIALOGO with the module's path and the reason,
 * and a module that was loaded but refused is unloaded first.
 */
#include "modulo_dialogo.hpp"

#include <mutex>
#include <string>

#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/percorso_modulo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::libreria {

namespace {

[[noreturn]] void ModuloNonUtilizzabile(const std::string &percorso, const std::string &motivo)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_MODULO_DIALOGO,
                        "Impossibile aprire la mappa di Zentavo: il modulo \"" + percorso + "\" " + motivo);
}

ZentavoDialogoApriFn CaricaModuloDialogo()
{
    const std::string cartella = engine::CartellaModuloCorrente();
    // An empty folder means the library's own location is unknown, so no path is tried.
    if (cartella.empty())
        ModuloNonUtilizzabile(ZENTAVO_DIALOGO_NOME_FILE, "non si trova: la cartella della libreria è ignota");
    const std::string percorso = engine::CercaModulo(cartella, ZENTAVO_DIALOGO_NOME_FILE);

    std::string errore;
    void *modulo = engine::CaricaLibreria(percorso, errore);
    if (!modulo) ModuloNonUtilizzabile(percorso, "non può essere caricato (" + errore + ")");

    const auto contratto = engine::FunzioneLibreria<ZentavoDialogoContrattoFn>(modulo, "ZentavoDialogoContratto");
    const auto apri = engine::FunzioneLibreria<ZentavoDialogoApriFn>(modulo, "ZentavoDialogoApri");
    if (!contratto || !apri) {
        engine::ScaricaLibreria(modulo);
        ModuloNonUtilizzabile(percorso, "non è un modulo della mappa di Zentavo");
    }
    // The contract is checked only once both symbols exist, because calling a null contratto would
    // crash.
    if (const uint32_t versione = contratto(); versione != ZENTAVO_DIALOGO_CONTRATTO) {
        engine::ScaricaLibreria(modulo);
        ModuloNonUtilizzabile(percorso, "è di un'altra versione (contratto " + std::to_string(versione) +
                                            ", la libreria richiede " +
                                            std::to_string(ZENTAVO_DIALOGO_CONTRATTO) + ")");
    }
    return apri;
}

}  // namespace

ZentavoDialogoApriFn ApriDialogoDelModulo()
{
    static std::mutex guardia;
    // This is set only when CaricaModuloDialogo returns. After a throw it stays null, so the next
    // call loads again.
    static ZentavoDialogoApriFn apri = nullptr;
    const std::lock_guard<std::mutex> bloccato(guardia);
    if (!apri) apri = CaricaModuloDialogo();
    return apri;
}

}  // namespace zentavo::libreria
