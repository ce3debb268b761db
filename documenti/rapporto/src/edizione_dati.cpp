/*
 * Reads the key=value lines of the edition file; a missing file leaves the defaults, and a
 * repeated key keeps its last value.
 */
#include "zentavo/rapporto/edizione_dati.hpp"

#include <fstream>

namespace zentavo::rapporto {

EdizioneDati LeggeEdizioneDati(const std::filesystem::path &cartella)
{
    EdizioneDati e;
    std::ifstream file(cartella / kNomeFileEdizione);
    for (std::string riga; std::getline(file, riga);) {
        // Drops a CR left by Windows line endings.
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        if (riga.rfind("data=", 0) == 0) e.data = riga.substr(5);
        if (riga.rfind("testo=", 0) == 0) e.testo = riga.substr(6);
        if (riga.rfind("origine=", 0) == 0) e.dimostrativi = riga.substr(8) == "DIMOSTRATIVI";
    }
    return e;
}

}  // namespace zentavo::rapporto
