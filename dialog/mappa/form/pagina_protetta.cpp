#include "form/pagina_protetta.hpp"

#include <QDesktopServices>

namespace zentavo::mappa {

namespace {

bool IndirizzoWeb(const QUrl &url) {
    const QString schema = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (schema == QLatin1String("http") || schema == QLatin1String("https"));
}

// Applies the same rule as the view; the decision is also what the caller
// returns to the engine.
bool Esegue(const QUrl &url, DecisioneNavigazione decisione) {
    if (decisione == DecisioneNavigazione::ApriNelBrowser) QDesktopServices::openUrl(url);
    return decisione == DecisioneNavigazione::Consenti;
}

// Stands in for a new window the page asks for: the window never shows, and
// its first navigation is judged like a link of the page (a web link the
// person clicked goes to the system browser), then it goes away.
class FinestraRifiutata : public QWebEnginePage {
public:
    explicit FinestraRifiutata(QObject *genitore) : QWebEnginePage(genitore) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool framePrincipale) override {
        Esegue(url, DecideNavigazione(url, {}, tipo, framePrincipale));
        deleteLater();
        return false;
    }
};

}  // namespace

bool EPaginaConsentita(const QUrl &url, const QUrl &pagina) {
    return !pagina.isEmpty() && pagina.isLocalFile() && url.isLocalFile() &&
           url.adjusted(QUrl::RemoveFragment) == pagina.adjusted(QUrl::RemoveFragment);
}

DecisioneNavigazione DecideNavigazione(const QUrl &richiesta, const QUrl &pagina,
                                       QWebEnginePage::NavigationType tipo, bool framePrincipale) {
    if (framePrincipale && EPaginaConsentita(richiesta, pagina)) return DecisioneNavigazione::Consenti;
    if (framePrincipale && tipo == QWebEnginePage::NavigationTypeLinkClicked && IndirizzoWeb(richiesta))
        return DecisioneNavigazione::ApriNelBrowser;
    return DecisioneNavigazione::Rifiuta;
}

PaginaProtetta::PaginaProtetta(QObject *genitore, std::function<void(int, const QString &)> console)
    : QWebEnginePage(genitore), console_(std::move(console)) {}

bool PaginaProtetta::acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool framePrincipale) {
    return Esegue(url, DecideNavigazione(url, pagina_, tipo, framePrincipale));
}

QWebEnginePage *PaginaProtetta::createWindow(WebWindowType) { return new FinestraRifiutata(this); }

void PaginaProtetta::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel livello, const QString &messaggio,
                                              int riga, const QString &origine) {
    if (console_) console_(static_cast<int>(livello), QStringLiteral("%1:%2: %3").arg(origine).arg(riga).arg(messaggio));
}

}  // namespace zentavo::mappa
