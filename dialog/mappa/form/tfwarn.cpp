/*
 * Shows a fixed-size window holding the interpolation notice in a read-only plain-text box, with a
 * centred "Chiudi" button that accepts the dialog.
 */
#include "form/tfwarn.hpp"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentavo::mappa {

QString TestoAvvertenze() {
    // Every line of the literal ends in a newline, so the box keeps the notice's short lines as
    // written.
    return QStringLiteral(
        "I CALCOLI DI INTERPOLAZIONE\n"
        "SONO EFFETTUATI UTILIZZANDO\n"
        "LE \"TABELLE DEI PARAMETRI CHE\n"
        "DEFINISCONO L'AZIONE SISMICA\"\n"
        "CON I DATI UFFICIALI COSI' COME\n"
        "PUBBLICATI NELLA G.U. n.29 DEL\n"
        "04/02/2008. EVENTUALI DIFFERENZE\n"
        "CON ALTRE PROCEDURE POTREBBERO\n"
        "ESSERE DOVUTE ALL'UTILIZZO DI\n"
        "TABELLE CON UN DIVERSO GRADO DI\n"
        "APPROSIMAZIONE DEI DATI.");
}

TFWarn::TFWarn(QWidget *genitore)
    : QDialog(genitore, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Avvertenze"));
    auto *colonna = new QVBoxLayout(this);
    auto *testo = new QPlainTextEdit(TestoAvvertenze(), this);
    testo->setReadOnly(true);
    testo->setMinimumSize(300, 220);
    colonna->addWidget(testo);
    auto *chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    colonna->addWidget(chiudi, 0, Qt::AlignHCenter);
    // The size is fixed from the size hint only after both widgets are in the layout, so the
    // window fits the 300×220 text box and the button and cannot be resized.
    setFixedSize(sizeHint());
}

}  // namespace zentavo::mappa
