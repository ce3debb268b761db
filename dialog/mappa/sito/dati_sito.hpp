// The dialog's site and work data as one value: where the site is (WGS84 as
// the fields show it, and the ED50 point the engine computes for), its
// altitude and where that altitude came from, the distance from the coast
// once measured, the input mode and datum, the administrative units that
// hold it, and the work data. The site column, the lists, the report and
// the map show it; the record handed back to the caller is filled from it.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "sito/calcolo_sito_dialogo.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/gis_tipi.h"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

// How the site was chosen: the items of "Modalità", in order.
enum class ModalitaSito : int { PerCoordinate = 0, PerLocalita = 1, Utente = 2 };

// A WGS84 point, degrees, as the coordinate fields hold it (four decimals).
struct PuntoWgs84 {
    double lon = 0, lat = 0;
    bool operator==(const PuntoWgs84 &) const = default;
};

// Where the altitude came from.
enum class FonteAltitudine : uint8_t {
    Nessuna,   // nothing known: shown "n.d."
    Digitata,  // typed by the person, or handed in by the caller for its site
    Comune,    // the municipality table
    Servizio,  // the online map's elevation service
};

// Where the altitude came from, as the PDF report says it beside the
// figure (the command's report uses the same words for the same sources);
// empty for Nessuna, which claims no source.
QString TestoFonteAltitudine(FonteAltitudine fonte);

struct AltitudineSito {
    std::optional<float> metri;  // none: "n.d."
    FonteAltitudine fonte = FonteAltitudine::Nessuna;
    // The site it was given for; none for an altitude typed since the last
    // change of site, which belongs to the next site applied.
    std::optional<PuntoWgs84> sito;
};

// The altitude of the site once it is at `nuovo`. `delComune`: the altitude
// of the municipality now holding it, none when there is none (NaN: the
// table does not know it, shown "n.d."); `sceltoComune`: the person chose
// that municipality, whose altitude then wins. Otherwise an altitude
// given for this very site (or typed for the next one) is kept, and one that
// belonged to another site gives way to the municipality's, or to "n.d.".
AltitudineSito AltitudinePerSito(const AltitudineSito &attuale, PuntoWgs84 nuovo,
                                 std::optional<float> delComune, bool sceltoComune);

struct DatiSito {
    PuntoWgs84 wgs84;
    // The engine's point: the WGS84 point converted (single precision).
    engine::CoordGeo ed50{0, 0};
    // At the start the altitude field is empty, which reads as 0 m, for the
    // first site shown only.
    AltitudineSito altitudine{0.0f, FonteAltitudine::Digitata, std::nullopt};
    std::optional<float> distanzaCosta;  // km; none until measured
    ModalitaSito modalita = ModalitaSito::PerCoordinate;
    bool datumED50 = false;  // the coordinates are typed in ED50
    // Shape indices in the region, province and municipality layers, -1
    // when none, and their names.
    int regione = -1, provincia = -1, comune = -1;
    QString nomeRegione, nomeProvincia, nomeComune;
    // The municipality chosen in the list "Comune" as the list names it, its
    // placeholder when none is chosen: the name the caller's record gets.
    QString nomeLocalita = kSegnapostoComune;
    DatiOpera opera{50, 2};
    uint8_t normativa = Norm_DM2008;

    // VR = VN × CU's coefficient, years, rounded once to single precision
    // as the engine forms it; none when the engine refuses the work data.
    std::optional<float> VR() const;
    // VR as the calculation takes it: the 2008 code raises it to 35 years.
    std::optional<float> VRNelCalcolo() const;
};

// The site moved to `p`: the ED50 point follows.
void ImpostaPosizione(DatiSito &sito, PuntoWgs84 p);

}  // namespace zentavo::mappa
