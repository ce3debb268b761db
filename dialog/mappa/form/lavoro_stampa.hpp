// One print job of the map dialog: the user's printer choice, then one
// painter over every page of the job.
#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace zentavo::mappa {

class ScelteUtente;

// Asks `scelte` for a printer and runs `disegna` as one job named
// `nomeDocumento`; `disegna` calls QPrinter::newPage between pages. With
// `paginaIntera` the painter covers the whole sheet, margins included.
// Nothing happens when the user cancels; a job that cannot start is reported
// through scelte.Messaggio.
void Stampa(QWidget *genitore, ScelteUtente &scelte, const QString &nomeDocumento, bool paginaIntera,
            const std::function<void(QPrinter &, QPainter &)> &disegna);

}  // namespace zentavo::mappa
