/*
 * Tests for the results report. The report's lines are written to a text file as Windows-1252
 * bytes with CRLF endings, and a letter that code page lacks comes out as its base letter ("Soči"
 * becomes "Soci"). SalvaRisultati asks a ScelteFileProva for a target, then writes, and turns a
 * write failure into one message. StampaRapporto prints to the PDF path held by the same object.
 * ImpaginaRapporto lays the lines out so that TAB stops and font size on paper match the results
 * box on screen.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <fstream>

#include "file_prova.hpp"
#include "fixture_mappa.hpp"
#include "form/pannello_risultati.hpp"
#include "form/rapporto_risultati.hpp"
#include "scelte_file_prova.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// Eleven lines as the results box holds them: degrees, accents, TABs, an
// empty line, a letter Windows-1252 lacks.
const QStringList kRighe = {
    QStringLiteral("Comune:\tRoma"),
    QStringLiteral("Lon:\t12.4964°"),
    QStringLiteral("Lat:\t41.9028°"),
    QString(),
    QStringLiteral("Città\tProvincia"),
    QStringLiteral("ag [g]\tF0\tTc* [s]"),
    QStringLiteral("0.059\t2.604\t0.266"),
    QStringLiteral("Soči"),
    QStringLiteral("€ 1"),
    QStringLiteral("  rientro"),
    QStringLiteral("fine"),
};

// The whole file is compared byte for byte, so both the encoding of each character and the line
// endings are checked together.
TEST(RapportoTesto, ByteEsattiInWindows1252ConCrLf) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella.percorso() / "r.txt";
    ScriveRapportoTesto(kRighe, PercorsoQt(percorso));
    const QByteArray atteso =
        "Comune:\tRoma\r\n"
        "Lon:\t12.4964\xB0\r\n"
        "Lat:\t41.9028\xB0\r\n"
        "\r\n"
        "Citt\xE0\tProvincia\r\n"
        "ag [g]\tF0\tTc* [s]\r\n"
        "0.059\t2.604\t0.266\r\n"
        "Soci\r\n"
        "\x80 1\r\n"
        "  rientro\r\n"
        "fine\r\n";
    const QByteArray letto = ContenutoFile(percorso);
    EXPECT_EQ(letto, atteso);
    // Eleven CRLFs and eleven LFs means no line ends in a bare LF. The empty line and the last
    // line get their own terminator too, so the file ends with CRLF.
    EXPECT_EQ(letto.count("\r\n"), 11);
    EXPECT_EQ(letto.count('\n'), 11);
}

// An empty list must still leave the file in place, truncated to zero bytes, not keep its old text
// or delete it.
TEST(RapportoTesto, NessunaRigaFileVuoto) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella.percorso() / "r.txt";
    // Pre-filling with text makes the size check prove truncation rather than a fresh empty file.
    std::ofstream(percorso) << "vecchio";
    ScriveRapportoTesto({}, PercorsoQt(percorso));
    EXPECT_TRUE(fs::exists(percorso));
    EXPECT_EQ(fs::file_size(percorso), 0u);
}

// A parent folder that does not exist makes the write fail; the path text is handed to
// AttendeErroreFile together with the call that should fail.
TEST(RapportoTesto, CartellaMancanteDaErroreFile) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella.percorso() / "manca" / "r.txt";
    AttendeErroreFile([&] { ScriveRapportoTesto(kRighe, PercorsoQt(percorso)); }, percorso.string());
}

// Three rounds on one folder. A cancelled choice still records exactly one request but writes
// nothing. A confirmed choice writes the eleven lines silently. A target in a missing folder
// yields exactly one message instead of an escaping error.
TEST(SalvaRisultati, ChiedeUnFileDiTestoEScriveLeRighe) {
    CartellaTemporanea cartella;
    ScelteFileProva annulla;
    // No file is set on this object, so the request is answered as cancelled.
    SalvaRisultati(nullptr, kRighe, annulla);
    ASSERT_EQ(annulla.richieste.size(), 1u);
    const RichiestaFile &richiesta = annulla.richieste[0];
    EXPECT_EQ(richiesta.nomeProposto, QStringLiteral("Nuovo"));
    EXPECT_EQ(richiesta.filtri, QStringList({"File di testo (*.txt)"}));
    EXPECT_EQ(richiesta.suffissi, QStringList({"txt"}));
    EXPECT_TRUE(richiesta.confermaSovrascrittura);
    EXPECT_TRUE(fs::is_empty(cartella.percorso()));

    ScelteFileProva conferma;
    conferma.file = SceltaFile{PercorsoQt(cartella.percorso() / "Nuovo.txt"), 0};
    SalvaRisultati(nullptr, kRighe, conferma);
    EXPECT_TRUE(conferma.messaggi.isEmpty());
    EXPECT_EQ(ContenutoFile(cartella.percorso() / "Nuovo.txt").count("\r\n"), 11);

    ScelteFileProva senzaCartella;
    senzaCartella.file = SceltaFile{PercorsoQt(cartella.percorso() / "manca" / "x.txt"), 0};
    SalvaRisultati(nullptr, kRighe, senzaCartella);
    // The failing write is reported to the user once, through the same object that answered the
    // request.
    EXPECT_EQ(senzaCartella.messaggi.size(), 1);
}

// PDF strings hold the document name in UTF-16 with a byte order mark.
QByteArray TitoloPdf(const QString &titolo) {
    // The prefix is the byte order mark the comment above mentions; the title follows it inside
    // the parentheses.
    QByteArray byte = "/Title (\xFE\xFF";
    // Each UTF-16 code unit is written high byte first: 'p' (0x0070) gives 0x00 then 0x70.
    for (QChar c : titolo) byte.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode()));
    return byte + ")";
}

// Eleven lines fit on one page and 300 do not. Both must produce a single PDF with no messages,
// titled "pippo".
TEST(StampaRapporto, UnSoloLavoroPippoSuQuantePagineServono) {
    struct Caso {
        int righe;
        bool piuPagine;
    };
    for (const Caso caso : {Caso{11, false}, Caso{300, true}}) {
        SCOPED_TRACE(caso.righe);
        CartellaTemporanea cartella;
        const fs::path pdf = cartella.percorso() / "r.pdf";
        ScelteFileProva scelte;
        scelte.pdf = PercorsoQt(pdf);
        QStringList righe;
        // The eleven sample lines are cycled: 300 lines are 27 full rounds plus the first three.
        for (int k = 0; k < caso.righe; ++k) righe << kRighe[k % kRighe.size()];
        StampaRapporto(nullptr, righe, QFontDatabase::systemFont(QFontDatabase::FixedFont), scelte);
        EXPECT_TRUE(scelte.messaggi.isEmpty());
        // Exactly one entry in the folder means the print made one output file, not one per page.
        EXPECT_EQ(std::distance(fs::directory_iterator(cartella.percorso()), fs::directory_iterator()), 1);
        const QByteArray byte = ContenutoFile(pdf);
        EXPECT_TRUE(byte.startsWith("%PDF"));
        EXPECT_TRUE(byte.contains(TitoloPdf(QStringLiteral("pippo"))));
        // The trailing newline keeps "/Type /Pages" from being counted, so more than one match
        // means more than one page.
        EXPECT_EQ(byte.count("/Type /Page\n") > 1, caso.piuPagine);
    }
}

// Sizes are in inches, so a screen and a high-resolution printer can be compared directly.
struct MisuraRiga {
    int righe = 0;         // lines of the block's layout: 1 unless it wrapped
    double dopoTab = 0;    // inches from the line start to the text after the TAB
    double altezza = 0;    // inches
};

// Measures only the document's first block. Pixel positions from its first layout line are divided
// by the given dpi.
MisuraRiga Misura(QTextDocument &documento, double dpi) {
    // Forces layout; before it, the block's layout may hold no lines to measure.
    documento.documentLayout()->documentSize();  // lays the document out
    const QTextBlock blocco = documento.firstBlock();
    // An unlaid document is recorded as a test failure and yields all zeros.
    if (blocco.layout()->lineCount() < 1) {
        ADD_FAILURE() << "documento non impaginato";
        return {};
    }
    const QTextLine riga = blocco.layout()->lineAt(0);
    // This is the first TAB; with no TAB, indexOf gives -1 and the cursor below becomes 0, the
    // line start.
    const int tab = static_cast<int>(blocco.text().indexOf(QLatin1Char('\t')));
    // Cursor tab + 1 sits just past the TAB. In "Lon:\t..." the TAB is at 4, so cursor 5 is where
    // "12.4964" begins.
    return {blocco.layout()->lineCount(), riga.cursorToX(tab + 1) / dpi, riga.height() / dpi};
}

// On paper the TAB stops and the font's size measure what they measure in the
// results box on screen, however fine the printer's resolution.
TEST(StampaRapporto, TabulazioniECarattereComeNelRiquadro) {
    const QString testo = QStringLiteral("Lon:\t12.4964\tfine");
    PannelloRisultati pannello(nullptr);
    // 800 pixels is wide enough that the line does not wrap, which the righe checks below rely on.
    pannello.resize(800, 168);
    pannello.LR_Dati->setPlainText(testo);
    pannello.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pannello));
    const QFont carattere = pannello.LR_Dati->font();
    // The pixel-sized font is what gets carried to the printer, so paper can reproduce the box's
    // size.
    ASSERT_GT(carattere.pixelSize(), 0);  // the box sizes its font in pixels
    const MisuraRiga schermo =
        Misura(*pannello.LR_Dati->document(), QGuiApplication::primaryScreen()->logicalDotsPerInchX());

    CartellaTemporanea cartella;
    // High resolution makes the printer's dpi much finer than the screen's, which is what the inch
    // comparison must survive.
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(PercorsoQt(cartella.percorso() / "r.pdf"));
    const auto documento = ImpaginaRapporto({testo}, carattere, stampante);
    const MisuraRiga carta = Misura(*documento, stampante.logicalDpiX());

    EXPECT_EQ(schermo.righe, 1);
    EXPECT_EQ(carta.righe, 1);
    // "Lon:" is narrower than one stop, so the text after the TAB starts at the first stop:
    // TabulazioneRisultati of the font, in units of 1/96 inch.
    EXPECT_NEAR(schermo.dopoTab, TabulazioneRisultati(carattere) / 96.0, 1e-6);
    EXPECT_NEAR(carta.dopoTab, schermo.dopoTab, 0.01);
    // Line height may differ by up to 15% between screen and paper; the TAB position must agree
    // within 0.01 inch.
    EXPECT_NEAR(carta.altezza, schermo.altezza, 0.15 * schermo.altezza);
}

}  // namespace
}  // namespace zentavo::mappa::prova
