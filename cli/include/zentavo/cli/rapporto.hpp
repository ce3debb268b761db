// The machine formats (CSV, JSON) of a result record, beside the report
// lines the command shares with the map dialog.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/gis_tipi.h"
#include "zentavo/rapporto/righe_rapporto.hpp"

namespace zentavo::cli {

// The report's lines live with the dialog's report; the command prints the
// same lines.
using rapporto::DatiRapporto;
using rapporto::kRigaSitoNonValido;
using rapporto::kStatiRapporto;
using rapporto::RigheRapporto;
using rapporto::SitoCalcolabile;
using rapporto::StatoLimiteRapporto;

// What the machine formats say of a site for which the dialog's report would
// show only its warning line: they refuse it rather than present its numbers
// as a result.
inline constexpr const char *kMessaggioSitoFuoriGriglia =
    "Coordinate del sito non valide: fuori dalla griglia di riferimento (meno di tre punti della maglia) e non "
    "su un'isola minore";

// CSV: the header and the four rows (SLO, SLD, SLV, SLC) of a record. Every
// float is written with the shortest text that reads back as the same float.
std::string IntestazioneCsvRisultato();
std::vector<std::string> RigheCsvRisultato(const TGIS_DatiOut &rec);
// The same four rows appended to `csv`, each after `prefisso` and ending in
// a line feed.
void ScriveRigheCsvRisultato(ScrittoreCsv &csv, std::string_view prefisso, const TGIS_DatiOut &rec);

// JSON: one object with the site, the four limit states and the vertices,
// indented by `rientro` blanks (-1: on one line).
std::string JsonRisultato(const TGIS_DatiOut &rec, const DatiRapporto &dati, int rientro = 2);

// The result as Markdown lines: `intestazione` as a list, the limit states as
// a table (the report's decimals), the grid points; the report's warning line
// alone for a site the grid does not cover.
std::vector<std::string> RigheMarkdown(const TGIS_DatiOut &rec, const DatiRapporto &dati,
                                       const std::vector<std::string> &intestazione);

}  // namespace zentavo::cli
