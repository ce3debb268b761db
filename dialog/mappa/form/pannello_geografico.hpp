// "Opzioni elem. geografici": the reference grid (visibility, point size and
// style, value labels, return period, label font), lakes and rivers, roads.
#pragma once

#include <string>
#include <vector>

#include "form/pannello_opzioni.hpp"

namespace zentavo::mappa {

class PannelloGeografico : public PannelloOpzioni {
    Q_OBJECT

public:
    explicit PannelloGeografico(QWidget *genitore);

    // Says, once and where the person looks for it, which layers of the
    // install folder were missing (their paths as the layer loading lists
    // them): an item whose layers are all missing is unticked and disabled,
    // and its tooltip names the missing files.
    void SegnalaStratiMancanti(const std::vector<std::string> &mancanti);

    QCheckBox *CB_VisGriglia;       // "GRIGLIA"
    QSpinBox *SE_DimPntGriglia;     // "Dimensione punti"
    QToolButton *SB_StilePnt;       // "Stile punti"
    QCheckBox *CB_VisEticPnt;       // "Valori"
    QComboBox *NxComboBoxItem1;     // "Tempo di ritorno"
    QToolButton *NxToolbarItem3;    // "Carattere"
    QCheckBox *CheckBox3;           // "LAGHI E FIUMI"
    QSpinBox *SpinEdit3;            // "Spessore bordo"
    QToolButton *SpeedButton9;      // "Colore bordo"
    QToolButton *SpeedButton10;     // "Colore riempimento"
    QCheckBox *CheckBox5;           // "STRADE"
    QSpinBox *SpinEdit5;            // "Spessore"
    QToolButton *SpeedButton12;     // "Colore"
};

// Items of "Tempo di ritorno", one per reference return period.
QStringList VociTempoRitorno();

}  // namespace zentavo::mappa
