// The result as Markdown, for engineers who paste it into a design report:
// the heading as a list, the four limit states as a table, the grid points.
#include "zentavo/cli/rapporto.hpp"

#include "zentavo/engine/isole.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::cli {

using testo::FormatoFisso;

// Builds the Markdown lines from the record the other outputs print. The caller's heading lines
// become list items, followed by the site's ED50 coordinates and altitude, where a missing
// altitude is printed as "n.d.".
std::vector<std::string> RigheMarkdown(const TGIS_DatiOut &calcolato, const DatiRapporto &dati,
                                       const std::vector<std::string> &intestazione)
{
    const TGIS_DatiOut rec = RecordDaStampare(calcolato, dati.sito);
    const int zona = ZonaTabella2(calcolato, dati.sito);
    std::vector<std::string> righe;
    righe.push_back("## Azione sismica di progetto" + (dati.comune.empty() ? "" : " - Comune di " + dati.comune));
    righe.emplace_back();
    for (const std::string &r : intestazione) righe.push_back("- " + r);
    righe.push_back("- Sito in ED50: lon " + FormatoFisso(dati.sito.lon, 1, 4) + "°, lat " +
                    FormatoFisso(dati.sito.lat, 1, 4) + "°; altitudine " +
                    (dati.altitudine ? FormatoFisso(*dati.altitudine, 1, 2) + " m s.l.m." : "n.d."));
    righe.emplace_back();
    // For a site that cannot be computed, the output ends with a bold notice after the heading,
    // with no table.
    if (!SitoCalcolabile(rec, dati.sito)) {
        righe.push_back(std::string("**") + kRigaSitoNonValido + "**");
        return righe;
    }
    righe.push_back("| Stato limite | TR [anni] | ag [g] | Fo [-] | Tc* [s] |");
    righe.push_back("| --- | ---: | ---: | ---: | ---: |");
    for (const StatoLimiteRapporto &s : kStatiRapporto) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        righe.push_back(std::string("| ") + s.nome + " | " + FormatoFisso(p.Tr, 1, 0) + " | " +
                        FormatoFisso(p.ag, 1, 3) + " | " + FormatoFisso(p.Fo, 1, 3) + " | " +
                        FormatoFisso(p.Tc_s, 1, 3) + " |");
    }
    righe.emplace_back();
    // A small-island zone uses constant values from the table, so the list of grid points is
    // replaced by the names of the zone's islands.
    if (zona != 0) {
        righe.push_back(std::string("Valori costanti del D.M. 14/01/2008, Allegato B, Tabella 2 per le isole: ") +
                        engine::IsoleDellaZona(zona) + ".");
        return righe;
    }
    std::string punti;
    // Grid point ids of zero are skipped. For example, ids 0, 12, 0, 15 give "12, 15".
    for (int k = 0; k < 4; ++k)
        if (const int32_t id = rec.NumPunti[k]; id != 0) punti += (punti.empty() ? "" : ", ") + std::to_string(id);
    righe.push_back("Punti della maglia di riferimento: " + punti + ".");
    return righe;
}

}  // namespace zentavo::cli
