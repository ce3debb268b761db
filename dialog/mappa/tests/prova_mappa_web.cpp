// The online map with the real browser engine. The dialog's side runs
// against a stand-in page that records every call of the page's functions;
// the installed page runs with its services pointed at an address that
// refuses at once, as without a network, or at a local stand-in of the
// services that finds nothing or fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextEdit>
#include <QWebEnginePage>
#include <filesystem>
#include <fstream>

#include "fixture_mappa_web.hpp"
#include "form/campi_numerici.hpp"
#include "form/colonna_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/navigatore_web.hpp"
#include "form/pannello_risultati.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa::prova {
namespace {

// Builds one recorded call in the shape that NuoveChiamate returns: the function name followed by
// its arguments. For example, Chiamata("setLatLng", {38.1517, 16.2124}) gives ["setLatLng",
// 38.1517, 16.2124].
QJsonArray Chiamata(const QString &nome, std::initializer_list<QJsonValue> argomenti = {}) {
    QJsonArray chiamata{nome};
    for (const QJsonValue &a : argomenti) chiamata.append(a);
    return chiamata;
}

TEST_F(MappaWeb, PrimoClicMandaIlSitoAllaPaginaIlSecondoLoSposta) {
    Prepara(PAGINA_REGISTRATRICE);
    Apri();
    MostraMappaOnLine();
    ColonnaSito &c = Colonna();
    EXPECT_TRUE(c.Edit3->isVisible());
    EXPECT_TRUE(c.NxTextItem3->isVisible());
    EXPECT_TRUE(c.SB_CalcAlt->isVisible());
    // Before any click the dialog waits for a first one, which is treated differently from the
    // rest.
    EXPECT_TRUE(form->Web().PrimoClickAtteso());

    // The first valid click does not take the clicked point. It sends the dialog's current site
    // (lat 38.1517, lon 16.2124) to the page and centres the map on it. The edits keep that site,
    // and the altitude field takes the page's 37.
    Clic("1", "Latitudine: 41.9028 - Longitudine: 12.4964");
    EXPECT_EQ(NuoveChiamate(2), (QJsonArray{Chiamata("setLatLng", {38.1517, 16.2124}),
                                            Chiamata("GotoLatLng", {38.1517, 16.2124})}));
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("16.2124"));
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("38.1517"));
    EXPECT_FALSE(form->Web().PrimoClickAtteso());
    EXPECT_TRUE(form->Web().ClickRicevuto());
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("37"));
    EXPECT_EQ(form->Web().AltitudinePagina(), QStringLiteral("37"));

    // A point inside the fixture's grid.
    Clic("1", "Latitudine: 42.0500 - Longitudine: 10.0500", "21");
    // From the second click on, the clicked point becomes the site. Only a GotoLatLng follows, and
    // the edits take the text as written, four decimals included.
    EXPECT_EQ(NuoveChiamate(1), QJsonArray{Chiamata("GotoLatLng", {42.05, 10.05})});
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("10.0500"));
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("42.0500"));
    // The ED50 fields are compared with the same conversion from the clicked WGS84 values, given
    // as float with longitude first, so rounding matches the dialog's.
    const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(10.05f, 42.05f);
    EXPECT_EQ(c.NxTextItem5->text(), FormatoCoordinata(ed50.lon));
    EXPECT_EQ(c.NxTextItem6->text(), FormatoCoordinata(ed50.lat));
    // The report follows the clicked point, with the page's altitude.
    const QString rapporto = form->Risultati().LR_Dati->toPlainText();
    EXPECT_TRUE(rapporto.contains(FormatoCoordinata(ed50.lon))) << rapporto.toStdString();
    // The report shows the page's altitude 21 passed with this click, not the 37 of the first.
    EXPECT_TRUE(rapporto.contains(QStringLiteral("Altitudine = 21"))) << rapporto.toStdString();

    // Back to the local map: the online controls go.
    form->VistaLocale().trigger();
    EXPECT_FALSE(c.Edit3->isVisible());
    // Leaving the online view hides the address box and the altitude button again.
    EXPECT_FALSE(c.SB_CalcAlt->isVisible());
}

