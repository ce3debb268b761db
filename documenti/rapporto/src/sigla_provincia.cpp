/*
 * Looks up a province's code in the install folder's list and falls back to the given name.
 */
#include "zentavo/rapporto/sigla_provincia.hpp"

#include <stdexcept>

#include "zentavo/archivio/sigle_province.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/nomi_piegati.hpp"

namespace zentavo::rapporto {

std::string SiglaProvincia(const std::filesystem::path &cartella, const std::string &provincia)
{
    if (provincia.empty()) return provincia;
    try {
        // Both sides go through the same Windows-1252 conversion and folding; any exception from
        // that or from reading the list ends in the fallback.
        const std::string cercata = testo::NomePiegato(testo::Windows1252DaUtf8(provincia));
        for (const archivio::SiglaProvincia &s :
             archivio::LeggeSigleProvince(cartella / archivio::kNomeFileSigleProvince))
            if (testo::NomePiegato(testo::Windows1252DaUtf8(s.provincia)) == cercata) return s.sigla;
    } catch (const std::exception &) {
        // The name serves as well as its code.
    }
    return provincia;
}

}  // namespace zentavo::rapporto
