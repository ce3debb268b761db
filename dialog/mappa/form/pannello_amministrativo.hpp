// "Opzioni elem. amministrativi": visibility, border width and colours, names
// and label font of the regions, provinces and municipalities.
#pragma once

#include <array>

#include "form/pannello_opzioni.hpp"

namespace zentavo::mappa {

// The items of one administrative layer.
struct VociLayerAmministrativo {
    QCheckBox *visibile;            // CB_VisReg, CB_VisProv, CB_VisCom
    QSpinBox *spessoreBordo;        // SE_SpessBReg, SE_SpessBProv, SE_SpessBCom
    QToolButton *coloreBordo;       // NxToolbarItem1, 4, 6
    QToolButton *coloreRiempimento; // NxToolbarItem2, 5, 9
    QCheckBox *nomi;                // CB_VisNomiReg, CB_VisNomiProv, CB_VisNomiCom
    QToolButton *carattere;         // NxToolbarItem7, 8, 10
};

class PannelloAmministrativo : public PannelloOpzioni {
    Q_OBJECT

public:
    explicit PannelloAmministrativo(QWidget *genitore);

    // Indexed by layer handle: 0 regions, 1 provinces, 2 municipalities.
    const VociLayerAmministrativo &Voci(int layer) const { return voci_.at(layer); }

private:
    std::array<VociLayerAmministrativo, 3> voci_;
};

}  // namespace zentavo::mappa
