/*
 * Turns help requests into pages of one help window. MostraGuida splits the request's file text at
 * "::/" into folder and page, picks page and anchor by command, and passes them to the single
 * window, kept in a guarded static pointer and rebuilt whenever the active modal widget has
 * changed. MostraPagina resolves the page under the folder and shows a notice instead of anything
 * outside it or missing.
 */
#include "finestra_guida.hpp"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "html_help_api.hpp"

namespace zentavo::launcher {

namespace {

constexpr const char *kSeparatorePagina = "::/";

QPointer<FinestraGuida> &Finestra()
{
    // QPointer turns null when the window is deleted, including by WA_DeleteOnClose when the user
    // closes it, so the stored pointer never dangles.
    static QPointer<FinestraGuida> finestra;
    return finestra;
}

// The window must belong to the modal dialog on screen, if any: a window
// outside it would receive no input while the dialog runs.
FinestraGuida *FinestraPerLaRichiesta()
{
    QWidget *modale = QApplication::activeModalWidget();
    // A window parented to an earlier dialog, or to none while a dialog is now open, is rebuilt
    // under the current modal widget; with no modal widget the parent is null and the window is
    // top-level.
    if (Finestra() && Finestra()->parentWidget() != modale) delete Finestra();
    if (!Finestra()) {
        Finestra() = new FinestraGuida(modale);
        Finestra()->setAttribute(Qt::WA_DeleteOnClose);
    }
    return Finestra();
}

QString PaginaDelContesto(uintptr_t /*contesto*/)
{
    // The dialog asks only for context 0, the index; the pages carry no other
    // context numbers.
    return kPaginaIndice;
}

}  // namespace

FinestraGuida::FinestraGuida(QWidget *genitore) : QWidget(genitore, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle(tr("Guida di Zentavo"));
    resize(760, 560);
    browser_->setOpenExternalLinks(true);

    auto *barra = new QToolBar(this);
    // These buttons reuse the folder of the last request shown.
    barra->addAction(tr("Indice"), this, [this] { MostraPagina(cartella_, kPaginaIndice); });
    barra->addAction(tr("Parole chiave"), this, [this] { MostraPagina(cartella_, kPaginaParoleChiave); });
    QAction *indietro = barra->addAction(tr("Indietro"), browser_, &QTextBrowser::backward);
    QAction *avanti = barra->addAction(tr("Avanti"), browser_, &QTextBrowser::forward);
    // Disabled at first because the history is empty; the two signals below keep them in step with
    // the browser afterwards.
    indietro->setEnabled(false);
    avanti->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, indietro, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, avanti, &QAction::setEnabled);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(browser_);
}

void FinestraGuida::MostraPagina(const QString &cartella, const QString &pagina, const QString &ancora)
{
    cartella_ = QDir::cleanPath(cartella);
    // cleanPath collapses "..": folder "/h" with page "../x.htm" gives "/x.htm", which fails the
    // prefix test. Appending '/' to the prefix keeps a sibling "/h2/a.htm" from passing as inside
    // "/h".
    const QString percorso = QDir::cleanPath(cartella_ + '/' + pagina);
    if (!percorso.startsWith(cartella_ + '/') || !QFileInfo(percorso).isFile()) {
        // The page name is escaped so any markup in it shows as plain text.
        browser_->setHtml(tr("<h2>Pagina della guida non trovata</h2><p>%1</p>").arg(pagina.toHtmlEscaped()));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(percorso));
    if (!ancora.isEmpty()) browser_->scrollToAnchor(ancora);
}

QString AncoraParolaChiave(const QString &parolaChiave)
{
    // For example "  Mappa Online " becomes "mappa_online"; only spaces are replaced, other blanks
    // stay.
    return parolaChiave.trimmed().toLower().replace(' ', '_');
}

void MostraGuida(uintptr_t, const char16_t *file, uint32_t comando, uintptr_t dati)
{
    if (!file) return;
    const QString testo = QString::fromUtf16(file);
    const qsizetype separatore = testo.indexOf(kSeparatorePagina);
    // Without "::/" the whole text is the folder.
    const QString cartella = separatore < 0 ? testo : testo.left(separatore);

    QString pagina = kPaginaIndice;
    QString ancora;
    switch (comando) {
    case HH_DISPLAY_TOPIC:
        // Adding 3 skips the separator: "/h::/a.htm" gives page "a.htm". A topic request without
        // the separator keeps the index.
        if (separatore >= 0) pagina = testo.mid(separatore + 3);
        break;
    case HH_DISPLAY_INDEX:
        pagina = kPaginaParoleChiave;
        // Zero data means no keyword: the keyword page opens at its top.
        if (dati) ancora = AncoraParolaChiave(QString::fromUtf16(reinterpret_cast<const char16_t *>(dati)));
        break;
    case HH_HELP_CONTEXT:
        pagina = PaginaDelContesto(dati);
        break;
    default:
        // An unknown command opens no window.
        return;
    }
    FinestraGuida *finestra = FinestraPerLaRichiesta();
    finestra->MostraPagina(cartella, pagina, ancora);
    // Raising and activating bring forward an existing window as well as a new one.
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

FinestraGuida *FinestraGuidaAperta() { return Finestra(); }

}  // namespace zentavo::launcher
