// The A4 report ("Relazione") an engineer attaches to a design: the work,
// the site (with its map when the caller drew one), the grid points and
// their weights, the limit states, the ag–TR curve, the horizontal and
// vertical spectra, elastic and design, with their ordinates, the position
// sensitivity and the block that lets a checker reproduce the numbers.
// Italian text; one writer for `zentavo relazione` and the dialog's
// "Relazione PDF..." command, so both give the same pages for the same site.
#pragma once

#include <QImage>
#include <QString>

#include <filesystem>
#include <optional>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/spettri_sito.hpp"
#include "zentavo/rapporto/analisi_sito.hpp"
#include "zentavo/rapporto/riproducibilita.hpp"

namespace zentavo::grafico_spettri {

// The work block; any field may be empty.
struct LavoroRelazione {
    QString opera, committente, progettista, note;
};

// A picture of the site drawn by the caller's map, north up, covering the
// given WGS84 extent linearly (the report draws the graticule labels on its
// frame, the scale bar and the north arrow over it).
struct MappaSito {
    QImage immagine;
    double lonMin = 0, latMin = 0, lonMax = 0, latMax = 0;
};

struct DatiRelazione {
    QString comune, provincia;        // empty when no municipality contains the site
    bool comuneDalleCoordinate = false;  // found by containment for typed coordinates
    double lonWgs84 = 0, latWgs84 = 0;
    double lonEd50 = 0, latEd50 = 0;
    std::optional<float> altitudine;  // metres above sea level
    QString fonteAltitudine;          // where the altitude comes from, e.g. "indicata dall'utente"
    TGIS_DatiOut rec{};               // the engine's record of the site, ag in g
    int VN = 50, CU = 2;
    uint8_t normativa = 5;            // the code the return periods follow (5: D.M. 14/01/2008)
    engine::DatiSpettro spettro;      // soil, topography, damping, q
    LavoroRelazione lavoro;
    std::optional<rapporto::AnalisiSito> analisi;
    std::optional<rapporto::Riproducibilita> riproducibilita;
    std::optional<MappaSito> mappa;
};

// The site's name as every page's footer and the document's title show it.
QString NomeSito(const DatiRelazione &d);

// Writes the report as a PDF (A4, text and embedded fonts, title set),
// replaced atomically; throws std::runtime_error (Italian message) when a
// spectrum input is out of domain or the file cannot be written. Needs a
// QGuiApplication.
void ScriveRelazionePdf(const std::filesystem::path &percorso, const DatiRelazione &d);

}  // namespace zentavo::grafico_spettri
