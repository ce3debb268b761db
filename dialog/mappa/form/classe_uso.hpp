// The work's use class as the 2008 decree (§2.4.2) describes it, and the
// reference period VR = VN × CU it gives (§2.4.3): the list "Classe d'uso"
// shows each class with its coefficient CU and the decree's short
// description, and the site column shows VR beside the work data.
#pragma once

#include <QComboBox>
#include <QString>
#include <cstdint>

#include "sito/dati_sito.hpp"

namespace zentavo::mappa {

inline constexpr int kNumeroClassiUso = 4;

// Class `indice` 0..3 ("I" to "IV") as the list shows it:
// "II · CU 1.0 · Normali affollamenti, …".
QString TestoClasseUso(int indice);
// The decree's whole description of class `indice` 0..3, for the tooltip.
QString DescrizioneClasseUso(int indice);

// The site's VR in years as the calculation takes it: "50", "52.5"; where
// the 2008 code raises VR to its 35-year floor, the product and the floor,
// "24.5 (35 nel calcolo)"; "n.d." for work data the calculation refuses.
QString TestoPeriodoRiferimento(const DatiSito &sito);

// "Classe d'uso": the items' own texts stay the class numerals "I" to "IV"
// (what the caller's record and the tests read as the current text); the
// list and the closed box show them with CU and the description.
class ElencoClasseUso : public QComboBox {
    Q_OBJECT

public:
    explicit ElencoClasseUso(QWidget *genitore);

protected:
    void paintEvent(QPaintEvent *evento) override;
};

}  // namespace zentavo::mappa
