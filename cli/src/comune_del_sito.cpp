#include "zentavo/cli/comune_del_sito.hpp"

#include <algorithm>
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
    if (!fs::is_regular_file(confini)) return {};
    try {
        const std::vector<int64_t> forme = archivio::FormeCheContengono(confini, lon, lat);
        if (forme.empty()) return {};
        for (const TCoordComune &c : LeggeDatabaseComuni(cartella))
            if (std::find(forme.begin(), forme.end(), int64_t{c.Id_sf_COM}) != forme.end())
                return testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Nome));
    } catch (const ErroreZentavo &) {
        // The name is a courtesy of the report; the numbers do not need it.
    }
    return {};
}

}  // namespace zentavo::cli