TEST_F(MappaWeb, ClicNonValidiETestiCorti) {
    Prepara(PAGINA_REGISTRATRICE);
    Apri();
    MostraMappaOnLine();
    ColonnaSito &c = Colonna();
    // The first click is used up here, so every case below is a second or later click.
    Clic("1", "Latitudine: 41.9028 - Longitudine: 12.4964");  // the site to the page
    NuoveChiamate(2);

    struct Caso {
        const char *descrizione;
        QString valido;
        QJsonValue latLng;
        QString lon, lat;
    };
    // The cases run in order, each starting from the previous one's result. An invalid click (0)
    // keeps 09.1900 and 45.4642. Text shorter than 36 characters gives zeros. A 39-character text
    // keeps the latitude and the shorter longitude as written, read from position 35 on. A missing
    // element gives zeros too.
    const Caso casi[] = {
        {"valid point", "1", "Latitudine: 45.4642 - Longitudine: 09.1900", "09.1900", "45.4642"},
        {"not a valid click: nothing changes", "0", "Latitudine: 40.8518 - Longitudine: 14.2681", "09.1900", "45.4642"},
        {"shorter than 36 characters", "1", "Latitudine: 40.8518 - Longitud", "0.0000", "0.0000"},
        {"36 to 41 characters: a short longitude", "1", "Latitudine: 40.8518 - Longitudine: 14.2", "14.2", "40.8518"},
        {"element missing", "1", QJsonValue::Null, "0.0000", "0.0000"},
    };
    for (const Caso &caso : casi) {
        Clic(caso.valido, caso.latLng);
        // Both edits are checked after each case, so a case that changes only one field still
        // fails.
        EXPECT_EQ(c.Edit1->text(), caso.lon) << caso.descrizione;
        EXPECT_EQ(c.Edit2->text(), caso.lat) << caso.descrizione;
    }
}

TEST_F(MappaWeb, IndirizzoRestaTestoERighello) {
    Prepara(PAGINA_REGISTRATRICE);
    Apri();
    MostraMappaOnLine();
    ColonnaSito &c = Colonna();
    // Quote, backslash and a try at closing the call: all text for the page.
    const QString indirizzo = QStringLiteral("Via \"Roma\" 1\\\"); window.iniettato = 1; //");
    c.Edit3->setFocus();
    // Keys typed into the box mark the address as typed, which makes Applica search for it rather
    // than move to the coordinates.
    QTest::keyClicks(c.Edit3, indirizzo);
    EXPECT_TRUE(form->Web().IndirizzoDigitato());
    // With an address typed, Applica first centres on the current site with GotoLatLng_ex, then
    // asks the page to geocode the text with ", italy" appended.
    c.SB_Applica->click();
    EXPECT_EQ(NuoveChiamate(2), (QJsonArray{Chiamata("GotoLatLng_ex", {38.1517, 16.2124}),
                                            Chiamata("codeAddress", {indirizzo + ", italy"})}));
    // The injected statement never ran, so the text reached the page only as one string argument.
    EXPECT_TRUE(Valuta(Pagina(), "typeof window.iniettato === 'undefined'").toBool());

    // A coordinate edited afterwards drops the address.
    c.Edit1->setText(QStringLiteral("16.2125"));
    EXPECT_FALSE(form->Web().IndirizzoDigitato());
    // The edit of a coordinate clears both the flag and the box, so the next Applica only moves
    // the map.
    EXPECT_TRUE(c.Edit3->text().isEmpty());
    c.SB_Applica->click();
    EXPECT_EQ(NuoveChiamate(1), QJsonArray{Chiamata("GotoLatLng_ex", {38.1517, 16.2125})});

    // "Calcola Distanza" drives the page's ruler.
    c.SB_CalcDist->click();
    // The first press clears any ruler and starts a new one. The second press only clears, twice,
    // so the button switches the ruler off.
    EXPECT_EQ(NuoveChiamate(2), (QJsonArray{Chiamata("clearDistance"), Chiamata("addruler")}));
    c.SB_CalcDist->click();
    EXPECT_EQ(NuoveChiamate(2), (QJsonArray{Chiamata("clearDistance"), Chiamata("clearDistance")}));
}

