/*
 * Saves and loads the province-code table as plain text, one "code;name" line per entry. Writing
 * goes through ScriveFileAtomico, and reading goes through LeggeFileIntero. On reading, LF and
 * CRLF line ends both work, blank lines are skipped and a missing file gives an empty table.
 */
#include "zentavo/archivio/sigle_province.hpp"

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::archivio {
namespace fs = std::filesystem;

void ScriveSigleProvince(const fs::path &percorso, const std::vector<SiglaProvincia> &sigle)
{
    std::string testo;
    // Each entry becomes a line like "FC;Forlì-Cesena\n". The last line also ends in '\n', which
    // reading accepts.
    for (const SiglaProvincia &s : sigle) testo += s.sigla + ';' + s.provincia + '\n';
    ScriveFileAtomico(percorso, std::vector<uint8_t>(testo.begin(), testo.end()));
}

std::vector<SiglaProvincia> LeggeSigleProvince(const fs::path &percorso)
{
    std::vector<SiglaProvincia> sigle;
    std::error_code e;
    // With the error_code overload, fs::exists does not throw. A failed check therefore also
    // returns an empty table.
    if (!fs::exists(percorso, e)) return sigle;
    const std::vector<uint8_t> dati = LeggeFileIntero(percorso, 1u << 20);
    const std::string testo(dati.begin(), dati.end());
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        std::size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos) fine = testo.size();
        std::string riga = testo.substr(inizio, fine - inizio);
        // Dropping a trailing CR makes CRLF files give the same fields as LF files.
        if (!riga.empty() && riga.back() == '\r') riga.pop_back();
        inizio = fine + 1;
        // This skips blank lines, including the empty tail after a final '\n'.
        if (riga.empty()) continue;
        const std::size_t separatore = riga.find(';');
        if (separatore == std::string::npos)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Riga senza \";\" nel file \"" + TestoPercorso(percorso) + "\"");
        // The split is at the first ';', so "BZ;Bolzano;x" gives code "BZ" and name "Bolzano;x".
        sigle.push_back({riga.substr(0, separatore), riga.substr(separatore + 1)});
    }
    return sigle;
}

}  // namespace zentavo::archivio
