// The results panel under the map (Panel3): the report in white fixed-pitch
// bold on blue, every line in sight, and its buttons to hide, save and print it; beside the
// report, on a second tab, the site's response spectra.
#pragma once

#include <QFrame>

class QTabWidget;
class QTextEdit;
class QToolButton;

namespace zentavo::mappa {

class VistaSpettri;

class PannelloRisultati : public QFrame {
    Q_OBJECT

public:
    explicit PannelloRisultati(QWidget *genitore);

    QTextEdit *LR_Dati;
    QTabWidget *Schede;         // "Rapporto", "Spettri"
    VistaSpettri *Spettri;
    QToolButton *ToolButton6;   // hide the panel
    QToolButton *ToolButton10;  // save the report
    QToolButton *ToolButton11;  // print the report

private:
    // Tall enough for every line of the report, wrapped lines included, or
    // for the chart.
    void AdattaAltezza();
};

}  // namespace zentavo::mappa
