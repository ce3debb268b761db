/*
 * Resolves the dialog's own file locations from the engine's DLL folder. Writes always go to the
 * user's folder; reads prefer that folder and fall back to the copy in the data folder.
 */
#include "form/cartella_file_dialogo.hpp"

#include <filesystem>
#include <system_error>

#include "opzioni/file_opzioni.hpp"
#include "zentavo/engine/cartelle_installazione.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

std::string CartellaFileDialogo() { return engine::CartellaFileUtente(engine::MotoreGIS.CartellaDll); }

std::string FileOpzioniDaLeggere()
{
    const std::string propria = FileOpzioniDaScrivere();
    // With the error_code overload a filesystem error does not throw; it counts as the file not
    // existing, so the data folder's copy is read.
    std::error_code ec;
    if (std::filesystem::exists(propria, ec)) return propria;
    return engine::MotoreGIS.CartellaDll + kNomeFileOpzioni;
}

std::string FileOpzioniDaScrivere() { return CartellaFileDialogo() + kNomeFileOpzioni; }

}  // namespace zentavo::mappa
