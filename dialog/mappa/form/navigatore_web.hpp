// The embedded browser of the online map and the few things the dialog asks
// of it: load a page, run one of the page's functions, read elements by id,
// and hear about clicks in the document. Everything goes through Qt
// WebEngine's asynchronous calls, so no wait for the page ever blocks the
// dialog's event loop.
#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWebEngineView>
#include <functional>
#include <optional>

class QWebChannel;

namespace zentavo::mappa {

// Chromium refuses to start its sandbox as root and finds no GPU on a build
// machine: as root, and only where the person has not chosen otherwise in the
// environment, the sandbox is turned off (QTWEBENGINE_DISABLE_SANDBOX=1) and
// the GPU left alone (QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu). Must run
// before the first browser is made; later calls change nothing.
void PreparaAmbienteWeb();

// The text that calls the page's function `funzione` with `argomenti`, each
// written as JSON: numbers with a point, strings as string literals, so that
// quotes, backslashes and line breaks in a typed text stay text.
QString ChiamataScript(const QString &funzione, const QJsonArray &argomenti);

// The document's click sink: the page calls Invoke(0) on every click in the
// document. Any other dispatch identifier is not ours and is ignored, and so
// is every call while `Consentito` says the caller is not our page.
class TEventObject : public QObject {
    Q_OBJECT

public:
    explicit TEventObject(std::function<void()> onEvent, QObject *genitore = nullptr)
        : QObject(genitore), OnEvent(std::move(onEvent)) {}
    Q_INVOKABLE void Invoke(int idDispatch) {
        if (Consentito && !Consentito()) return;
        if (idDispatch == 0 && OnEvent) OnEvent();
    }
    std::function<void()> OnEvent;
    std::function<bool()> Consentito;
};

// The page's notices (a service that fails, an address or an altitude it
// cannot find) as they are shown and taken away: the page's element
// "messaggio-rete" watched from inside the page. Like the click sink, it
// ignores every call while `Consentito` says the caller is not our page.
class AvvisiPagina : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    // `servizio` and `testo` empty: the page shows no notice.
    Q_INVOKABLE void Avviso(const QString &servizio, const QString &testo) {
        if (Consentito && !Consentito()) return;
        emit Cambiato(servizio, testo);
    }
    std::function<bool()> Consentito;

signals:
    void Cambiato(const QString &servizio, const QString &testo);
};

class PaginaProtetta;

class NavigatoreWeb : public QWebEngineView {
    Q_OBJECT

public:
    explicit NavigatoreWeb(QWidget *genitore = nullptr);

    // Loads the local page `file`, the only document this view will ever
    // show (see PaginaProtetta).
    void ApriPagina(const QString &file);
    // The view shows that page now.
    bool MostraPagina() const;
    // Installs `oggetto` as the document's click handler (document.onclick),
    // replacing (and deleting) the previous one; the browser owns it. The
    // page must have finished loading, and be ours: for any other document
    // the object is deleted, nothing is installed and the answer is false.
    bool ImpostaGestoreClick(TEventObject *oggetto);
    // Runs the page's function with its arguments, after the calls made before.
    void Esegue(const QString &funzione, const QJsonArray &argomenti = {});
    using Elementi = QList<std::optional<QString>>;
    // The text of the elements with these ids (textContent: markup is never
    // read), in the same order; an element that is missing (or a page that
    // failed) gives no value.
    void LeggeElementi(const QStringList &id, std::function<void(const Elementi &)> risposta);

signals:
    // A navigation starts: the document in hand is no longer the page's.
    void NavigazioneIniziata();
    // The page finished loading; false when it could not be loaded.
    void DocumentoCaricato(bool riuscito);
    // Every message of the page's console (errors included), for whoever
    // watches the page.
    void MessaggioConsole(int livello, const QString &testo);
    // The page shows a notice about `servizio` ("mappa", "indirizzo",
    // "altitudine", "pagina"), or none (both empty).
    void AvvisoPagina(const QString &servizio, const QString &testo);

private:
    void RitiraGestoreClick();

    PaginaProtetta *pagina_;
    QWebChannel *canale_;
    TEventObject *gestoreClick_ = nullptr;
    AvvisiPagina *avvisi_;
};

}  // namespace zentavo::mappa
