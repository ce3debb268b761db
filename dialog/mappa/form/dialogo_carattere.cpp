/*
 * Builds a small form dialog with a font name, a size and, when asked, a colour button. The chosen
 * colour is kept as a ColoreWin. It is converted to a QColor only for the picker and the button's
 * background. Scelta reads the current values back once the dialog has closed.
 */
#include "form/dialogo_carattere.hpp"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "opzioni/opz_vis.hpp"

namespace zentavo::mappa {

DialogoCarattere::DialogoCarattere(QWidget *genitore, const SceltaCarattere &iniziale, bool conColore)
    : QDialog(genitore), coloreScelto_(iniziale.colore) {
    setWindowTitle(QStringLiteral("Carattere"));
    auto *modulo = new QFormLayout(this);
    nome_ = new QFontComboBox(this);
    nome_->setCurrentFont(QFont(iniziale.nome));
    nome_->setEditable(true);
    // The combo is editable and its text is set after the font. This way a stored name that
    // matches no installed font still shows as written, and Scelta returns it unchanged, since it
    // reads currentText.
    nome_->setEditText(iniziale.nome);
    modulo->addRow(QStringLiteral("Carattere"), nome_);
    dimensione_ = new QSpinBox(this);
    // An initial size outside the range is clamped by the spin box.
    dimensione_->setRange(kDimensioneCarattereMinima, kDimensioneCarattereMassima);
    dimensione_->setValue(iniziale.dimensione);
    modulo->addRow(QStringLiteral("Dimensione"), dimensione_);
    if (conColore) {
        colore_ = new QPushButton(this);
        connect(colore_, &QPushButton::clicked, this, [this] {
            const QColor scelto = QColorDialog::getColor(QColoreDaWin(coloreScelto_), this);
            // Cancelling the picker gives an invalid colour, so the previous choice stays.
            if (scelto.isValid()) coloreScelto_ = ColoreWinDa(scelto);
            MostraColore();
        });
        MostraColore();
        modulo->addRow(QStringLiteral("Colore"), colore_);
    }
    auto *pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    modulo->addRow(pulsanti);
}

void DialogoCarattere::MostraColore() {
    // This is called only when conColore is set; otherwise colore_ stays null.
    colore_->setStyleSheet(QStringLiteral("background-color: %1").arg(QColoreDaWin(coloreScelto_).name()));
}

SceltaCarattere DialogoCarattere::Scelta() const {
    // Without a colour button, the initial colour is returned unchanged.
    return {nome_->currentText(), dimensione_->value(), coloreScelto_};
}

}  // namespace zentavo::mappa
