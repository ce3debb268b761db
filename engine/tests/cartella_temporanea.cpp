/*
 * Creates a uniquely named folder under the system temporary directory when built, and removes it
 * with everything inside when destroyed.
 */
#include "cartella_temporanea.hpp"

#include <cstdlib>

#include <stdexcept>
#include <system_error>

namespace zentavo::prova {

CartellaTemporanea::CartellaTemporanea()
{
    std::string modello = (std::filesystem::temp_directory_path() / "zentavo-prova-XXXXXX").string();
    if (!mkdtemp(modello.data())) throw std::runtime_error("mkdtemp failed");
    percorso_ = modello;
}

CartellaTemporanea::~CartellaTemporanea()
{
    std::error_code ignorato;
    // Errors are discarded into the code, so the destructor never throws.
    std::filesystem::remove_all(percorso_, ignorato);
}

}  // namespace zentavo::prova