TEST_F(MappaWeb, SenzaConnessioneRestaLaMappaLocale) {
    Prepara(PAGINA_REGISTRATRICE);
    Apri();
    // The connection check is replaced by one that always reports no connection.
    form->Web().ImpostaStatoConnessione([] { return false; });
    form->VistaOnLine().trigger();
    ASSERT_EQ(scelte->informazioni.size(), 1);
    EXPECT_EQ(scelte->informazioni[0], QStringLiteral("INFO|Per usufruire di questa funzione\nconnettersi ad internet "
                                                      "e riavviare l'applicazione!"));
    // The view choice falls back to the local map and no browser is created, so nothing online is
    // loaded.
    EXPECT_TRUE(form->VistaLocale().isChecked());
    EXPECT_FALSE(form->VistaOnLine().isChecked());
    EXPECT_EQ(form->Web().Navigatore(), nullptr);
    EXPECT_FALSE(Colonna().Edit3->isVisible());
    // The local map needs no connection.
    form->VistaLocale().trigger();
    // Choosing the local map needs no connection and adds no further notice.
    EXPECT_EQ(scelte->informazioni.size(), 1);
}

TEST(MappaWebChiamata, ArgomentiComeJson) {
    // Numbers are written bare, separated by commas with no spaces. A call with no arguments gets
    // empty parentheses.
    EXPECT_EQ(ChiamataScript("setLatLng", {41.9028, 12.4964}), QStringLiteral("setLatLng(41.9028,12.4964)"));
    EXPECT_EQ(ChiamataScript("addruler", {}), QStringLiteral("addruler()"));
    // Strings are quoted with their quotes, backslashes and newlines escaped, and the slash of a
    // closing script tag escaped, so the text cannot end an enclosing script block.
    EXPECT_EQ(ChiamataScript("codeAddress", {QStringLiteral("a\"b\\c\nd</script>")}),
              QStringLiteral("codeAddress(\"a\\\"b\\\\c\\nd<\\/script>\")"));
}

