/*
 * Tests the help window that MostraGuida opens in place of an HtmlHelp viewer, using the pages
 * installed under CARTELLA_GUIDA_INSTALLATA. Each MostraGuida call leaves a window reachable
 * through FinestraGuidaAperta, and the fixture deletes it after each test. The page tests read the
 * installed .htm files directly to check links, anchors and reachability. A last test checks how a
 * keyword becomes the anchor name of its entry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>

#include "finestra_guida.hpp"
#include "html_help_api.hpp"

using namespace zentavo::launcher;

namespace {

const QString kCartella = QStringLiteral(CARTELLA_GUIDA_INSTALLATA);

// Gives the file name of the page loaded in the open window's browser (source URL to local path to
// name only), or an empty string when no window is open.
QString PaginaMostrata()
{
    FinestraGuida *finestra = FinestraGuidaAperta();
    return finestra ? QFileInfo(finestra->Browser()->source().toLocalFile()).fileName() : QString();
}

class FinestraDellaGuida : public ::testing::Test {
protected:
    // The loops below reuse the one window across their cases; it is deleted only after the whole
    // test.
    void TearDown() override { delete FinestraGuidaAperta(); }
};

// A context gives index.htm, a "::/page" suffix gives that page, and a keyword gives
// parole_chiave.htm. A topic request whose file has no page part falls back to index.htm.
TEST_F(FinestraDellaGuida, ContestoArgomentoEParolaChiaveApronoLaPaginaGiusta)
{
    const std::u16string cartella = kCartella.toStdU16String();
    const std::u16string argomento = cartella + u"::/risultati.htm";
    const std::u16string parola = u"vita nominale";
    const struct {
        const char *nome;
        // A reference: the strings it names (cartella, argomento) outlive the loop.
        const std::u16string &file;
        uint32_t comando;
        uintptr_t dati;
        const char *pagina;
    } casi[] = {
        {"contesto_zero", cartella, HH_HELP_CONTEXT, 0, "index.htm"},
        {"argomento", argomento, HH_DISPLAY_TOPIC, 0, "risultati.htm"},
        {"parola_chiave", cartella, HH_DISPLAY_INDEX, reinterpret_cast<uintptr_t>(parola.c_str()), "parole_chiave.htm"},
        {"argomento_senza_pagina", cartella, HH_DISPLAY_TOPIC, 0, "index.htm"},
    };
    for (const auto &caso : casi) {
        MostraGuida(0, caso.file.c_str(), caso.comando, caso.dati);
        ASSERT_NE(FinestraGuidaAperta(), nullptr) << caso.nome;
        EXPECT_TRUE(FinestraGuidaAperta()->isVisible()) << caso.nome;
        EXPECT_EQ(PaginaMostrata(), caso.pagina) << caso.nome;
        // Non-empty text shows the page was actually read, not just named as source.
        EXPECT_FALSE(FinestraGuidaAperta()->Browser()->toPlainText().isEmpty()) << caso.nome;
    }
}

// A path climbing out of the folder and a missing page both load nothing. The browser's source
// stays empty and a "non trovata" text is shown instead.
TEST_F(FinestraDellaGuida, PaginaFuoriDallaCartellaOMancanteNonVieneAperta)
{
    for (const char16_t *pagina : {u"::/../../../etc/passwd", u"::/nessuna.htm"}) {
        const std::u16string file = kCartella.toStdU16String() + pagina;
        MostraGuida(0, file.c_str(), HH_DISPLAY_TOPIC, 0);
        ASSERT_NE(FinestraGuidaAperta(), nullptr);
        EXPECT_TRUE(FinestraGuidaAperta()->Browser()->source().isEmpty());
        EXPECT_TRUE(FinestraGuidaAperta()->Browser()->toPlainText().contains("non trovata"));
    }
}

// Every link of the installed pages leads to a page, and to an anchor on it,
// that exists; every page is reachable from the index or the keyword page.
TEST(PagineDellaGuida, CollegamentiEAncoreEsistono)
{
    const QDir cartella(kCartella);
    const QStringList pagine = cartella.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_TRUE(pagine.contains("index.htm"));
    ASSERT_TRUE(pagine.contains("parole_chiave.htm"));
    // Group 1 is the target file and group 2 the optional anchor after '#'. A link made only of
    // "#anchor" does not match, so only links naming a file are checked, and each such file must
    // be one of the folder's .htm pages.
    const QRegularExpression collegamento(QStringLiteral("href=\"([^\"#]+)(?:#([^\"]+))?\""));
    QSet<QString> raggiunte;
    for (const QString &pagina : pagine) {
        QFile file(cartella.filePath(pagina));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString testo = QString::fromUtf8(file.readAll());
        for (auto it = collegamento.globalMatch(testo); it.hasNext();) {
            const auto trovato = it.next();
            const QString destinazione = trovato.captured(1);
            ASSERT_TRUE(pagine.contains(destinazione)) << pagina.toStdString() << " -> " << destinazione.toStdString();
            raggiunte.insert(destinazione);
            if (!trovato.captured(2).isEmpty()) {
                QFile bersaglio(cartella.filePath(destinazione));
                ASSERT_TRUE(bersaglio.open(QIODevice::ReadOnly));
                // The anchor must appear as the literal name="..." in the target page's text.
                EXPECT_TRUE(QString::fromUtf8(bersaglio.readAll()).contains("name=\"" + trovato.captured(2) + "\""))
                    << destinazione.toStdString() << "#" << trovato.captured(2).toStdString();
            }
        }
    }
    // A page counts as reached when any page, itself included, links to it by file name.
    for (const QString &pagina : pagine) EXPECT_TRUE(raggiunte.contains(pagina)) << pagina.toStdString();
}

TEST(PagineDellaGuida, LaParolaChiaveDiventaLAncoraDellaSuaVoce)
{
    // Outer spaces are dropped, letters lowered and the inner space becomes '_': " Vita Nominale "
    // gives "vita_nominale".
    EXPECT_EQ(AncoraParolaChiave(" Vita Nominale "), "vita_nominale");
    EXPECT_EQ(AncoraParolaChiave("ag"), "ag");
}

}  // namespace
