/*
 * Finds the name of the municipality whose boundary contains a point, returning an empty string
 * whenever the boundary file is missing, no shape contains the point or the archive lookup fails
 * with `ErroreZentavo`.
 */
#include "zentavo/cli/comune_del_sito.hpp"

#include <vector>

#include "zentavo/archivio/confini_comuni.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;

std::string ComuneCheContiene(const fs::path &cartella, double lon, double lat)
{
    const fs::path confini = cartella / archivio::kNomeFileConfiniComuni;
    // A data folder without the boundary file simply gives no name.
    if (!fs::is_regular_file(confini)) return {};
    try {
        const std::vector<int64_t> forme = archivio::FormeCheContengono(confini, lon, lat);
        if (forme.empty()) return {};
        if (const auto nome = archivio::NomePrimoComuneConForma(cartella, forme))
            return testo::Utf8DaWindows1252(testo::LeggeStringaCorta(*nome));
    } catch (const engine::ErroreZentavo &) {
        // The name is a courtesy of the report; the numbers do not need it.
    }
    return {};
}

}  // namespace zentavo::cli
