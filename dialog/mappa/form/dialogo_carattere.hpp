// The font dialog of the option panels: font name, size in points and, for
// the administrative layers, the label colour.
#pragma once

#include <QDialog>

#include "controllo/colore_win.hpp"
#include "form/scelta_carattere.hpp"

class QFontComboBox;
class QSpinBox;
class QPushButton;

namespace zentavo::mappa {

class DialogoCarattere : public QDialog {
    Q_OBJECT

public:
    DialogoCarattere(QWidget *genitore, const SceltaCarattere &iniziale, bool conColore);
    SceltaCarattere Scelta() const;

private:
    void MostraColore();

    QFontComboBox *nome_;
    QSpinBox *dimensione_;
    QPushButton *colore_ = nullptr;
    ColoreWin coloreScelto_;
};

}  // namespace zentavo::mappa
