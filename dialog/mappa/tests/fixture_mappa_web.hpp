// The online map's tests: the dialog on a fixture install folder whose
// "Norvel.htm" is a page the test chooses, with the real browser engine.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include "fixture_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/navigatore_web.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/engine/motore_gis.hpp"

// Texts in gtest's messages as text.
inline void PrintTo(const QString &testo, std::ostream *uscita) { *uscita << '"' << testo.toStdString() << '"'; }
inline void PrintTo(const QUrl &url, std::ostream *uscita) { *uscita << url.toString().toStdString(); }

namespace zentavo::mappa::prova {

namespace fs = std::filesystem;

constexpr int kAttesaMs = 20000;

struct ScelteProva : ScelteUtente {
    QStringList messaggi;
    QStringList informazioni;
    void Messaggio(QWidget *, const QString &testo) override { messaggi << testo; }
    void Informazione(QWidget *, const QString &titolo, const QString &testo) override {
        informazioni << titolo + QLatin1Char('|') + testo;
    }
};

// Runs a script in the page and waits for its value.
inline QVariant Valuta(QWebEnginePage &pagina, const QString &script) {
    QVariant valore;
    bool arrivato = false;
    pagina.runJavaScript(script, [&](const QVariant &v) {
        valore = v;
        arrivato = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return arrivato; }, kAttesaMs)) << script.toStdString();
    return valore;
}

class MappaWeb : public ::testing::Test {
protected:
    // The fixture's install folder, with `pagina` as "Norvel.htm".
    void Prepara(const fs::path &pagina) {
        CreaInstallazione(cartella.percorso(), true);
        fs::copy_file(pagina, cartella.percorso() / "Norvel.htm", fs::copy_options::overwrite_existing);
        engine::MotoreGIS.CartellaDll = cartella.conSeparatore();
    }
    // The installed page and its files, its services all at `origine` (and
    // only there, as its Content-Security-Policy says).
    void PreparaPaginaInstallata(const QString &origine) {
        const fs::path installata = ZENTAVO_INSTALL_DIR;
        ASSERT_TRUE(fs::exists(installata / "Norvel.htm")) << "build the target zentavo_pagina_web";
        Prepara(installata / "Norvel.htm");
        for (const char *file : {"norvel.js", "norvel.css"}) fs::copy_file(installata / file, cartella.percorso() / file);
        fs::copy(installata / "leaflet", cartella.percorso() / "leaflet", fs::copy_options::recursive);
        const std::string o = origine.toStdString();
        std::ofstream(cartella.percorso() / "norvel_servizi.js")
            << "var NorvelServizi = { tessere: '" << o << "/{z}/{x}/{y}.png', attribuzione: '',\n"
            << "  geocodifica: '" << o << "/cerca?q={q}', altitudine: '" << o << "/alt?p={lat},{lon}' };\n";
        QFile pagina(cartella.percorso() / "Norvel.htm");
        ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
        QString testo = QString::fromUtf8(pagina.readAll());
        pagina.close();
        for (const char *servizio : {"https://tile.openstreetmap.org", "https://nominatim.openstreetmap.org",
                                     "https://api.open-elevation.com"}) {
            ASSERT_TRUE(testo.contains(QLatin1String(servizio))) << servizio;
            testo.replace(QLatin1String(servizio), origine);
        }
        ASSERT_TRUE(pagina.open(QIODevice::WriteOnly | QIODevice::Truncate));
        pagina.write(testo.toUtf8());
    }
    void Apri() {
        form = std::make_unique<TFMapMain>(scelte);
        form->Web().ImpostaStatoConnessione([] { return true; });
        form->resize(1000, 800);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // "Visualizza Mappa On-Line", then the wait for the page and its click sink.
    void MostraMappaOnLine() {
        form->VistaOnLine().trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Web().PaginaPronta(); }, kAttesaMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Valuta(Pagina(), "document.onclick !== null").toBool(); }, kAttesaMs));
    }
    QWebEnginePage &Pagina() { return *form->Web().Navigatore()->page(); }
    QJsonArray Chiamate() {
        return QJsonDocument::fromJson(Valuta(Pagina(), "JSON.stringify(chiamate)").toString().toUtf8()).array();
    }
    // Calls made since the last look.
    QJsonArray NuoveChiamate(qsizetype quante) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return Chiamate().size() >= viste + quante; }, kAttesaMs));
        const QJsonArray tutte = Chiamate();
        QJsonArray nuove;
        for (qsizetype k = viste; k < tutte.size(); ++k) nuove.append(tutte[k]);
        viste = tutte.size();
        return nuove;
    }
    // A click in the stand-in page; returns once the dialog has read it.
    void Clic(const QString &valido, const QJsonValue &latLng, const QString &altitudine = QStringLiteral("37")) {
        Valuta(Pagina(), ChiamataScript(QStringLiteral("clic"), {valido, latLng, altitudine}));
        // The dialog reads the page in one more round trip: give it a few.
        QTest::qWait(300);
    }
    ColonnaSito &Colonna() { return form->Colonna(); }

    CartellaTemporanea cartella;
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<TFMapMain> form;
    qsizetype viste = 0;
};

}  // namespace zentavo::mappa::prova
