#include "form/navigatore_web.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <unistd.h>

namespace zentavo::mappa {

namespace {

// The page's console reaches the dialog's signal.
class PaginaWeb : public QWebEnginePage {
public:
    PaginaWeb(NavigatoreWeb *vista, std::function<void(int, const QString &)> console)
        : QWebEnginePage(vista), console_(std::move(console)) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel livello, const QString &messaggio, int riga,
                                  const QString &origine) override {
        console_(static_cast<int>(livello), QStringLiteral("%1:%2: %3").arg(origine).arg(riga).arg(messaggio));
    }

private:
    std::function<void(int, const QString &)> console_;
};

void ImpostaSeAssente(const char *variabile, const char *valore) {
    if (qEnvironmentVariableIsEmpty(variabile)) qputenv(variabile, valore);
}

// Qt's own client of the channel, loaded into every document before the
// page's scripts, so that the click sink can be reached from the page.
QWebEngineScript ClienteCanale() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    file.open(QIODevice::ReadOnly);
    QWebEngineScript script;
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(file.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

}  // namespace

void PreparaAmbienteWeb() {
    if (geteuid() != 0) return;
    ImpostaSeAssente("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ImpostaSeAssente("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}

QString ChiamataScript(const QString &funzione, const QJsonArray &argomenti) {
    QString lista = QString::fromUtf8(QJsonDocument(argomenti).toJson(QJsonDocument::Compact));
    // JSON leaves "</" as it is; escaped, a text can never close a script
    // element should a call ever be written into a page.
    lista.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return funzione + QLatin1Char('(') + lista.mid(1, lista.size() - 2) + QLatin1Char(')');
}

NavigatoreWeb::NavigatoreWeb(QWidget *genitore) : QWebEngineView(genitore) {
    // The view alone starts nothing; the first page starts the browser.
    PreparaAmbienteWeb();
    setObjectName(QStringLiteral("WebBrowser1"));
    setAccessibleName(QStringLiteral("Mappa On-Line"));
    auto *pagina = new PaginaWeb(this, [this](int livello, const QString &testo) { emit MessaggioConsole(livello, testo); });
    setPage(pagina);
    canale_ = new QWebChannel(this);
    pagina->setWebChannel(canale_);
    pagina->scripts().insert(ClienteCanale());
    // Our page is a local file that asks its services for tiles, addresses
    // and altitudes: a local document may reach remote addresses.
    pagina->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(pagina, &QWebEnginePage::loadStarted, this, &NavigatoreWeb::NavigazioneIniziata);
    connect(pagina, &QWebEnginePage::loadFinished, this, &NavigatoreWeb::DocumentoCaricato);
}

void NavigatoreWeb::ImpostaGestoreClick(TEventObject *oggetto) {
    if (gestoreClick_) {
        canale_->deregisterObject(gestoreClick_);
        gestoreClick_->deleteLater();
    }
    gestoreClick_ = oggetto;
    oggetto->setParent(this);
    canale_->registerObject(QStringLiteral("TEventObject"), oggetto);
    // The handler is the document's onclick property, as a page expects of
    // its host; the page's own listeners run first and fill its elements.
    page()->runJavaScript(QStringLiteral(
        "new QWebChannel(qt.webChannelTransport, function (canale) {"
        "  var sink = canale.objects.TEventObject;"
        "  document.onclick = function () { sink.Invoke(0); };"
        "});"));
}

void NavigatoreWeb::Esegue(const QString &funzione, const QJsonArray &argomenti) {
    page()->runJavaScript(ChiamataScript(funzione, argomenti));
}

void NavigatoreWeb::LeggeElementi(const QStringList &id, std::function<void(const Elementi &)> risposta) {
    const QString lettura = QStringLiteral(
        "(function (id) { return id.map(function (i) {"
        "  var e = document.getElementById(i); return e ? e.innerHTML : null; }); })(%1)")
                                .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(id)).toJson(
                                    QJsonDocument::Compact)));
    const auto quanti = id.size();
    page()->runJavaScript(lettura, [risposta = std::move(risposta), quanti](const QVariant &valore) {
        const QVariantList letti = valore.toList();
        Elementi elementi;
        for (qsizetype k = 0; k < quanti; ++k) {
            const QVariant v = k < letti.size() ? letti[k] : QVariant();
            elementi.append(v.typeId() == QMetaType::QString ? std::optional<QString>(v.toString()) : std::nullopt);
        }
        risposta(elementi);
    });
}

}  // namespace zentavo::mappa
