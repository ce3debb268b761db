#include "form/scelte_utente.hpp"

#include <QColorDialog>
#include <QMessageBox>

#include "form/dialogo_carattere.hpp"

namespace zentavo::mappa {

std::optional<ColoreWin> ScelteUtente::ScegliColore(QWidget *genitore, ColoreWin iniziale) {
    const QColor scelto = QColorDialog::getColor(QColoreDaWin(iniziale), genitore);
    if (!scelto.isValid()) return std::nullopt;
    return ColoreWinDa(scelto);
}

std::optional<SceltaCarattere> ScelteUtente::ScegliCarattere(QWidget *genitore, const SceltaCarattere &iniziale,
                                                             bool conColore) {
    DialogoCarattere dialogo(genitore, iniziale, conColore);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Scelta();
}

void ScelteUtente::Messaggio(QWidget *genitore, const QString &testo) {
    QMessageBox::information(genitore, QStringLiteral("Zentavo"), testo);
}

}  // namespace zentavo::mappa
