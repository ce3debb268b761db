// The one-page A4 report ("Relazione") an engineer attaches to a structural
// report: the site, the grid points around it, the work data, the parameters
// of the four limit states, the spectrum coefficients and the chart, the grid
// and the code they come from. Italian text; shared by `zentavo relazione`
// and the dialog's "Relazione" command.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/spettri_sito.hpp"

class QPainter;
class QRectF;

namespace zentavo::grafico_spettri {

struct DatiRelazione {
    QString comune, provincia;        // empty when the site was typed as coordinates
    double lonWgs84 = 0, latWgs84 = 0;
    double lonEd50 = 0, latEd50 = 0;
    std::optional<float> altitudine;  // metres above sea level
    TGIS_DatiOut rec{};               // the engine's record of the site
    int VN = 50, CU = 2;
    engine::DatiSpettro spettro;              // soil, topography, damping
};

// Paints the page into `pagina` (device units; `puntiPerMm` device units per
// millimetre). Throws std::runtime_error when a spectrum input is out of
// domain.
void DisegnaRelazione(QPainter &p, const QRectF &pagina, double puntiPerMm, const DatiRelazione &d);

// Writes the page as a PDF, replaced atomically; throws std::runtime_error
// (Italian message) on failure. Needs a QGuiApplication.
void ScriveRelazionePdf(const std::filesystem::path &percorso, const DatiRelazione &d);

}  // namespace zentavo::grafico_spettri
