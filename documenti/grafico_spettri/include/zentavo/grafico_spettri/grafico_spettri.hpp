// The chart of a site's response spectra: one curve per limit state on
// common axes (T [s], ordinate in g), with grid lines and a legend. Painted
// with a QPainter into any rectangle, so the same drawing serves a PNG, an SVG,
// the PDF report and the dialog's view.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "zentavo/engine/spettri_sito.hpp"

namespace zentavo::grafico_spettri {

struct Curva {
    QString etichetta;             // legend text
    QColor colore;
    std::vector<double> x, y;      // same size
    Qt::PenStyle tratto = Qt::SolidLine;  // dashed for design spectra, dotted for vertical ones
};

struct DatiGrafico {
    QString titolo;                // above the plot; empty for none
    QString etichettaX = QStringLiteral("T [s]");
    QString etichettaY = QStringLiteral("Se [g]");
    std::vector<Curva> curve;
};

// The colour of each limit state, SLO, SLD, SLV, SLC (index as SpettriSito).
QColor ColoreStatoLimite(std::size_t indice);

// The four curves of `tipo` at `periodi`, labelled "SLO (TR = 30 anni)".
// Each spectrum was already validated by CalcolaSpettriSito; `periodi` must
// be finite and non-negative (as PeriodiSpettro gives).
DatiGrafico GraficoSpettriSito(const engine::SpettriSito &spettri, engine::TipoSpettro tipo, const std::vector<double> &periodi,
                               const QString &titolo = {});

// The families of curves a chart of a site's spectra can hold.
enum class FamigliaCurve {
    Elastico,     // Se of the four states, solid
    Progetto,     // Sd of SLV and SLC with q, dashed
    Verticale,    // Sve of the four states, dotted; Sd,v of SLV and SLC with q verticale, dash-dotted
    Spostamento   // SDe of the four states [m]: a chart of its own, its unit differs
};

// "elastico", "progetto", "verticale", "spostamento" (case-insensitive).
std::optional<FamigliaCurve> FamigliaDaTesto(std::string_view testo);

// The chart of `famiglie` (in the order given, each once) at `periodi`; the
// legend names each curve ("Se SLV", "Sd SLV (q = 3.9)", ...) and the y axis
// the ordinates it holds.
DatiGrafico GraficoFamiglie(const engine::SpettriSito &spettri, const std::vector<FamigliaCurve> &famiglie,
                            const std::vector<double> &periodi, const QString &titolo = {});

// Paints the chart into `area` (device units), scaling text and lines to the
// area's height, with text never below 7 points of the device so that a
// small on-screen chart stays legible.
void DisegnaGrafico(QPainter &p, const QRectF &area, const DatiGrafico &dati);

// Writes the chart as PNG (w×h pixels) or SVG, chosen by the extension of
// `percorso` (.png or .svg, any case); the file is replaced atomically.
// Throws std::runtime_error with an Italian message on an unknown extension
// or a failed write. Needs a QGuiApplication.
void SalvaGrafico(const std::filesystem::path &percorso, const DatiGrafico &dati, int larghezza = 1200,
                  int altezza = 800);

}  // namespace zentavo::grafico_spettri
