// The results report of the map dialog, line for line: the fixed texts, TAB
// separators and number formats an engineer reads in the dialog's results
// panel, saves as text, and gets from `zentavo parametri`. One builder for
// both, so the two never drift apart.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "zentavo/gis_tipi.h"

namespace zentavo::rapporto {

struct PuntoED50 {
    float lon, lat;  // decimal degrees
};

// The limit states in the order every report lists them: SLO, SLD, SLV, SLC.
struct StatoLimiteRapporto {
    const char *nome;
    const TGIS_ParZS TGIS_DatiOut::*parametri;
};
inline constexpr std::array<StatoLimiteRapporto, 4> kStatiRapporto = {{{"SLO", &TGIS_DatiOut::SLO},
                                                                      {"SLD", &TGIS_DatiOut::SLD},
                                                                      {"SLV", &TGIS_DatiOut::SLV},
                                                                      {"SLC", &TGIS_DatiOut::SLC}}};

struct DatiRapporto {
    std::string comune;               // UTF-8; empty when no municipality is known
    std::optional<float> altitudine;  // metres; nothing when unknown ("n.d.")
    PuntoED50 sito;                   // the point the engine ran for
};

// Whether the record holds the parameters of a site the engine covers: at
// least three grid points around it (NumVert), or inside a small-island zone.
// For any other site the report is the single warning line.
bool SitoCalcolabile(const TGIS_DatiOut &rec, PuntoED50 sito);

inline constexpr const char *kRigaSitoNonValido = "ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!";

// The report's lines (UTF-8, without line ends) for a record whose ag are in
// g; NumVert and NumPunti give the grid points around the site (0 marks a
// repeated vertex). Numbers use a decimal point whatever the locale; an
// unknown altitude prints as "n.d." in the number's place.
std::vector<std::string> RigheRapporto(const TGIS_DatiOut &rec, const DatiRapporto &dati);

}  // namespace zentavo::rapporto
