#include "zentavo/cli/moduli_comando.hpp"

#include <string>

#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/percorso_modulo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// The table `funzione` of the module `nome` beside the program, or in
// lib/zentavo/ of an FHS install. The module
// stays loaded: Qt cannot be unloaded and loaded again in one process.
template <class Tabella>
const Tabella &TabellaModulo(const char *nome, const char *funzione)
{
    const std::string percorso = engine::CercaModulo(engine::CartellaModuloCorrente(), nome);
    std::string errore;
    void *modulo = engine::CaricaLibreria(percorso, errore);
    if (!modulo)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                            "Impossibile caricare il modulo \"" + percorso + "\" (" + errore +
                                "): la cartella di installazione è incompleta");
    using Funzione = const Tabella *(*)();
    const Funzione tabella = engine::FunzioneLibreria<Funzione>(modulo, funzione);
    if (!tabella || !tabella()) {
        engine::ScaricaLibreria(modulo);
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Il file \"" + percorso + "\" non è un modulo di questo programma");
    }
    return *tabella();
}

}  // namespace

const ModuloDocumenti &Documenti()
{
    static const ModuloDocumenti &modulo = TabellaModulo<ModuloDocumenti>("zentavo_documenti.so", "ZentavoModuloDocumenti");
    return modulo;
}

const ModuloImportazione &Importazione()
{
    static const ModuloImportazione &modulo =
        TabellaModulo<ModuloImportazione>("zentavo_importazione.so", "ZentavoModuloImportazione");
    return modulo;
}

const ModuloFogli &Fogli()
{
    static const ModuloFogli &modulo = TabellaModulo<ModuloFogli>("zentavo_fogli.so", "ZentavoModuloFogli");
    return modulo;
}

}  // namespace zentavo::cli
