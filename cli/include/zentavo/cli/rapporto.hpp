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
using rapporto::NotaTRLimitato;
using rapporto::RecordDaStampare;
using rapporto::RigheRapporto;
using rapporto::SitoCalcolabile;
using rapporto::StatoLimiteRapporto;
using rapporto::ZonaTabella2;

// What the machine formats say of a site for which the dialog's report would
// show only its warning line: they refuse it rather than present its numbers
// as a result.
inline constexpr const char *kMessaggioSitoFuoriGriglia =
    "Coordinate del sito non valide: fuori dalla griglia di riferimento (meno di tre punti della maglia) e non "
    "su un'isola minore";

// The same for a site as the user typed it, with a hint when the user seems
// to have typed latitude and longitude in each other's place.
std::string MessaggioSitoFuoriGriglia(rapporto::PuntoED50 comeScritto);
inline std::string MessaggioSitoFuoriGriglia(const Sito &comeScritto)
{
    return MessaggioSitoFuoriGriglia(rapporto::PuntoED50{comeScritto.lon, comeScritto.lat});
}

// The return period of limit state `indice` (GIS_SLV .. GIS_SLO) as the
// formula gives it for `opera`, before the grid's clamp to 30..2475 years.
int32_t TRCalcolato(const DatiOpera &opera, int indice);

// The notes of every clamped state of `opera`, SLO to SLC.
std::vector<std::string> NoteTRLimitati(const DatiOpera &opera);

// The library's legacy per-vertex ag (tenths of g divided by 9.806, neither
// g nor m/s²): written only when --campi names it, so nobody takes it for
// the decree's ag by accident.
inline constexpr const char *kCampoAgVertice = "ag_vertice_g9806";

// CSV: the header and the four rows (SLO, SLD, SLV, SLC) of a record; the
// per-vertex legacy ag with `agVertice`. TR_calcolato is the return period
// before the grid's clamp, for the work `opera` (empty without one). Every
// float is written with the shortest text that reads back as the same float.
// The writers print RecordDaStampare of the record: a small island's table
// values, and no grid points for it.
std::string IntestazioneCsvRisultato(bool agVertice = false);
std::vector<std::string> RigheCsvRisultato(const TGIS_DatiOut &rec, bool agVertice = false,
                                           const DatiOpera *opera = nullptr);
// The same four rows appended to `csv`, each after `prefisso` and ending in
// a line feed.
void ScriveRigheCsvRisultato(ScrittoreCsv &csv, std::string_view prefisso, const TGIS_DatiOut &rec,
                             bool agVertice = false, const DatiOpera *opera = nullptr);

// JSON: one object with the site, the four limit states (with TR_calcolato
// when `opera` is given) and the vertices (their legacy ag with
// `agVertice`), indented by `rientro` blanks (-1: on one line).
std::string JsonRisultato(const TGIS_DatiOut &rec, const DatiRapporto &dati, int rientro = 2, bool agVertice = false,
                          const DatiOpera *opera = nullptr);

// The result as Markdown lines: `intestazione` as a list, the limit states as
// a table (the report's decimals), the grid points; the report's warning line
// alone for a site the grid does not cover.
std::vector<std::string> RigheMarkdown(const TGIS_DatiOut &rec, const DatiRapporto &dati,
                                       const std::vector<std::string> &intestazione);

}  // namespace zentavo::cli
