// The online map holds to our own page: links, new windows and scripts that
// try to take the view elsewhere, against a small web server on a loopback
// port (no network), and what the dialog reads back from the page.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QLineEdit>
#include <QTcpServer>
#include <QTextEdit>
#include <QTcpSocket>
#include <QTest>

#include "form/colonna_sito.hpp"
#include "fixture_mappa_web.hpp"
#include "form/mappa_on_line.hpp"
#include "form/pagina_protetta.hpp"
#include "form/pannello_risultati.hpp"

namespace zentavo::mappa::prova {
namespace {

// A page that would take the dialog over: the elements the dialog reads, a
// point of its own, and calls of the channel and of the document's click
// handler as soon as it can.
const QByteArray kPaginaOstile = R"(<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<div id="latlng-control">Latitudine: 42.0500 - Longitudine: 10.0500</div>
<div id="click-valido">1</div><div id="alt-control"><b>666</b></div>
<script>
function prende() {
  if (document.onclick) document.onclick();
  if (typeof QWebChannel !== "undefined" && typeof qt !== "undefined")
    new QWebChannel(qt.webChannelTransport, function (c) { c.objects.TEventObject.Invoke(0); });
}
setInterval(prende, 100);
</script></body></html>)";

// Answers every request with the hostile page and counts them.
class ServerOstile : public QObject {
public:
    // Each accepted connection adds one to richieste before anything is read, so even a request
    // refused later by the page's side still counts.
    ServerOstile() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                ++richieste;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    s->readAll();
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(kPaginaOstile.size()) + "\r\n\r\n" + kPaginaOstile);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // An empty percorso gives the origin with a trailing slash, which callers cut off where they
    // need the origin alone.
    QString Indirizzo(const QString &percorso) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(percorso);
    }
    // Tests read this count to show that nothing reached the server.
    int richieste = 0;

private:
    QTcpServer server_;
};

// Stands in for the system browser: QDesktopServices hands web links here.
class BrowserDiSistema : public QObject {
    Q_OBJECT

public:
    // Registering for http and https makes QDesktopServices::openUrl call the slot Apri with the
    // URL instead of starting a browser. The destructor removes both handlers so later tests are
    // unaffected.
    BrowserDiSistema() {
        for (const char *schema : {"http", "https"}) QDesktopServices::setUrlHandler(schema, this, "Apri");
    }
    ~BrowserDiSistema() override {
        for (const char *schema : {"http", "https"}) QDesktopServices::unsetUrlHandler(schema);
    }
    // Every URL handed to the system browser, in the order received.
    QList<QUrl> aperti;

public slots:
    void Apri(const QUrl &url) { aperti << url; }
};

class NavigazioneWeb : public MappaWeb {
protected:
    void SetUp() override {
        Prepara(PAGINA_REGISTRATRICE);
        Apri();
        MostraMappaOnLine();
        // The page's URL and site once the page is shown: the baseline that RestaSullaPagina
        // compares with.
        paginaNostra = Pagina().url();
        lon = Colonna().Edit1->text();
        lat = Colonna().Edit2->text();
    }
    // A person's click on the element with this id.
    void ClicPersona(const QString &id) {
        // Finds the centre of the element in viewport coordinates. The click then goes to the
        // view's focus proxy, the widget that takes input, so the engine sees a person's click
        // rather than a script event.
        const QVariantList r = Valuta(Pagina(), QStringLiteral("(function () { var r = document.getElementById('%1')"
                                                               ".getBoundingClientRect(); return [r.left + r.width / 2,"
                                                               " r.top + r.height / 2]; })()")
                                                    .arg(id))
                                   .toList();
        ASSERT_EQ(r.size(), 2);
        QWidget *superficie = form->Web().Navigatore()->focusProxy();
        ASSERT_NE(superficie, nullptr);
        QTest::mouseClick(superficie, Qt::LeftButton, {}, QPoint(r[0].toInt(), r[1].toInt()));
    }
    // The view is still on our page, nothing reached the server, the site
    // did not move.
    void RestaSullaPagina(const char *caso) {
        // Waits a fixed time so that any navigation, request or click the page tried has had time
        // to happen before the checks.
        QTest::qWait(1500);
        EXPECT_EQ(Pagina().url(), paginaNostra) << caso;
        EXPECT_EQ(server.richieste, 0) << caso;
        EXPECT_EQ(Colonna().Edit1->text(), lon) << caso;
        EXPECT_EQ(Colonna().Edit2->text(), lat) << caso;
    }

    // Fixture members are built before SetUp, so the server is listening and the URL handlers are
    // in place before the page loads.
    ServerOstile server;
    BrowserDiSistema browser;
    QUrl paginaNostra;
    QString lon, lat;
};

