// The results panel under the map (Panel3). The report and its buttons belong
// to the site half of the dialog, not built yet: the panel keeps its place,
// colours and font, and its buttons are disabled.
#pragma once

#include <QFrame>

class QTextEdit;
class QToolButton;

namespace zentavo::mappa {

class PannelloRisultati : public QFrame {
    Q_OBJECT

public:
    explicit PannelloRisultati(QWidget *genitore);

    QTextEdit *LR_Dati;
    QToolButton *ToolButton6;   // hide the panel
    QToolButton *ToolButton10;  // save the report
    QToolButton *ToolButton11;  // print the report
};

}  // namespace zentavo::mappa
