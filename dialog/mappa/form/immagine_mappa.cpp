#include "form/immagine_mappa.hpp"

#include <QImageWriter>
#include <QPainter>
#include <QPrinter>

#include "form/lavoro_stampa.hpp"
#include "form/scrittura_atomica.hpp"
#include "zentavo/engine/errore.hpp"

namespace zentavo::mappa {

namespace {

// The format is named, never guessed from the extension: the user's filter
// decides it.
void ScriveImmagine(const QImage &immagine, const QString &percorso, const QByteArray &formato) {
    ScriveFileAtomico(percorso, [&](QIODevice &file, QString &motivo) {
        QImageWriter scrittore(&file, formato);
        if (scrittore.write(immagine)) return true;
        motivo = scrittore.errorString();
        return false;
    });
}

}  // namespace

RichiestaFile RichiestaSalvaCartina() {
    return {QStringLiteral("Nuovo"),
            {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("Bitmaps (*.bmp)")},
            {QStringLiteral("jpg"), QStringLiteral("bmp")},
            true};
}

void ScriveBmp(const QImage &immagine, const QString &percorso) { ScriveImmagine(immagine, percorso, "bmp"); }

void SalvaCartina(QWidget *genitore, const QImage &immagine, ScelteUtente &scelte) {
    const auto scelta = scelte.ScegliFileDaSalvare(genitore, RichiestaSalvaCartina());
    if (!scelta) return;
    try {
        ScriveImmagine(immagine, scelta->percorso, scelta->filtro == kCartinaJpeg ? "jpeg" : "bmp");
        scelte.FileSalvato(genitore, scelta->percorso);
    } catch (const engine::ErroreZentavo &errore) {
        scelte.Messaggio(genitore, QString::fromStdString(errore.what()));
    }
}

void StampaCartina(QWidget *genitore, const QImage &immagine, ScelteUtente &scelte) {
    Stampa(genitore, scelte, QStringLiteral("Cartina"), false, [&](QPrinter &stampante, QPainter &pittore) {
        // Over the printable area, which the painter's origin and the
        // printer's size describe: the sheet's proportions win over the
        // picture's, and no edge falls where the printer cannot print.
        pittore.drawImage(QRect(0, 0, stampante.width(), stampante.height()), immagine);
    });
}

}  // namespace zentavo::mappa