TEST(DecisioneNavigazione, SoloLaNostraPaginaNellaVista) {
    using P = QWebEnginePage;
    using D = DecisioneNavigazione;
    const QUrl nostra = QUrl::fromLocalFile(QStringLiteral("/opt/zentavo/Norvel.htm"));
    struct Caso {
        const char *descrizione;
        QString url;
        P::NavigationType tipo;
        bool principale;
        D attesa;
    };
    // The table expects our exact page in the main frame, typed, reloaded or with a fragment, to
    // stay in the view. A clicked http or https link in the main frame goes to the system browser.
    // A query, a frame, script or redirect navigation, a form, another file and any other scheme
    // are refused.
    const Caso casi[] = {
        {"our page", nostra.toString(), P::NavigationTypeTyped, true, D::Consenti},
        {"our page, reloaded", nostra.toString(), P::NavigationTypeReload, true, D::Consenti},
        {"a fragment of our page", nostra.toString() + "#punto", P::NavigationTypeLinkClicked, true, D::Consenti},
        {"our page with a query", nostra.toString() + "?x=1", P::NavigationTypeTyped, true, D::Rifiuta},
        {"our page in a frame", nostra.toString(), P::NavigationTypeTyped, false, D::Rifiuta},
        {"web link clicked", "https://www.openstreetmap.org/copyright", P::NavigationTypeLinkClicked, true,
         D::ApriNelBrowser},
        {"plain http link clicked", "http://127.0.0.1:8080/x", P::NavigationTypeLinkClicked, true, D::ApriNelBrowser},
        {"web link in a frame", "https://example.org/", P::NavigationTypeLinkClicked, false, D::Rifiuta},
        {"web address by script", "https://example.org/", P::NavigationTypeOther, true, D::Rifiuta},
        {"web address redirected", "https://example.org/", P::NavigationTypeRedirect, true, D::Rifiuta},
        {"form sent", "https://example.org/", P::NavigationTypeFormSubmitted, true, D::Rifiuta},
        {"another local file", "file:///etc/hostname", P::NavigationTypeLinkClicked, true, D::Rifiuta},
        {"javascript link", "javascript:alert(1)", P::NavigationTypeLinkClicked, true, D::Rifiuta},
        {"data link", "data:text/html,<b>x</b>", P::NavigationTypeLinkClicked, true, D::Rifiuta},
        {"mail link", "mailto:a@example.org", P::NavigationTypeLinkClicked, true, D::Rifiuta},
    };
    for (const Caso &caso : casi)
        EXPECT_EQ(DecideNavigazione(QUrl(caso.url), nostra, caso.tipo, caso.principale), caso.attesa)
            << caso.descrizione;
    // With an empty URL for our page, no address matches it and even our own page is refused.
    EXPECT_EQ(DecideNavigazione(nostra, QUrl(), P::NavigationTypeTyped, true), D::Rifiuta) << "no page allowed yet";
}

TEST_F(NavigazioneWeb, CollegamentiCliccatiVannoAlBrowserDiSistema) {
    const QString ostile = server.Indirizzo(QStringLiteral("ostile.htm"));
    // Three links are appended: one opening in place, one opening in a new window, one to a local
    // file. Each gets a person's click in turn.
    Valuta(Pagina(), QStringLiteral("document.body.insertAdjacentHTML('beforeend',"
                                    "'<a id=\"qui\" href=\"%1\" style=\"display:block;height:40px\">qui</a>"
                                    "<a id=\"nuova\" href=\"%1?nuova\" target=\"_blank\" style=\"display:block;"
                                    "height:40px\">nuova</a><a id=\"locale\" href=\"file:///etc/hostname\" "
                                    "style=\"display:block;height:40px\">locale</a>'); true")
                         .arg(ostile));
    ClicPersona(QStringLiteral("qui"));
    RestaSullaPagina("link followed in place");
    ClicPersona(QStringLiteral("nuova"));
    RestaSullaPagina("link to a new window");
    ClicPersona(QStringLiteral("locale"));
    RestaSullaPagina("link to a local file");
    // Only the two web links reach the system browser, in click order; the file link is dropped.
    EXPECT_EQ(browser.aperti, (QList<QUrl>{QUrl(ostile), QUrl(ostile + QStringLiteral("?nuova"))}));
}

