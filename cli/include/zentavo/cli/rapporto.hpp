// The results report of the map dialog, line for line, and the machine
// formats (CSV, JSON) of the same result record.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/gis_tipi.h"

namespace zentavo::cli {

struct DatiRapporto {
    std::string comune;             // UTF-8; empty when no municipality is known
    std::optional<float> altitudine; // metres; nothing when unknown
    CoordED50 sito;                 // the point the engine ran for
};

// Whether the record holds the parameters of a site the engine covers: at
// least three grid points around it, or inside a small-island zone. For any
// other site the dialog's report is the single warning line, and the machine
// formats refuse it with kMessaggioSitoFuoriGriglia rather than present its
// numbers as a result.
bool SitoCalcolabile(const TGIS_DatiOut &rec, CoordED50 sito);
inline constexpr const char *kMessaggioSitoFuoriGriglia =
    "Coordinate del sito non valide: fuori dalla griglia di riferimento (meno di tre punti della maglia) e non "
    "su un'isola minore";

// The report's lines (UTF-8, without line ends). Numbers use a decimal
// point; an unknown altitude prints as "n.d." in the number's place.
std::vector<std::string> RigheRapporto(const TGIS_DatiOut &rec, const DatiRapporto &dati);

// CSV: the header and the four rows (SLO, SLD, SLV, SLC) of a record. Every
// float is written with the shortest text that reads back as the same float.
std::string IntestazioneCsvRisultato();
std::vector<std::string> RigheCsvRisultato(const TGIS_DatiOut &rec);

// JSON: one object with the site, the four limit states and the vertices.
std::string JsonRisultato(const TGIS_DatiOut &rec, const DatiRapporto &dati);

}  // namespace zentavo::cli