// The installed page, its services at an address that refuses at once.
// The page's services on this machine: map tiles always, and an address
// search and an altitude service that either find nothing (an empty answer)
// or fail (HTTP 503).
class ServiziLocali : public QObject {
public:
    // Listens on a free loopback port. A request naming .png gets a 256 x 256 PNG tile, one naming
    // /cerca gets an empty list, and any other gets an empty results object. With guasti every
    // non-tile answer is 503 Service Unavailable.
    explicit ServiziLocali(bool guasti) {
        QBuffer png(&tessera_);
        png.open(QIODevice::WriteOnly);
        QImage(256, 256, QImage::Format_RGB32).save(&png, "PNG");
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        // Every socket answers what it has read, closes, and is deleted once disconnected, so each
        // request needs a fresh connection.
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this, guasti] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, guasti] {
                    const QByteArray richiesta = s->readAll();
                    const bool tessera = richiesta.contains(".png");
                    const QByteArray corpo = tessera ? tessera_
                                             : richiesta.contains("/cerca") ? QByteArray("[]")
                                                                           : QByteArray("{\"results\": []}");
                    const QByteArray stato = !tessera && guasti ? "503 Service Unavailable" : "200 OK";
                    // The Access-Control-Allow-Origin header lets the page's scripts read the
                    // answer across origins. Content-Length tells the client where the body ends.
                    s->write("HTTP/1.0 " + stato + "\r\nAccess-Control-Allow-Origin: *\r\nContent-Type: " +
                             (tessera ? "image/png" : "application/json") + "\r\nContent-Length: " +
                             QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // The origin that the installed page's services are pointed at, with the port the system chose
    // at listen.
    QString Origine() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

private:
    QTcpServer server_;
    QByteArray tessera_;
};

// An address or an altitude that the services cannot give is told in the
// dialog, under the address box, with where the site stays.
class AvvisiWeb : public MappaWeb {
protected:
    // One script for both kinds of failure, differing only in the server's answers and the
    // expected notices. servizi lives until Verifica returns, past every wait on the page.
    void Verifica(bool guasti, const QString &avvisoIndirizzo, const QString &avvisoAltitudine) {
        ServiziLocali servizi(guasti);
        PreparaPaginaInstallata(servizi.Origine());
        Apri();
        MostraMappaOnLine();
        ColonnaSito &c = Colonna();
        EXPECT_FALSE(c.AvvisoWeb->isVisible());
        // The site before the search, which the notice must quote and the edits must keep.
        const QString lon = c.Edit1->text(), lat = c.Edit2->text();

        QTest::keyClicks(c.Edit3, QStringLiteral("Via Inesistente 1"));
        c.SB_Applica->click();
        // The search runs asynchronously in the page, so the test waits up to kAttesaMs for the
        // notice to appear.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.AvvisoWeb->isVisible(); }, kAttesaMs));
        EXPECT_TRUE(c.AvvisoWeb->text().startsWith(avvisoIndirizzo)) << c.AvvisoWeb->text().toStdString();
        EXPECT_TRUE(c.AvvisoWeb->text().contains(QStringLiteral("Il sito non è stato spostato: resta (%1°, %2°).")
                                                     .arg(lon, lat)))
            << c.AvvisoWeb->text().toStdString();
        EXPECT_EQ(c.Edit1->text(), lon);
        EXPECT_EQ(c.Edit2->text(), lat);

        // A click on the map asks for the point's altitude.
        Valuta(Pagina(), QStringLiteral(
            "(function () { var m = document.getElementById('mappa'), r = m.getBoundingClientRect();"
            "  m.dispatchEvent(new MouseEvent('click', {bubbles: true, clientX: r.left + r.width / 2,"
            "    clientY: r.top + r.height / 2})); return true; })()"));
        // The click asks the altitude service, and the notice changes once its answer or failure
        // arrives. The altitude field then shows n.d. and the notice asks for a value by hand.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.AvvisoWeb->text().startsWith(avvisoAltitudine); }, kAttesaMs))
            << c.AvvisoWeb->text().toStdString();
        EXPECT_TRUE(c.AvvisoWeb->text().endsWith(QStringLiteral("Inserire l'altezza s.l.m. del sito a mano.")));
        EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("n.d."));

        // Back on the local map the notice goes with the address box.
        form->VistaLocale().trigger();
        EXPECT_FALSE(c.AvvisoWeb->isVisible());
        // Failures of the services are notices in the dialog, never message boxes.
        EXPECT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(' ').toStdString();
    }
};

TEST_F(AvvisiWeb, NienteTrovato) {
    Verifica(false, QStringLiteral("Indirizzo non trovato: Via Inesistente 1, italy."),
             QStringLiteral("Altitudine non disponibile: il servizio non la conosce per il punto scelto."));
}

TEST_F(AvvisiWeb, ServiziCheNonRispondono) {
    Verifica(true, QStringLiteral("Ricerca dell'indirizzo non disponibile: il servizio non risponde."),
             QStringLiteral("Altitudine non disponibile: il servizio non risponde."));
}