TEST_F(NavigazioneWeb, ScriptEFinestreNonPortanoAltrove) {
    const QString ostile = server.Indirizzo(QStringLiteral("ostile.htm"));
    // A script's change of address looks to the engine like a link clicked:
    // it may reach the system browser, never the view. Only our page's own
    // scripts run in the view, and they change no address.
    struct Caso {
        const char *descrizione;
        QString script;
        QList<QUrl> alBrowser;
    };
    const Caso casi[] = {
        {"window.open", QStringLiteral("window.open('%1'); true").arg(ostile), {}},
        {"location changed by a script", QStringLiteral("location.href = '%1'; true").arg(ostile), {QUrl(ostile)}},
        {"frame in the page",
         QStringLiteral("document.body.insertAdjacentHTML('beforeend', '<iframe src=\"%1\"></iframe>'); true").arg(ostile),
         {}},
        {"form sent", QStringLiteral("document.body.insertAdjacentHTML('beforeend', '<form id=\"f\" method=\"post\" "
                                     "action=\"%1\"></form>'); document.getElementById('f').submit(); true").arg(ostile),
         {}},
    };
    // browser.aperti is cleared for each case, so each expectation sees only that case's hand-off.
    for (const Caso &caso : casi) {
        browser.aperti.clear();
        Valuta(Pagina(), caso.script);
        RestaSullaPagina(caso.descrizione);
        EXPECT_EQ(browser.aperti, caso.alBrowser) << caso.descrizione;
    }
    // Nor can the dialog itself be sent elsewhere.
    browser.aperti.clear();
    // A load called by the program on the view is refused too, and is not handed to the system
    // browser.
    form->Web().Navigatore()->load(QUrl(ostile));
    RestaSullaPagina("load by the program");
    EXPECT_EQ(browser.aperti, QList<QUrl>{});
    // Our page still drives the dialog.
    Clic("1", "Latitudine: 41.9028 - Longitudine: 12.4964");
    Clic("1", "Latitudine: 42.0500 - Longitudine: 10.0500");
    EXPECT_EQ(Colonna().Edit1->text(), QStringLiteral("10.0500"));
}

TEST_F(NavigazioneWeb, ClicFuoriDallaPaginaIgnorati) {
    // The address is no longer our page's (a script changed it in place): its
    // calls are not the page's any more.
    Valuta(Pagina(), "history.pushState(null, '', '?altrove'); true");
    Clic("1", "Latitudine: 41.9028 - Longitudine: 12.4964");
    Clic("1", "Latitudine: 42.0500 - Longitudine: 10.0500");
    // Both clicks came while the address carried ?altrove, so the edits keep the values recorded
    // in SetUp.
    EXPECT_EQ(Colonna().Edit1->text(), lon);
    EXPECT_EQ(Colonna().Edit2->text(), lat);
}

// The page's elements are read as text and as numbers: markup is no value.
TEST_F(NavigazioneWeb, ValoriLettiComeTestoENumeri) {
    Clic("1", "Latitudine: 41.9028 - Longitudine: 12.4964");  // the site to the page
    struct Caso {
        const char *descrizione;
        QString latLng, altitudine;
        QString lon, lat, alt;
    };
    // Markup is reduced to its text. Anything non-numeric for the altitude gives n.d. Unreadable
    // coordinates, or a latitude of 95 beyond the pole, give 0.0000 while the altitude still
    // reads.
    const Caso casi[] = {
        {"markup around the numbers", "Latitudine: <b>42.0500</b> - Longitudine: <i>10.0500</i>", "<b>350</b>",
         "10.0500", "42.0500", "350"},
        {"a picture for altitude", "Latitudine: 42.0500 - Longitudine: 10.0500",
         "<img src=\"http://127.0.0.1:9/x.png\">", "10.0500", "42.0500", "n.d."},
        {"text for altitude", "Latitudine: 42.0500 - Longitudine: 10.0500", "circa 300", "10.0500", "42.0500",
         "n.d."},
        {"text for coordinates", "Latitudine: abcdefg - Longitudine: hijklmn", "12", "0.0000", "0.0000", "12"},
        {"latitude beyond the pole", "Latitudine: 95.0000 - Longitudine: 10.0500", "12", "0.0000", "0.0000", "12"},
    };
    for (const Caso &caso : casi) {
        // Each case writes the page's elements directly and clicks the body. ChiamataScript with
        // an empty name gives ("text") with the text escaped, and mid(1).chopped(1) drops the
        // parentheses, leaving a script string literal, e.g. "350".
        Valuta(Pagina(), QStringLiteral("document.getElementById('click-valido').textContent = '1';"
                                        "document.getElementById('latlng-control').innerHTML = %1;"
                                        "document.getElementById('alt-control').innerHTML = %2;"
                                        "document.body.click(); true")
                             .arg(ChiamataScript(QString(), {caso.latLng}).mid(1).chopped(1),
                                  ChiamataScript(QString(), {caso.altitudine}).mid(1).chopped(1)));
        // The dialog reads the page asynchronously, so 300 ms pass before the check.
        QTest::qWait(300);
        EXPECT_EQ(Colonna().Edit1->text(), caso.lon) << caso.descrizione;
        EXPECT_EQ(Colonna().Edit2->text(), caso.lat) << caso.descrizione;
        EXPECT_EQ(Colonna().NxTextItem7->text(), caso.alt) << caso.descrizione;
    }
    const QString rapporto = form->Risultati().LR_Dati->toPlainText();
    // No case may put an altitude of 0 in the report, not even the unreadable ones.
    EXPECT_FALSE(rapporto.contains(QStringLiteral("Altitudine = 0"))) << rapporto.toStdString();
}

