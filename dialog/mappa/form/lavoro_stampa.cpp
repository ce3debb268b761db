#include "form/lavoro_stampa.hpp"

#include <QPainter>
#include <QPrinter>

#include "form/scelte_utente.hpp"

namespace zentavo::mappa {

void Stampa(QWidget *genitore, ScelteUtente &scelte, const QString &nomeDocumento, bool paginaIntera,
            const std::function<void(QPrinter &, QPainter &)> &disegna) {
    QPrinter stampante(QPrinter::HighResolution);
    if (!scelte.ScegliStampante(genitore, stampante)) return;
    // Set after the choice, which may replace the print engine (the PDF
    // file offered when no printer is installed).
    stampante.setDocName(nomeDocumento);
    stampante.setFullPage(paginaIntera);
    QPainter pittore;
    if (!pittore.begin(&stampante)) {
        scelte.Messaggio(genitore, QStringLiteral("Impossibile avviare la stampa di \"%1\".").arg(nomeDocumento));
        return;
    }
    disegna(stampante, pittore);
    pittore.end();
}

}  // namespace zentavo::mappa
