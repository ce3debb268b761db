/*
 * Tests the saving and printing of a map picture. SalvaCartina asks a ScelteFileProva for a file
 * and a filter and writes the picture. StampaCartina asks for a printer or a PDF file and draws
 * the picture on one page. ScelteFileProva keeps each file question in richieste and each error
 * shown in messaggi, and answers with the preset file or pdf, so the tests check both what was
 * asked and what landed on disk. Written files are read back by their content, never by extension.
 * CartellaTemporanea gives each test an empty folder, so an empty folder afterwards shows that
 * nothing was written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImageReader>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTransform>
#include <fstream>

#include "file_prova.hpp"
#include "fixture_mappa.hpp"
#include "form/immagine_mappa.hpp"
#include "scelte_file_prova.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// The bytes are written as given, in binary mode, so no newline translation happens. The temporary
// stream closes the file at the end of the statement, before the next line reads or replaces it.
void ScriveTesto(const fs::path &percorso, const char *testo) { std::ofstream(percorso, std::ios::binary) << testo; }

// A picture whose size and colours a decoder must keep.
QImage Cartina() {
    // The left half (x 0 to 31) is blue and the right half white, on a 64 x 48 RGB32 picture. The
    // tests sample x 8 in the blue half and x 40 or 56 in the white half, well away from the edge
    // at 32.
    QImage immagine(64, 48, QImage::Format_RGB32);
    immagine.fill(Qt::white);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 48; ++y) immagine.setPixelColor(x, y, Qt::blue);
    return immagine;
}

QImage Rilegge(const fs::path &percorso) {
    // No format hint: the bytes decide.
    QImageReader lettore(PercorsoQt(percorso));
    lettore.setDecideFormatFromContent(true);
    return lettore.read();
}

// With nothing preset the question counts as cancelled, so only the recorded question is checked:
// the proposed name, the two filters in this order with their matching suffixes, and the request
// to confirm before overwriting.
TEST(SalvaCartina, ChiedeNuovoConIFiltriJpegEBmp) {
    ScelteFileProva scelte;
    SalvaCartina(nullptr, Cartina(), scelte);
    ASSERT_EQ(scelte.richieste.size(), 1u);
    const RichiestaFile &richiesta = scelte.richieste[0];
    EXPECT_EQ(richiesta.nomeProposto, QStringLiteral("Nuovo"));
    EXPECT_EQ(richiesta.filtri, QStringList({"JPEG Image File (*.jpg)", "Bitmaps (*.bmp)"}));
    EXPECT_EQ(richiesta.suffissi, QStringList({"jpg", "bmp"}));
    EXPECT_TRUE(richiesta.confermaSovrascrittura);
}

// The filter decides the format, never the extension the user typed.
TEST(SalvaCartina, IlFormatoSegueIlFiltro) {
    struct Caso {
        int filtro;
        const char *nome;
        QByteArray magia;
        QByteArray formato;
    };
    // Each case pairs a filter with a file name whose extension disagrees, agrees or is missing.
    // The bytes written must start with the filter's magic, and the content-sniffing reader must
    // name the filter's format. For example, kCartinaBmp with x.jpg must still give bmp.
    const Caso casi[] = {
        {kCartinaBmp, "x.jpg", "BM", "bmp"},
        {kCartinaBmp, "senza", "BM", "bmp"},
        {kCartinaJpeg, "x.bmp", "\xFF\xD8", "jpeg"},
        {kCartinaJpeg, "x.jpg", "\xFF\xD8", "jpeg"},
    };
    for (const Caso &caso : casi) {
        SCOPED_TRACE(caso.nome);
        // A fresh folder for each case, so a file left by one case cannot satisfy the next.
        CartellaTemporanea cartella;
        const fs::path percorso = cartella.percorso() / caso.nome;
        ScelteFileProva scelte;
        scelte.file = SceltaFile{PercorsoQt(percorso), caso.filtro};
        SalvaCartina(nullptr, Cartina(), scelte);
        EXPECT_TRUE(scelte.messaggi.isEmpty()) << scelte.messaggi.join('\n').toStdString();
        EXPECT_TRUE(ContenutoFile(percorso).startsWith(caso.magia));
        QImageReader lettore(PercorsoQt(percorso));
        lettore.setDecideFormatFromContent(true);
        EXPECT_EQ(lettore.format(), caso.formato);
        const QImage letta = lettore.read();
        EXPECT_EQ(letta.size(), Cartina().size());
        // JPEG blurs the edge between the halves, not their middles.
        EXPECT_TRUE(letta.pixelColor(8, 24).blue() > 200 && letta.pixelColor(8, 24).red() < 60);
        // Red above 200 at (56, 24) shows the white half survived, since white has every channel
        // high and blue has little red.
        EXPECT_TRUE(letta.pixelColor(56, 24).red() > 200);
    }
}

TEST(SalvaCartina, AnnullareNonScriveNulla) {
    CartellaTemporanea cartella;
    ScelteFileProva scelte;
    SalvaCartina(nullptr, Cartina(), scelte);
    // One question was asked and, with no file preset, answered as cancelled. Neither a file nor
    // an error message may follow.
    EXPECT_EQ(scelte.richieste.size(), 1u);
    EXPECT_TRUE(fs::is_empty(cartella.percorso()));
    EXPECT_TRUE(scelte.messaggi.isEmpty());
}

TEST(SalvaCartina, UnErroreDiScritturaDiventaUnMessaggio) {
    CartellaTemporanea cartella;
    // The subfolder manca is never created, so the file cannot be opened. The single message must
    // quote the full path that was chosen.
    const fs::path percorso = cartella.percorso() / "manca" / "x.jpg";
    ScelteFileProva scelte;
    scelte.file = SceltaFile{PercorsoQt(percorso), kCartinaJpeg};
    SalvaCartina(nullptr, Cartina(), scelte);
    ASSERT_EQ(scelte.messaggi.size(), 1);
    EXPECT_TRUE(scelte.messaggi[0].contains(PercorsoQt(percorso))) << scelte.messaggi[0].toStdString();
    // A failed save may create nothing at all, not even the missing subfolder.
    EXPECT_TRUE(fs::is_empty(cartella.percorso()));
}

TEST(ScriveBmp, BmpQualunqueSiaLEstensione) {
    CartellaTemporanea cartella;
    const fs::path percorso = cartella.percorso() / "cartina.png";
    // An older file with a .png name is replaced, and the new bytes are BMP whatever the extension
    // says.
    ScriveTesto(percorso, "vecchio");
    ScriveBmp(Cartina(), PercorsoQt(percorso));
    EXPECT_TRUE(ContenutoFile(percorso).startsWith("BM"));
    const QImage letta = Rilegge(percorso);
    EXPECT_EQ(letta.size(), Cartina().size());
    // Exact colours are expected here because BMP keeps pixels as they are, unlike the JPEG cases
    // above.
    EXPECT_EQ(letta.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(letta.pixelColor(40, 8), QColor(Qt::white));
}

void ErroreScrivendoBmp(const QImage &immagine, const fs::path &percorso) {
    // The write runs inside a lambda so that AttendeErroreFile decides when it runs. The path goes
    // along as a std::string.
    AttendeErroreFile([&] { ScriveBmp(immagine, PercorsoQt(percorso)); }, percorso.string());
}

TEST(ScriveBmp, UnFallimentoLasciaIntattoIlFilePrecedente) {
    CartellaTemporanea cartella;
    ErroreScrivendoBmp(Cartina(), cartella.percorso() / "manca" / "x.bmp");
    EXPECT_TRUE(fs::is_empty(cartella.percorso()));

    // The encoder refuses an empty picture after the file was opened.
    const fs::path vecchio = cartella.percorso() / "x.bmp";
    ScriveTesto(vecchio, "vecchio");
    ErroreScrivendoBmp(QImage(), vecchio);
    EXPECT_EQ(ContenutoFile(vecchio), QByteArray("vecchio"));
    // The earlier file must keep its bytes, and the folder must still hold exactly one entry, so
    // no other file may remain beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella.percorso()), fs::directory_iterator()), 1);
}

TEST(ScriveBmp, CartellaDiSolaLetturaLasciaIntattoIlFilePrecedente) {
    // Root is not held back by directory permissions, so the write would succeed and the check
    // would prove nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    CartellaTemporanea cartella;
    const fs::path vecchio = cartella.percorso() / "x.bmp";
    ScriveTesto(vecchio, "vecchio");
    // Mode 0555 keeps the folder readable and enterable but forbids creating, removing or renaming
    // entries in it. x.bmp keeps its own permissions.
    ASSERT_EQ(chmod(cartella.percorso().c_str(), 0555), 0);
    ErroreScrivendoBmp(Cartina(), vecchio);
    // Permissions are restored before the checks so the temporary folder can still be cleaned up
    // afterwards.
    chmod(cartella.percorso().c_str(), 0755);
    EXPECT_EQ(ContenutoFile(vecchio), QByteArray("vecchio"));
}

// Where the first image drawn on a PDF page lands, in points: the content
// streams' transformations (cm, within q/Q) applied to the image's unit square.
QRectF AreaImmagine(const QByteArray &pdf) {
    // Matches each object dictionary that is directly followed by a stream and captures the
    // dictionary's body. Nested dictionaries are not matched.
    static const QRegularExpression flusso(QStringLiteral("<<([^<>]*)>>\\s*stream\r?\n"));
    // Either captures the six operands of a cm operator or matches q, Q or Do on its own. Every
    // other operator in the content is skipped.
    static const QRegularExpression operatori(
        QStringLiteral("(\\S+) (\\S+) (\\S+) (\\S+) (\\S+) (\\S+) cm|\\bq\\b|\\bQ\\b|\\bDo\\b"));
    const QString testo = QString::fromLatin1(pdf);
    for (auto trovato = flusso.globalMatch(testo); trovato.hasNext();) {
        const auto voce = trovato.next();
        // Only compressed streams that are not images are taken as page content, since image
        // streams hold pixel data rather than operators.
        if (!voce.captured(1).contains(QStringLiteral("/FlateDecode")) || voce.captured(1).contains(QStringLiteral("/Image")))
            continue;
        // The compressed body runs from just after the stream keyword's line end to the next
        // endstream.
        const qsizetype fine = pdf.indexOf("endstream", voce.capturedEnd());
        // qUncompress wants the expected size in front, big-endian.
        const QByteArray compresso = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(voce.capturedEnd(), fine - voce.capturedEnd());
        const QString contenuto = QString::fromLatin1(qUncompress(compresso));
        // A stack of current transformations that starts at identity. q pushes a copy of the top,
        // Q restores the previous one but never empties the stack, and cm puts its matrix in front
        // of the top, so the newest cm applies first.
        std::vector<QTransform> pila{QTransform()};
        for (auto op = operatori.globalMatch(contenuto); op.hasNext();) {
            const auto m = op.next();
            // Do draws the image in its unit square, so mapping that square through the top matrix
            // gives the image's place on the page. For example, a cm of 500 0 0 375 50 100 yields
            // a rectangle at (50, 100) sized 500 x 375.
            if (m.captured(0) == QLatin1String("q")) pila.push_back(pila.back());
            else if (m.captured(0) == QLatin1String("Q") && pila.size() > 1) pila.pop_back();
            else if (m.captured(0) == QLatin1String("Do")) return pila.back().mapRect(QRectF(0, 0, 1, 1));
            else
                pila.back() = QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                         m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble()) *
                              pila.back();
        }
    }
    // An empty rectangle when no content stream draws an image, which the size checks that follow
    // then reject.
    return {};
}

TEST(StampaCartina, UnaPaginaSuPdf) {
    CartellaTemporanea cartella;
    const fs::path pdf = cartella.percorso() / "cartina.pdf";
    ScelteFileProva scelte;
    scelte.pdf = PercorsoQt(pdf);
    StampaCartina(nullptr, Cartina(), scelte);
    EXPECT_TRUE(scelte.messaggi.isEmpty());
    const QByteArray byte = ContenutoFile(pdf);
    EXPECT_TRUE(byte.startsWith("%PDF"));
    // Exactly one page object. The trailing newline keeps /Type /Pages from matching, since an s
    // follows Page there.
    EXPECT_EQ(byte.count("/Type /Page\n"), 1);
    EXPECT_TRUE(byte.contains("/Subtype /Image"));
    // The printable area of the A4 sheet, whole, although the picture is 4:3.
    QPrinter riferimento(QPrinter::HighResolution);
    // A PDF printer with its default layout gives the printable rectangle in points that the
    // picture must fill.
    riferimento.setOutputFormat(QPrinter::PdfFormat);
    const QRect stampabile = riferimento.pageLayout().paintRectPoints();
    const QRectF area = AreaImmagine(byte);
    EXPECT_NEAR(area.width(), stampabile.width(), 1);
    EXPECT_NEAR(area.height(), stampabile.height(), 1);
    EXPECT_NEAR(area.left(), stampabile.left(), 1);
    // The vertical placement is only bounded by the sheet, 0 to 842 points tall, with half a point
    // of tolerance.
    EXPECT_GE(area.top(), -0.5);
    EXPECT_LE(area.bottom(), 842.5);
}

TEST(StampaCartina, AnnullareNonStampaEUnPdfImpossibileDiventaUnMessaggio) {
    CartellaTemporanea cartella;
    ScelteFileProva annulla;
    StampaCartina(nullptr, Cartina(), annulla);
    // With no printer and no pdf preset, the choice is cancelled without any message.
    EXPECT_TRUE(annulla.messaggi.isEmpty());

    ScelteFileProva senzaCartella;
    // A PDF in a missing subfolder cannot be opened. The result is one message and no file or
    // folder created.
    senzaCartella.pdf = PercorsoQt(cartella.percorso() / "manca" / "x.pdf");
    StampaCartina(nullptr, Cartina(), senzaCartella);
    EXPECT_EQ(senzaCartella.messaggi.size(), 1);
    EXPECT_TRUE(fs::is_empty(cartella.percorso()));
}

// Without a printer the default choice offers a PDF file through the "save
// as" question.
TEST(StampaCartina, SenzaStampantiPropostaUnPdf) {
    // The fallback under test happens only when no printer is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    struct SoloFile : ScelteFileProva {
        // SoloFile restores the base ScelteUtente printer choice, so its own fallback runs. The
        // file question still goes to ScelteFileProva, which records it and answers with the
        // preset path.
        bool ScegliStampante(QWidget *genitore, QPrinter &stampante) override {
            return ScelteUtente::ScegliStampante(genitore, stampante);
        }
    };
    CartellaTemporanea cartella;
    const fs::path pdf = cartella.percorso() / "Nuovo.pdf";
    SoloFile scelte;
    // Filter index 0, the only filter offered for a PDF.
    scelte.file = SceltaFile{PercorsoQt(pdf), 0};
    StampaCartina(nullptr, Cartina(), scelte);
    ASSERT_EQ(scelte.richieste.size(), 1u);
    EXPECT_EQ(scelte.richieste[0].nomeProposto, QStringLiteral("Nuovo.pdf"));
    EXPECT_EQ(scelte.richieste[0].filtri, QStringList({"PDF (*.pdf)"}));
    EXPECT_EQ(scelte.richieste[0].suffissi, QStringList({"pdf"}));
    EXPECT_TRUE(ContenutoFile(pdf).startsWith("%PDF"));
}

}  // namespace
}  // namespace zentavo::mappa::prova
