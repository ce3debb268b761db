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

// The zone (1..5) of the decree's small-island table whose constants the
// site gets: its island zone when the grid points around it are too few
// (NumVert ≤ 2); 0 for a site the grid covers or one at sea.
int ZonaTabella2(const TGIS_DatiOut &rec, PuntoED50 sito);

// The record as every output prints it. For a site of ZonaTabella2, each
// state's ag, Fo, Tc* are the table's own values (engine::ValoriDellaZona)
// rather than the distance-weighted mean of four equal values, whose last bit
// depends on where the site lies; and the grid points are cleared, since the
// engine's four "vertices" are the zone's corners with made-up numbers 1..4.
// Any other record comes back unchanged. The library's exports keep the
// computed record, bit for bit.
TGIS_DatiOut RecordDaStampare(TGIS_DatiOut rec, PuntoED50 sito);

// "SLC: TR calcolato 3796 anni, oltre il limite della griglia: usati i valori
// di TR = 2475 anni" when the grid's range (30..2475 years) clamped the
// state's return period `calcolato`; empty otherwise. Said by every output,
// as the 35-year floor of VR is.
std::string NotaTRLimitato(const char *stato, int32_t calcolato);

// The return period of limit state `indice` (GIS_SLV .. GIS_SLO) as the
// formula gives it for a work of nominal life VN and use class CU, before the
// grid's clamp; INT32_MAX for one beyond 32 bits.
int32_t TRCalcolato(uint8_t normativa, int32_t VN, uint8_t CU, int indice);

// The NotaTRLimitato of every state the grid's range clamps, SLO to SLC: the
// lines the command's outputs and the PDF report say alike.
std::vector<std::string> NoteTRLimitati(uint8_t normativa, int32_t VN, uint8_t CU);

inline constexpr const char *kRigaSitoNonValido = "ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!";

// The report's lines (UTF-8, without line ends) for a record whose ag are in
// g; NumVert and NumPunti give the grid points around the site (0 marks a
// repeated vertex). Numbers use a decimal point whatever the locale; an
// unknown altitude prints as "n.d." in the number's place.
std::vector<std::string> RigheRapporto(const TGIS_DatiOut &rec, const DatiRapporto &dati);

}  // namespace zentavo::rapporto
