#include "form/navigatore_web.hpp"

#include "form/pagina_protetta.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QWebChannel>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <unistd.h>

namespace zentavo::mappa {

namespace {

void ImpostaSeAssente(const char *variabile, const char *valore) {
    if (qEnvironmentVariableIsEmpty(variabile)) qputenv(variabile, valore);
}

// Qt's own client of the channel, run in our page only once it has loaded:
// no other document is handed it.
QString ClienteCanale() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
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
    pagina_ = new PaginaProtetta(this, [this](int livello, const QString &testo) { emit MessaggioConsole(livello, testo); });
    setPage(pagina_);
    canale_ = new QWebChannel(this);
    avvisi_ = new AvvisiPagina(this);
    avvisi_->Consentito = [this] { return MostraPagina(); };
    connect(avvisi_, &AvvisiPagina::Cambiato, this, &NavigatoreWeb::AvvisoPagina);
    canale_->registerObject(QStringLiteral("AvvisiPagina"), avvisi_);
    // Our page is a local file that asks its services for tiles, addresses
    // and altitudes: a local document may reach remote addresses (which
    // ones, the page's Content-Security-Policy says). Scripts open no
    // windows by themselves.
    pagina_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    pagina_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Only loads of our page count: any other is refused before it starts,
    // and the document in hand stays ours.
    connect(pagina_, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &caricamento) {
        if (!EPaginaConsentita(caricamento.url(), pagina_->PaginaConsentita())) return;
        switch (caricamento.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            RitiraGestoreClick();
            emit NavigazioneIniziata();
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus: emit DocumentoCaricato(true); break;
        default: emit DocumentoCaricato(false); break;
        }
    });
}

void NavigatoreWeb::ApriPagina(const QString &file) {
    const QUrl url = QUrl::fromLocalFile(file);
    pagina_->ImpostaPaginaConsentita(url);
    load(url);
}

bool NavigatoreWeb::MostraPagina() const { return pagina_->MostraPaginaConsentita(); }

void NavigatoreWeb::RitiraGestoreClick() {
    // Without a channel the document holds no transport to reach us by.
    pagina_->setWebChannel(nullptr);
    if (!gestoreClick_) return;
    canale_->deregisterObject(gestoreClick_);
    gestoreClick_->deleteLater();
    gestoreClick_ = nullptr;
}

bool NavigatoreWeb::ImpostaGestoreClick(TEventObject *oggetto) {
    RitiraGestoreClick();
    if (!MostraPagina()) {
        delete oggetto;
        return false;
    }
    gestoreClick_ = oggetto;
    oggetto->setParent(this);
    // Each call is checked again: the document may have changed its address
    // since (history.pushState needs no navigation).
    oggetto->Consentito = [this] { return MostraPagina(); };
    canale_->registerObject(QStringLiteral("TEventObject"), oggetto);
    pagina_->setWebChannel(canale_);
    // The handler is the document's onclick property, as a page expects of
    // its host; the page's own listeners run first and fill its elements.
    // The page's notice is reported as it stands now and at every change.
    pagina_->runJavaScript(ClienteCanale() + QStringLiteral(
        ";\nnew QWebChannel(qt.webChannelTransport, function (canale) {"
        "  var sink = canale.objects.TEventObject;"
        "  document.onclick = function () { sink.Invoke(0); };"
        "  var avvisi = canale.objects.AvvisiPagina, avviso = document.getElementById('messaggio-rete');"
        "  if (!avvisi || !avviso) return;"
        "  var riferisce = function () {"
        "    if (avviso.hidden) avvisi.Avviso('', '');"
        "    else avvisi.Avviso(avviso.dataset.servizio || '', avviso.textContent);"
        "  };"
        "  new MutationObserver(riferisce).observe(avviso,"
        "    {attributes: true, childList: true, characterData: true, subtree: true});"
        "  riferisce();"
        "});"));
    return true;
}

void NavigatoreWeb::Esegue(const QString &funzione, const QJsonArray &argomenti) {
    page()->runJavaScript(ChiamataScript(funzione, argomenti));
}

void NavigatoreWeb::LeggeElementi(const QStringList &id, std::function<void(const Elementi &)> risposta) {
    const QString lettura = QStringLiteral(
        "(function (id) { return id.map(function (i) {"
        "  var e = document.getElementById(i); return e ? e.textContent : null; }); })(%1)")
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
