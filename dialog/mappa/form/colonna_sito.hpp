// The right-hand site column. Its inspector, the location tools and the
// closing buttons belong to the site half of the dialog, which is not built
// yet: the column shows their places with every control disabled.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace zentavo::mappa {

class ColonnaSito : public QFrame {
    Q_OBJECT

public:
    explicit ColonnaSito(QWidget *genitore);

    // The notice dating the municipality lists; the form sets its text from
    // the installed lists' edition (AvvisoElenchi).
    QLabel *StaticText1;
    QPushButton *SB_CalcDist;
    QPushButton *SB_CalcAlt;
    QPushButton *SB_LocUtente;
    QPushButton *SB_Applica;
    QPushButton *SB_Chiudi;
    QPushButton *SB_Annulla;
};

}  // namespace zentavo::mappa