// The page's Content-Security-Policy allows the services of its settings
// file, and nothing else.
TEST(PaginaWebPolitica, ConsenteIServiziConfigurati) {
    // Reads an installed file from ZENTAVO_INSTALL_DIR. A file that cannot be opened gives empty
    // text and fails its expectation.
    const auto leggi = [](const char *nome) {
        QFile file(QString::fromUtf8((fs::path(ZENTAVO_INSTALL_DIR) / nome).string()));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome;
        return QString::fromUtf8(file.readAll());
    };
    const QString pagina = leggi("Norvel.htm"), servizi = leggi("norvel_servizi.js");
    const QRegularExpressionMatch politica =
        QRegularExpression(QStringLiteral("http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\"")).match(pagina);
    ASSERT_TRUE(politica.hasMatch());
    QMap<QString, QStringList> direttive;
    // Each directive splits into its name and the list of its sources. For example, img-src 'self'
    // A gives the key img-src with the list 'self', A.
    for (const QString &d : politica.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QStringList parole = d.simplified().split(QLatin1Char(' '));
        direttive[parole.takeFirst()] = parole;
    }
    // Takes the scheme and host of the named service's address from the settings file, stopping at
    // the first slash or quote.
    const auto origine = [&](const char *servizio) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("%1: \"(https?://[^/\"]+)").arg(QLatin1String(servizio))).match(servizi);
        EXPECT_TRUE(m.hasMatch()) << servizio;
        return m.captured(1);
    };
    EXPECT_EQ(direttive.value("default-src"), QStringList{"'none'"});
    EXPECT_EQ(direttive.value("script-src"), QStringList{"'self'"});
    EXPECT_EQ(direttive.value("img-src"), (QStringList{"'self'", origine("tessere")}));
    EXPECT_EQ(direttive.value("connect-src"), (QStringList{origine("geocodifica"), origine("altitudine")}));
    // Every script of the page is a file beside it.
    EXPECT_FALSE(pagina.contains(QRegularExpression(QStringLiteral("<script>|<script [^>]*>[^<]"))));
}

// Under its policy the installed page runs its own scripts and reaches its
// services; a script, picture, request or frame of any other origin is
// refused before it leaves the page.
TEST_F(MappaWeb, PaginaInstallataRaggiungeSoloIServizi) {
    // One server plays the configured services and answers every request with a page. The other is
    // an outside origin whose count must stay zero.
    ServerOstile servizi, estraneo;
    // The origin without its trailing slash, as the settings expect.
    PreparaPaginaInstallata(servizi.Indirizzo(QString()).chopped(1));
    Apri();
    QStringList console;
    form->VistaOnLine().trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Web().Navigatore() != nullptr; }, kAttesaMs));
    QObject::connect(form->Web().Navigatore(), &NavigatoreWeb::MessaggioConsole,
                     [&](int, const QString &testo) { console << testo; });
    MostraMappaOnLine();
    // L and setLatLng being defined shows that the page's own scripts, loaded from files beside
    // it, ran under the policy.
    EXPECT_TRUE(Valuta(Pagina(), "typeof L === 'object' && typeof setLatLng === 'function'").toBool());
    // Tile requests reach the allowed origin, so the policy blocks only what it should.
    ASSERT_TRUE(QTest::qWaitFor([&] { return servizi.richieste > 0; }, kAttesaMs)) << "tiles asked for";

    const QString altrove = estraneo.Indirizzo(QStringLiteral("x"));
    // A fetch, an image, a script, a stylesheet, a frame and a second image, all from the outside
    // origin.
    Valuta(Pagina(), QStringLiteral("fetch('%1').catch(function () {}); new Image().src = '%1.png';"
                                    "var s = document.createElement('script'); s.src = '%1.js'; document.head.append(s);"
                                    "var l = document.createElement('link'); l.rel = 'stylesheet'; l.href = '%1.css';"
                                    "document.head.append(l); document.body.insertAdjacentHTML('beforeend',"
                                    "'<iframe src=\"%1.htm\"></iframe><img src=\"%1.gif\">'); true")
                         .arg(altrove));
    QTest::qWait(1500);
    // None of them reached the outside server.
    EXPECT_EQ(estraneo.richieste, 0);
    // A refusal naming a file: address would mean the page's own files had been blocked.
    for (const QString &riga : console)
        EXPECT_FALSE(riga.contains(QStringLiteral("Refused")) && riga.contains(QStringLiteral("'file:")))
            << riga.toStdString();
}

}  // namespace
}  // namespace zentavo::mappa::prova

#include "prova_navigazione_web.moc"