TEST_F(MappaWeb, PaginaInstallataSenzaRete) {
    // Every service of the installed page is pointed at this single origin on the loopback
    // address.
    PreparaPaginaInstallata(QStringLiteral("http://127.0.0.1:9"));
    Apri();
    QStringList console;
    form->VistaOnLine().trigger();
    // The browser exists only after the online view is chosen, so the console is hooked once the
    // browser appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Web().Navigatore() != nullptr; }, kAttesaMs));
    QObject::connect(form->Web().Navigatore(), &NavigatoreWeb::MessaggioConsole,
                     [&](int, const QString &testo) { console << testo; });
    MostraMappaOnLine();

    // Every function the dialog calls and every element it reads exist in the installed page.
    EXPECT_TRUE(Valuta(Pagina(),
                       "['setLatLng', 'GotoLatLng', 'GotoLatLng_ex', 'codeAddress', 'addruler', 'clearDistance']"
                       ".every(function (f) { return typeof window[f] === 'function'; }) && "
                       "['latlng-control', 'click-valido', 'alt-control']"
                       ".every(function (id) { return document.getElementById(id) !== null; })")
                    .toBool());
    // Each function runs once with plausible arguments. The final true gives Valuta a value to
    // return, and any script error would show in the console lines checked below.
    Valuta(Pagina(), "setLatLng(41.9028, 12.4964); GotoLatLng(41.9, 12.5); GotoLatLng_ex(41.9, 12.5);"
                     "codeAddress('Via \"Roma\" 1, italy'); addruler(); clearDistance(); true");

    // A click on the map: the first shows the dialog's site, the second
    // moves the site to the point, read in the page's fixed positions.
    const QString clicMappa = QStringLiteral(
        "(function () { var m = document.getElementById('mappa'), r = m.getBoundingClientRect();"
        "  m.dispatchEvent(new MouseEvent('click', {bubbles: true, clientX: r.left + r.width / 2 + 40,"
        "    clientY: r.top + r.height / 2 + 30})); return document.getElementById('click-valido').innerHTML; })()");
    // The point lies 40 px right of and 30 px below the map's centre. The first click is valid but
    // only shows the dialog's site.
    EXPECT_EQ(Valuta(Pagina(), clicMappa).toString(), QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Web().PrimoClickAtteso(); }, kAttesaMs));
    Valuta(Pagina(), clicMappa);
    const QString punto = Valuta(Pagina(), "document.getElementById('latlng-control').innerHTML").toString();
    const QRegularExpressionMatch formato =
        QRegularExpression(QStringLiteral("^Latitudine: (\\d\\d\\.\\d{4}) - Longitudine: (\\d\\d\\.\\d{4})$"))
            .match(punto);
    ASSERT_TRUE(formato.hasMatch()) << punto.toStdString();
    // The dialog reads the point asynchronously, so the test waits for the latitude to match the
    // page's text. The longitude comes from the same reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Colonna().Edit2->text() == formato.captured(1); }, kAttesaMs));
    EXPECT_EQ(Colonna().Edit1->text(), formato.captured(2));

    // Tiles, address and altitude all failed: a message on the page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Valuta(Pagina(), "!document.getElementById('messaggio-rete').hidden").toBool(); }, kAttesaMs));
    EXPECT_FALSE(Valuta(Pagina(), "document.getElementById('messaggio-rete').textContent").toString().isEmpty());
    // The message is still shown half a second later, so it does not vanish on its own once shown.
    QTest::qWait(500);
    EXPECT_TRUE(Valuta(Pagina(), "!document.getElementById('messaggio-rete').hidden").toBool());
    // No uncaught script error was logged while every service failed.
    for (const QString &riga : console) EXPECT_FALSE(riga.contains(QStringLiteral("Uncaught"))) << riga.toStdString();
    EXPECT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(' ').toStdString();

    // When the variable names a file, a picture of the dialog is saved there for inspection.
    if (const QByteArray istantanea = qgetenv("ZENTAVO_ISTANTANEA_WEB"); !istantanea.isEmpty())
        form->grab().save(QString::fromLocal8Bit(istantanea));
}

}  // namespace
}  // namespace zentavo::mappa::prova
