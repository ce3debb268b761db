/*
 * Turns the results box's lines into the two outputs the dialog offers: a Windows-1252 text file
 * with CR LF line ends, written through ScriveFileAtomico, and a printed job. For printing,
 * ImpaginaRapporto lays the lines out in a QTextDocument measured on the printer. It converts the
 * box's font from screen pixels to points and takes the tab stops from TabulazioneRisultati.
 * DisegnaPagine then paints that document one device page at a time. SalvaRisultati and
 * StampaRapporto are the entry points, and both ask through ScelteUtente.
 */
#include "form/rapporto_risultati.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include "form/lavoro_stampa.hpp"
#include "form/scrittura_atomica.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"

namespace zentavo::mappa {

namespace {

// Pixels per inch of the screen pixels a font's pixel size counts; 72 / 96 turns such pixels into
// points.
constexpr double kDpiSchermo = 96.0;

// Each line is converted from UTF-8 to Windows-1252 and closed by CR LF, the last one included:
// lines "a" and "b" give "a\r\nb\r\n". An empty list gives an empty array.
QByteArray Testo1252(const QStringList &righe) {
    QByteArray byte;
    for (const QString &riga : righe) {
        byte += QByteArray::fromStdString(testo::Windows1252DaUtf8(riga.toStdString()));
        byte += "\r\n";
    }
    return byte;
}

// The results box's font is sized in screen pixels, 1/96 inch each; taken
// as printer pixels they would shrink the text to a tenth on a 1200 dpi
// printer.
QFont InPunti(QFont carattere) {
    // Example: a 13-pixel font becomes 13 × 72 / 96 = 9.75 points. A font already sized in points
    // has a pixelSize() of -1 and is returned unchanged.
    if (carattere.pixelSize() > 0) carattere.setPointSizeF(carattere.pixelSize() * 72.0 / kDpiSchermo);
    return carattere;
}

// Pages are slices of one tall layout, each pageSize().height() high. For page k the painter is
// shifted up by k page heights and clipped to that slice, so only that page's lines reach the
// sheet. newPage() precedes every page but the first, which the printer already provides.
void DisegnaPagine(QTextDocument &documento, QPrinter &stampante, QPainter &pittore) {
    const QSizeF pagina = documento.pageSize();
    QAbstractTextDocumentLayout::PaintContext contesto;
    // Text is forced to black whatever the application's palette says.
    contesto.palette.setColor(QPalette::Text, Qt::black);
    for (int k = 0; k < documento.pageCount(); ++k) {
        if (k > 0) stampante.newPage();
        contesto.clip = QRectF(QPointF(0, k * pagina.height()), pagina);
        // save/restore keeps one page's translation and clip from adding to the next page's.
        pittore.save();
        pittore.translate(0, -contesto.clip.top());
        pittore.setClipRect(contesto.clip);
        documento.documentLayout()->draw(&pittore, contesto);
        pittore.restore();
    }
}

}  // namespace

std::unique_ptr<QTextDocument> ImpaginaRapporto(const QStringList &righe, const QFont &carattere,
                                                QPaintDevice &dispositivo) {
    auto documento = std::make_unique<QTextDocument>();
    // Laid out at the device's resolution, so the font's points come out as
    // points on paper. Qt scales the tab stops to the device by itself.
    documento->documentLayout()->setPaintDevice(&dispositivo);
    // With no margin the layout fills the page size set below, edge to edge.
    documento->setDocumentMargin(0);
    documento->setDefaultFont(InPunti(carattere));
    QTextOption opzione;
    // The stop distance is measured on the font as given, the same value the screen box uses, so
    // the TAB-padded columns line up alike.
    opzione.setTabStopDistance(TabulazioneRisultati(carattere));
    documento->setDefaultTextOption(opzione);
    documento->setPlainText(righe.join(QLatin1Char('\n')));
    // The page is the whole device size in its own pixels, so pageCount() is the number of sheets
    // DisegnaPagine prints.
    documento->setPageSize(QSizeF(dispositivo.width(), dispositivo.height()));
    return documento;
}

double TabulazioneRisultati(const QFont &carattere) {
    constexpr int kCaratteriPerTab = 8;
    // Eight advances of a space: a fixed-pitch font whose space is 8 pixels wide gives stops every
    // 64 pixels.
    return kCaratteriPerTab * QFontMetricsF(carattere).horizontalAdvance(QLatin1Char(' '));
}

RichiestaFile RichiestaSalvaRisultati() {
    return {QStringLiteral("Nuovo"), {QStringLiteral("File di testo (*.txt)")}, {QStringLiteral("txt")}, true};
}

void ScriveRapportoTesto(const QStringList &righe, const QString &percorso) {
    const QByteArray byte = Testo1252(righe);
    // The callback reports success only when every byte was accepted; on false, ScriveFileAtomico
    // throws with the file's own error text.
    ScriveFileAtomico(percorso, [&](QIODevice &file, QString &) { return file.write(byte) == byte.size(); });
}

void SalvaRisultati(QWidget *genitore, const QStringList &righe, ScelteUtente &scelte) {
    const auto scelta = scelte.ScegliFileDaSalvare(genitore, RichiestaSalvaRisultati());
    // A cancelled file choice returns without writing or showing anything.
    if (!scelta) return;
    try {
        ScriveRapportoTesto(righe, scelta->percorso);
        // The status-bar notice comes only after the write returned without throwing.
        scelte.FileSalvato(genitore, scelta->percorso);
    } catch (const engine::ErroreZentavo &errore) {
        // Only ErroreZentavo is caught; its text, which names the file, is shown as a message.
        scelte.Messaggio(genitore, QString::fromStdString(errore.what()));
    }
}

void StampaRapporto(QWidget *genitore, const QStringList &righe, const QFont &carattere, ScelteUtente &scelte) {
    // The job name printed reports have always carried.
    Stampa(genitore, scelte, QStringLiteral("pippo"), false, [&](QPrinter &stampante, QPainter &pittore) {
        // The document is laid out inside the job's callback, so it measures the text on this
        // printer. It is a temporary destroyed at the end of this statement, after painting, while
        // the printer it measures with still exists.
        DisegnaPagine(*ImpaginaRapporto(righe, carattere, stampante), stampante, pittore);
    });
}

}  // namespace zentavo::mappa
