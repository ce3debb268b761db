// The results panel under the map (Panel3): the report in white fixed-pitch
// bold on blue, and its buttons to hide, save and print it; beside the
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
};

}  // namespace zentavo::mappa
