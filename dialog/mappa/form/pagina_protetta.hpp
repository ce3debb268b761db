// The online map's browser page, held to our own page: only the installed
// "Norvel.htm" (its file URL, with any fragment) loads in the view. A link
// the person clicks to a web address opens in the system browser; every
// other navigation, and every new window, is refused. So no other document
// ever holds the dialog's channel and click handler.
#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace zentavo::mappa {

enum class DecisioneNavigazione {
    Consenti,        // our page: loads in the view
    ApriNelBrowser,  // a web link the person clicked: the system browser opens it
    Rifiuta,         // anything else: nothing happens
};

// What becomes of a navigation to `richiesta` while the allowed page is
// `pagina` (a file URL; empty: none is allowed yet).
DecisioneNavigazione DecideNavigazione(const QUrl &richiesta, const QUrl &pagina,
                                       QWebEnginePage::NavigationType tipo, bool framePrincipale);

// True when `url` is `pagina` itself, fragment aside.
bool EPaginaConsentita(const QUrl &url, const QUrl &pagina);

class PaginaProtetta : public QWebEnginePage {
    Q_OBJECT

public:
    // `console` hears every message of the page's console.
    PaginaProtetta(QObject *genitore, std::function<void(int, const QString &)> console);

    void ImpostaPaginaConsentita(const QUrl &pagina) { pagina_ = pagina; }
    const QUrl &PaginaConsentita() const { return pagina_; }
    // The main frame shows our page now.
    bool MostraPaginaConsentita() const { return EPaginaConsentita(url(), pagina_); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType tipo, bool framePrincipale) override;
    QWebEnginePage *createWindow(WebWindowType tipo) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel livello, const QString &messaggio, int riga,
                                  const QString &origine) override;

private:
    QUrl pagina_;
    std::function<void(int, const QString &)> console_;
};

}  // namespace zentavo::mappa
