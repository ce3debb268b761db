// Runs a handler of the dialog: an error ends the action and its text goes
// to `errore` (a message box), instead of crossing Qt's event loop.
#pragma once

#include <QString>
#include <exception>

namespace zentavo::mappa {

template <class Azione, class Errore>
void EseguiProtetto(Azione &&azione, Errore &&errore) {
    try {
        azione();
    } catch (const std::exception &e) {
        errore(QString::fromUtf8(e.what()));
    } catch (...) {
        errore(QStringLiteral("Errore imprevisto"));
    }
}

}  // namespace zentavo::mappa
