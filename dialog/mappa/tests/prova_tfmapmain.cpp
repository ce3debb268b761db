/*
 * Drives the whole map dialog over a temporary installation built by CreaInstallazione, with
 * ScelteProva answering the colour, font and message questions the dialog asks the user. Each test
 * runs Prepara first, which also points the engine's global data folder at that installation, and
 * then Apri, because the form reads the installation while it is being built. The checks cover the
 * defaults, the missing or replaced roads layer, grid colouring and legend, and the options file
 * written and read back byte for byte. They also cover the lists' edition notice, navigation, the
 * refused help, and a failed construction on missing or damaged geodata.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>

#include "form/griglia_mappa.hpp"
#include "form/opzioni_visualizzazione.hpp"
#include "fixture_mappa.hpp"
#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form/edizione_elenchi.hpp"
#include "form/legenda_griglia.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/pannello_geografico.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/file_opzioni.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// Answers the dialog's questions as a test tells it to.
struct ScelteProva : ScelteUtente {
    // Empty means the user cancelled the colour dialog.
    std::optional<ColoreWin> colore;
    // Empty means the user cancelled the font dialog.
    std::optional<SceltaCarattere> carattere;
    // The font the dialog offered as its starting choice, kept so a test can check which record
    // fields feed it.
    SceltaCarattere caratterePresentato;
    // Every message shown, in order.
    QStringList messaggi;

    // Ignores the starting colour and always answers with the preset choice.
    std::optional<ColoreWin> ScegliColore(QWidget *, ColoreWin) override { return colore; }
    std::optional<SceltaCarattere> ScegliCarattere(QWidget *, const SceltaCarattere &iniziale, bool) override {
        caratterePresentato = iniziale;
        return carattere;
    }
    // Runs while a message is shown, as a click arriving meanwhile would.
    std::function<void()> mentreMostrato;
    // The text is recorded before the callback runs, so a request made from inside the callback
    // already sees this message counted.
    void Messaggio(QWidget *, const QString &testo) override {
        messaggi << testo;
        if (mentreMostrato) mentreMostrato();
    }
};

// Reads the whole file as raw bytes, so it can be compared with the bytes of a TOpzVis record; a
// file that cannot be opened yields an empty vector.
std::vector<char> Contenuto(const fs::path &percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Each test gets its own temporary folder and a single ScelteProva shared by every form it opens.
class FormMappa : public ::testing::Test {
protected:
    // With conStrade false the installation is built without the roads shapefile. The folder is
    // passed with its trailing separator because the engine uses it as a prefix.
    void Prepara(bool conStrade) {
        CreaInstallazione(cartella.percorso(), conStrade);
        engine::MotoreGIS.CartellaDll = cartella.conSeparatore();
    }
    // Shown and waited on until exposed, so the map widget has its real size before any zoom is
    // checked.
    std::unique_ptr<TFMapMain> Apri() {
        auto form = std::make_unique<TFMapMain>(scelte);
        form->resize(1000, 800);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // Sets the box and then calls the handler directly, as a click would; the handler reads the
    // box state, so the order matters.
    static void ClickGriglia(TFMapMain &form, bool spunta) {
        form.Geografico().CB_VisGriglia->setChecked(spunta);
        form.Griglia().CB_VisGrigliaToolButtonClick();
    }

    CartellaTemporanea cartella;
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
};

// Checks the state of a freshly opened dialog with default options on the full installation.
TEST_F(FormMappa, ApreConIPredefinitiSetteLayerEGrigliaColorata) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zentavo 2025.11.1"));
    EXPECT_EQ(form->Geografico().NxComboBoxItem1->currentText(), QStringLiteral("475 anni"));
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    // The loaded record is compared byte for byte, padding included, with a fresh default record.
    EXPECT_EQ(std::memcmp(&form->Opzioni().Record(), &predefinite, sizeof(TOpzVis)), 0);
    ASSERT_EQ(mappa.NumLayers(), kNumLayerBase);
    // The seven base layers take handles 0..6, so the last one added is 6.
    EXPECT_EQ(form->UltimoLayer(), 6);
    // Visibility for each handle, in the order of the base layers.
    const bool visibili[] = {true, false, false, false, true, true, true};
    for (int h = 0; h < kNumLayerBase; ++h) EXPECT_EQ(mappa.LayerVisible(h), visibili[h]) << h;
    EXPECT_EQ(mappa.ShapeLayerLineWidth(kLayerRegioni), 2);
    EXPECT_EQ(mappa.ShapeLayerFillColor(kLayerComuni), 13495537u);
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerFiumi), 16776960u);
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerStrade), 128u);
    EXPECT_EQ(mappa.ShapeLayerPointSize(kLayerGriglia), 5);
    EXPECT_EQ(mappa.BackColor(), 15391129u);
    EXPECT_EQ(mappa.CursorMode(), kCursoreZoomPiu);
    EXPECT_TRUE(form->Azioni().TB_ZoomPiu->isChecked());
    EXPECT_TRUE(form->VistaLocale().isChecked());
    EXPECT_FALSE(form->VistaOnLine().isChecked());
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(form->Azioni().Action5->isEnabled());  // "Zoom tutto griglia"
    EXPECT_FALSE(form->Azioni().Action8->isEnabled());  // "Visualizza numeri griglia"
    EXPECT_EQ(form->Azioni().Action14->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(form->BarraStato().TestoPannello(1).isEmpty());
    EXPECT_FALSE(form->Legenda().isVisible());
    EXPECT_EQ(form->Legenda().Titolo()->text(), QStringLiteral("ag [g], TR 475 anni"));
    EXPECT_EQ(form->FormaSelezionata().layer, -1);
    EXPECT_EQ(form->FormaSelezionata().forma, -1);

    // Grid shape k takes grid point k's class (475 years: range 0..3).
    EXPECT_EQ(mappa.ShapePointColor(kLayerGriglia, 0), ColoriClassi[10]);
    EXPECT_EQ(mappa.ShapePointColor(kLayerGriglia, 1), ColoriClassi[1]);
    EXPECT_EQ(mappa.ShapePointColor(kLayerGriglia, 2), ColoriClassi[5]);
    ASSERT_EQ(mappa.NumLabels(kLayerGriglia), 3);
    // Labels are ordered by rising ag, not by shape: label 2 belongs to ID 10000, ag 0.300, at x =
    // 2, the shape coloured with class 10.
    EXPECT_EQ(mappa.Label(kLayerGriglia, 0)->testo, QStringLiteral("ID: 10001\rAg:0.010"));  // class order
    EXPECT_EQ(mappa.Label(kLayerGriglia, 1)->testo, QStringLiteral("ID: 10002\rAg:0.140"));
    EXPECT_EQ(mappa.Label(kLayerGriglia, 2)->testo, QStringLiteral("ID: 10000\rAg:0.300"));
    EXPECT_DOUBLE_EQ(mappa.Label(kLayerGriglia, 2)->x, 2);
    EXPECT_FALSE(mappa.LayerLabelsVisible(kLayerGriglia));
    // The upper bound of the last class.
    EXPECT_EQ(form->Griglia().RangeColori()[10], kAgMassimo);

    // The whole map at the start.
    EXPECT_TRUE(mappa.Extents().Contiene(0, 0) && mappa.Extents().Contiene(20, 10));
}

// Without the roads shapefile, the roads layer is kept as an empty layer, so the handles after it
// stay where they are. Its box is disabled, and its tooltip names the missing file.
TEST_F(FormMappa, StradeMancantiOSostituite) {
    Prepara(false);
    {
        auto form = Apri();
        // Said once on the item itself, never over the status bar's readings.
        EXPECT_TRUE(form->BarraStato().TestoPannello(1).isEmpty());
        EXPECT_FALSE(form->Geografico().CheckBox5->isEnabled());
        EXPECT_FALSE(form->Geografico().CheckBox5->isChecked());
        EXPECT_TRUE(form->Geografico().CheckBox5->toolTip().contains(QStringLiteral("ITA_roads.shp")));
        EXPECT_TRUE(form->Geografico().CheckBox3->isEnabled());
        ASSERT_EQ(form->Mappa().NumLayers(), kNumLayerBase);
        EXPECT_EQ(form->Mappa().LayerShapefile(kLayerStrade)->NumShapes(), 0);
        EXPECT_EQ(form->Mappa().LayerShapefile(kLayerLaghi)->NumShapes(), 1);  // later handles unchanged
    }
    // When both files are present, the two-shape roads.shp is the one loaded, replacing
    // ITA_roads.shp.
    const fs::path dettagli = cartella.percorso() / "Shape/Dettagli";
    ScriveShapefile(dettagli / "ITA_roads.shp", kFormaLinea, {}, {{FormaDa(kFormaLinea, {{{0, 0}, {1, 1}}}), {}}});
    ScriveShapefile(dettagli / "roads.shp", kFormaLinea, {},
                    {{FormaDa(kFormaLinea, {{{0, 0}, {1, 1}}}), {}}, {FormaDa(kFormaLinea, {{{2, 2}, {3, 3}}}), {}}});
    auto form = Apri();
    EXPECT_EQ(form->Mappa().LayerShapefile(kLayerStrade)->NumShapes(), 2);
    EXPECT_TRUE(form->Geografico().CheckBox5->isEnabled());
}

TEST_F(FormMappa, GrigliaAccesaSpentaELegenda) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    ClickGriglia(*form, true);
    EXPECT_TRUE(mappa.LayerVisible(kLayerGriglia));
    EXPECT_TRUE(form->Legenda().isVisible());
    // Class 0 shows a single value; class 10 shows its range.
    EXPECT_EQ(form->Legenda().Cella(0)->text(), QStringLiteral("0.000"));
    EXPECT_EQ(form->Legenda().Cella(10)->text(), QStringLiteral("0.270-0.300"));

    // Unsaved size and style hold until the grid is switched again.
    form->Geografico().SE_DimPntGriglia->setValue(9);
    EXPECT_EQ(mappa.ShapeLayerPointSize(kLayerGriglia), 9);
    // Style item 3 maps to image index 2; items map to index item − 1.
    form->Opzioni().ChiusuraStileLayer(3);  // "Rombo"
    EXPECT_EQ(mappa.ShapeLayerPointType(kLayerGriglia), kPuntoRombo);
    EXPECT_EQ(form->Opzioni().IndiceImmagine(), 2);
    ClickGriglia(*form, false);
    EXPECT_FALSE(mappa.LayerVisible(kLayerGriglia));
    EXPECT_FALSE(form->Legenda().isVisible());
    ClickGriglia(*form, true);
    EXPECT_EQ(mappa.ShapeLayerPointSize(kLayerGriglia), 5);
    EXPECT_EQ(mappa.ShapeLayerPointType(kLayerGriglia), kPuntoQuadrato);

    // "Valori" shows the labels; the geographic panel hides the grid but keeps its box.
    form->Geografico().CB_VisEticPnt->setChecked(true);
    form->Griglia().CB_VisEticPntToolButtonClick();
    EXPECT_TRUE(mappa.LayerLabelsVisible(kLayerGriglia));
    // Zoomed in first, so the re-zoom to the whole map that TB_Griglia performs can be seen.
    mappa.ZoomToShape(kLayerComuni, 0);
    form->Azioni().TB_Griglia->trigger();
    EXPECT_TRUE(form->Geografico().isVisible());
    EXPECT_FALSE(mappa.LayerVisible(kLayerGriglia));
    EXPECT_TRUE(form->Geografico().CB_VisGriglia->isChecked());
    EXPECT_TRUE(mappa.Extents().Contiene(20, 10));  // re-zoomed to the whole map
    // The options button swaps the geographic panel for the administrative one.
    form->Azioni().TB_Opzioni->trigger();
    EXPECT_FALSE(form->Geografico().isVisible());
    EXPECT_TRUE(form->Amministrativo().isVisible());
}

// Recolouring follows the return period even while the online map is shown, but switching the grid
// on does nothing to the local map there.
TEST_F(FormMappa, TempoDiRitornoRicoloraAncheConLaMappaOnLine) {
    Prepara(true);
    auto form = Apri();
    form->VistaOnLine().setChecked(true);  // the online map is showing
    EXPECT_FALSE(form->VistaLocale().isChecked());
    // Index 0 is 30 years; the close-up handler is called directly, as the combo's closing would.
    form->Geografico().NxComboBoxItem1->setCurrentIndex(0);
    form->Griglia().NxComboBoxItem1CloseUp();
    // 30 years: every point has ag 2.0, all in class 10.
    EXPECT_EQ(form->Griglia().RangeColori()[10], 2.0f);
    EXPECT_EQ(form->Mappa().ShapePointColor(kLayerGriglia, 1), ColoriClassi[10]);
    EXPECT_EQ(form->Mappa().NumLabels(kLayerGriglia), 3);
    ClickGriglia(*form, true);  // does nothing to the map
    EXPECT_FALSE(form->Mappa().LayerVisible(kLayerGriglia));
    EXPECT_FALSE(form->Legenda().isVisible());
}

// Triggering the local view while it is already checked keeps it checked, so the grid still works
// afterwards.
TEST_F(FormMappa, MappaLocaleRestaSceltaAlSecondoClic) {
    Prepara(true);
    auto form = Apri();
    form->VistaLocale().trigger();  // clicked while down
    EXPECT_TRUE(form->VistaLocale().isChecked());
    ClickGriglia(*form, true);
    EXPECT_TRUE(form->Mappa().LayerVisible(kLayerGriglia));
    EXPECT_TRUE(form->Legenda().isVisible());
}

TEST_F(FormMappa, IlRidimensionamentoRizoomaSullaSelezione) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    // Leaves the maximised state first so the new size takes effect, then waits for the layout
    // before reading the map's size.
    const auto ridimensiona = [&form](QSize dimensione) {
        form->setWindowState(Qt::WindowNoState);
        form->resize(dimensione);
        QTest::qWait(50);
        return form->Mappa().size();
    };

    // Without a selection, back to the whole map.
    mappa.ZoomToShape(kLayerComuni, 0);
    ASSERT_FALSE(mappa.Extents().Contiene(20, 10));
    const QSize prima = ridimensiona(QSize(900, 700));
    EXPECT_TRUE(mappa.Extents().Contiene(0, 0) && mappa.Extents().Contiene(20, 10));

    // With one, to the selected shape, at the map's new size.
    ColonnaSito &c = form->Colonna();
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to select
    // "Uno", shape 0 of the municipalities.
    c.cmb_Com->setCurrentIndex(c.cmb_Com->findText(QStringLiteral("Uno")));
    emit c.cmb_Com->activated(c.cmb_Com->currentIndex());
    ASSERT_EQ(form->FormaSelezionata().layer, kLayerComuni);
    ASSERT_EQ(form->FormaSelezionata().forma, 0);
    const QSize dopo = ridimensiona(QSize(1100, 850));
    // The size must really change, or the re-zoom would not be checked at a new size.
    EXPECT_NE(dopo, prima);
    EXPECT_FALSE(mappa.Extents().Contiene(20, 10));
    const Estensione comune = mappa.LayerShapefile(kLayerComuni)->Shape(0).Extents();
    EXPECT_TRUE(mappa.Extents().Contiene(comune.xMin, comune.yMin));
    EXPECT_TRUE(mappa.Extents().Contiene(comune.xMax, comune.yMax));
}

// An options file whose fields are out of range is read without those values reaching the panels
// or the map.
TEST_F(FormMappa, OpzioniFuoriIntervalloNonRaggiungonoMappaEPannelli) {
    Prepara(true);
    TOpzVis scritto = OpzioniPredefiniteNuove();
    // Each field below is outside what its control accepts, and indTempoR is past the last return
    // period.
    scritto.SpessB_Reg = 1000;
    scritto.DimPunti = 1000000;
    scritto.SpessB_LF = 0;
    scritto.indTempoR = 20;
    const fs::path file = cartella.percorso() / kNomeFileOpzioni;
    {
        std::ofstream uscita(file, std::ios::binary);
        // Written as the raw bytes of the record, which is the way the form reads it back.
        uscita.write(reinterpret_cast<const char *>(&scritto), sizeof scritto);
    }
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    // Each out-of-range field falls back to its default: the regions' border to 2, point size to
    // 5, lakes and rivers to 1, and the period to 475 years.
    EXPECT_EQ(form->Amministrativo().Voci(kLayerRegioni).spessoreBordo->value(), 2);
    EXPECT_EQ(mappa.ShapeLayerLineWidth(kLayerRegioni), 2);
    EXPECT_EQ(form->Geografico().SE_DimPntGriglia->value(), 5);
    EXPECT_EQ(mappa.ShapeLayerPointSize(kLayerGriglia), 5);
    EXPECT_EQ(form->Geografico().SpinEdit3->value(), 1);
    EXPECT_EQ(mappa.ShapeLayerLineWidth(kLayerLaghi), 1);
    EXPECT_EQ(mappa.ShapeLayerLineWidth(kLayerFiumi), 1);
    EXPECT_EQ(form->Geografico().NxComboBoxItem1->currentText(), QStringLiteral("475 anni"));

    // Saving writes what the dialog shows, not the clamped or lost values.
    ASSERT_TRUE(form->Opzioni().ToolButton18Click());
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    const auto *byte = reinterpret_cast<const char *>(&predefinite);
    EXPECT_EQ(Contenuto(file), std::vector<char>(byte, byte + sizeof predefinite));
}

// The notice uses the edition's date text only when the file gives an official origin and a usable
// testo. Text without markup, up to 40 characters, is accepted and upper-cased; CRLF line ends and
// a missing final newline are accepted too. The demonstration origin has its own wording. Anything
// else falls back to the original notice.
TEST_F(FormMappa, AvvisoDatatoDallEdizioneInstallata) {
    const QString inizio = QStringLiteral("    L'ELENCO DELLE PROVINCE E DEI COMUNI E' ");
    const QString istat = QStringLiteral(" COSI' COME INDICATO NEGLI ELENCHI ISTAT");
    const QString originale = inizio + QStringLiteral("AGGIORNATO AL 01 GENNAIO 2010") + istat;
    struct Caso {
        const char *nome;
        std::optional<std::string> file;  // none: no file
        QString avviso;
    };
    const Caso casi[] = {
        {"no file", std::nullopt, originale},
        {"month", "data=2023-06\ntesto=GIUGNO 2023\norigine=ISTAT\n",
         inizio + QStringLiteral("AGGIORNATO A GIUGNO 2023") + istat},
        {"day", "data=2010-01-01\r\ntesto=01 GENNAIO 2010\r\norigine=ISTAT\r\n", originale},
        {"lower case, no final newline", "origine=ISTAT\ntesto=marzo 2024",
         inizio + QStringLiteral("AGGIORNATO A MARZO 2024") + istat},
        {"demonstration", "data=2010-01-01\ntesto=01 GENNAIO 2010\norigine=DIMOSTRATIVI\n",
         inizio + QStringLiteral("DIMOSTRATIVO: PROVINCE E COMUNI INVENTATI, NON TRATTI DAGLI ELENCHI ISTAT")},
        {"unknown origin", "testo=GIUGNO 2023\norigine=ALTRO\n", originale},
        {"official without date", "data=2023-06\norigine=ISTAT\n", originale},
        {"markup in the date", "testo=<b>GIUGNO</b> 2023\norigine=ISTAT\n", originale},
        {"date too long", "testo=" + std::string(41, 'A') + "\norigine=ISTAT\n", originale},
        {"empty file", "", originale},
    };
    Prepara(true);
    const fs::path file = cartella.percorso() / kNomeFileEdizioneElenchi;
    for (const auto &c : casi) {
        // Removed first, so the "no file" case and every written case start clean. The temporary
        // ofstream is closed at the end of its statement, so the file is complete before it is
        // read.
        fs::remove(file);
        if (c.file) std::ofstream(file, std::ios::binary) << *c.file;
        EXPECT_EQ(AvvisoElenchi(LeggeEdizioneElenchi(cartella.conSeparatore())), c.avviso) << c.nome;
    }

    // The form shows it.
    std::ofstream(file, std::ios::binary) << "data=2023-06\ntesto=GIUGNO 2023\norigine=ISTAT\n";
    auto form = Apri();
    EXPECT_EQ(form->Colonna().StaticText1->text(), inizio + QStringLiteral("AGGIORNATO A GIUGNO 2023") + istat);
}

// Saving and reopening: a first save of unchanged defaults writes exactly the default bytes.
TEST_F(FormMappa, SalvaOpzioniERiapre) {
    Prepara(true);
    const fs::path file = cartella.percorso() / kNomeFileOpzioni;
    {
        auto form = Apri();
        ASSERT_TRUE(form->Opzioni().ToolButton18Click());
        const TOpzVis predefinite = OpzioniPredefiniteNuove();
        const auto *byte = reinterpret_cast<const char *>(&predefinite);
        EXPECT_EQ(Contenuto(file), std::vector<char>(byte, byte + sizeof predefinite));

        // Style item 6 is stored as StilePunti 5 and shown with image index 5.
        form->Opzioni().ChiusuraStileLayer(6);  // "Triangolo a sinistra"
        form->Amministrativo().Voci(kLayerComuni).spessoreBordo->setValue(4);
        EXPECT_EQ(form->Mappa().ShapeLayerLineWidth(kLayerComuni), 4);
        // Index 8 is the 2475-year period.
        form->Geografico().NxComboBoxItem1->setCurrentIndex(8);
        ASSERT_TRUE(form->Opzioni().ToolButton18Click());
        // The file keeps the fixed record size of 304 bytes after the changes.
        EXPECT_EQ(Contenuto(file).size(), 304u);
    }
    {
        auto form = Apri();
        EXPECT_EQ(uint32_t{form->Opzioni().Record().StilePunti}, 5u);
        EXPECT_EQ(form->Mappa().ShapeLayerPointType(kLayerGriglia), kPuntoTriangoloSinistra);
        EXPECT_EQ(form->Opzioni().IndiceImmagine(), 5);
        EXPECT_EQ(form->Amministrativo().Voci(kLayerComuni).spessoreBordo->value(), 4);
        EXPECT_EQ(form->Mappa().ShapeLayerLineWidth(kLayerComuni), 4);
        EXPECT_EQ(form->Geografico().NxComboBoxItem1->currentText(), QStringLiteral("2475 anni"));

        // A style chosen and not saved is gone at the next opening.
        form->Opzioni().ChiusuraStileLayer(2);
    }
    auto form = Apri();
    EXPECT_EQ(form->Mappa().ShapeLayerPointType(kLayerGriglia), kPuntoTriangoloSinistra);
}

// Colours and fonts go through ScelteProva. Choosing the lakes' fill also sets the rivers' line
// colour, the lakes' border does not, and a cancelled choice leaves the record unchanged.
TEST_F(FormMappa, ColoriECaratteri) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    constexpr ColoreWin kVerde = RGBWin(0, 128, 0);
    constexpr ColoreWin kViola = RGBWin(128, 0, 128);

    scelte->colore = kVerde;
    form->Opzioni().SceltaColoreRiempimentoLaghi();  // rivers follow the lakes' fill
    EXPECT_EQ(mappa.ShapeLayerFillColor(kLayerLaghi), kVerde);
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerFiumi), kVerde);
    EXPECT_EQ(uint32_t{form->Opzioni().Record().ColR_LF}, kVerde);
    scelte->colore = kViola;
    form->Opzioni().SceltaColoreBordoLaghi();
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerLaghi), kViola);
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerFiumi), kVerde);
    form->Opzioni().SceltaColoreBordo(kLayerProvince);
    EXPECT_EQ(mappa.ShapeLayerLineColor(kLayerProvince), kViola);
    EXPECT_EQ(uint32_t{form->Opzioni().Record().ColB_Prov}, kViola);
    scelte->colore.reset();  // cancelled
    form->Opzioni().SceltaColoreStrade();
    EXPECT_EQ(uint32_t{form->Opzioni().Record().Col_Stra}, 128u);

    // The name is longer than the 50 characters the record holds, so only its first 50 are kept.
    const QString lungo = QStringLiteral("Carattere dal nome lunghissimo che supera i cinquanta caratteri");
    scelte->carattere = SceltaCarattere{lungo, 12, kViola};
    form->Opzioni().SceltaCarattereLayer(kLayerComuni);
    // The font dialog starts from the municipalities' font as stored in the record.
    EXPECT_EQ(scelte->caratterePresentato.nome, QStringLiteral("Times New Roman"));
    EXPECT_EQ(scelte->caratterePresentato.colore, 8388608u);
    EXPECT_EQ(TestoStringaCorta(form->Opzioni().Record().NameCar_Com), lungo.left(50).toStdString());
    EXPECT_EQ(int32_t{form->Opzioni().Record().SizeCar_Com}, 12);
    EXPECT_EQ(uint32_t{form->Opzioni().Record().ColCar_Com}, kViola);
    EXPECT_EQ(mappa.Impostazioni().layers[kLayerComuni].stile.dimensioneCarattere, 12);
    // The grid's font choice stores the size 12 but does not write the chosen colour to
    // ColCar_Reg.
    form->Opzioni().SceltaCarattereGriglia();
    EXPECT_EQ(int32_t{form->Opzioni().Record().SizeCar}, 12);
    EXPECT_EQ(uint32_t{form->Opzioni().Record().ColCar_Reg}, 8388608u);
}

// Municipality names are built once from the list, at each record's reference point (Due at 6, 2)
// and in the record's font colour. Unchecking hides them, and checking again does not add a second
// set.
TEST_F(FormMappa, NomiCostruitiUnaVolta) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    QCheckBox *nomi = form->Amministrativo().Voci(kLayerComuni).nomi;
    nomi->setChecked(true);
    form->Griglia().CB_VisNomiToolButtonClick(kLayerComuni);
    ASSERT_EQ(mappa.NumLabels(kLayerComuni), 3);
    EXPECT_EQ(mappa.Label(kLayerComuni, 1)->testo, QStringLiteral("Due"));
    EXPECT_DOUBLE_EQ(mappa.Label(kLayerComuni, 1)->x, 6);
    EXPECT_DOUBLE_EQ(mappa.Label(kLayerComuni, 1)->y, 2);
    EXPECT_EQ(mappa.Label(kLayerComuni, 1)->colore, uint32_t{form->Opzioni().Record().ColCar_Com});
    EXPECT_TRUE(mappa.LayerLabelsVisible(kLayerComuni));

    nomi->setChecked(false);
    form->Griglia().CB_VisNomiToolButtonClick(kLayerComuni);
    EXPECT_FALSE(mappa.LayerLabelsVisible(kLayerComuni));
    nomi->setChecked(true);
    form->Griglia().CB_VisNomiToolButtonClick(kLayerComuni);
    EXPECT_EQ(mappa.NumLabels(kLayerComuni), 3);

    // The first click builds the names even when it unchecks the box.
    form->Griglia().CB_VisNomiToolButtonClick(kLayerRegioni);
    ASSERT_EQ(mappa.NumLabels(kLayerRegioni), 2);
    EXPECT_EQ(mappa.Label(kLayerRegioni, 0)->testo, QStringLiteral("Alfa"));
    EXPECT_FALSE(mappa.LayerLabelsVisible(kLayerRegioni));
    EXPECT_EQ(mappa.Label(kLayerProvince, 0), nullptr);

    // A new dialog builds them again.
    auto altro = Apri();
    altro->Amministrativo().Voci(kLayerProvince).nomi->setChecked(true);
    altro->Griglia().CB_VisNomiToolButtonClick(kLayerProvince);
    ASSERT_EQ(altro->Mappa().NumLabels(kLayerProvince), 1);
    EXPECT_EQ(altro->Mappa().Label(kLayerProvince, 0)->testo, QStringLiteral("Provincia Alfa"));
}

// Zoom-all keeps the pan mode, and the previous zoom returns to the zoomed shape, which is
// narrower than half the map.
TEST_F(FormMappa, Navigazione) {
    Prepara(true);
    auto form = Apri();
    ControlloMappa &mappa = form->Mappa();
    AzioniMappa &a = form->Azioni();
    const Estensione tutto = mappa.Extents();

    a.TB_Pan->trigger();
    EXPECT_EQ(mappa.CursorMode(), kCursorePan);
    mappa.ZoomToShape(kLayerComuni, 2);
    a.TB_ZoomTutto->trigger();  // the whole map, still panning
    EXPECT_EQ(mappa.CursorMode(), kCursorePan);
    EXPECT_DOUBLE_EQ(mappa.Extents().xMin, tutto.xMin);
    a.TB_ZoomPrec->trigger();
    EXPECT_LT(mappa.Extents().Larghezza(), tutto.Larghezza() / 2);

    a.TB_Punt->setChecked(true);
    mappa.SetMapCursor(kCursoreMappaCroce);
    // The menu item picks its mode and button, clears the others including the pointer, and resets
    // the map cursor to the default.
    a.Action2->trigger();  // menu "Zoom meno" selects its mode and its button
    EXPECT_EQ(mappa.CursorMode(), kCursoreZoomMeno);
    EXPECT_TRUE(a.TB_ZoomMeno->isChecked());
    EXPECT_FALSE(a.TB_ZoomPiu->isChecked());
    EXPECT_FALSE(a.TB_Punt->isChecked());
    EXPECT_EQ(mappa.MapCursor(), kCursoreMappaPredefinito);
    a.TB_ZoomMeno->trigger();  // clicking the button that is down keeps it down
    EXPECT_TRUE(a.TB_ZoomMeno->isChecked());
    EXPECT_EQ(mappa.CursorMode(), kCursoreZoomMeno);
}

// The help being unavailable, each request shows one refusal, and a request made while that
// refusal is on screen is dropped.
TEST_F(FormMappa, GuidaRifiutataUnaVoltaAllaVolta) {
    Prepara(true);
    auto form = Apri();
    form->Azioni().TB_Help->trigger();
    ASSERT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(scelte->messaggi[0].startsWith(QStringLiteral("La guida di zentavo non è disponibile")));
    // Asked again while the refusal is still on screen: no second message.
    int richieste = 0;
    // The counter lets the callback re-request only once; the total of two messages shows that the
    // nested request added none.
    scelte->mentreMostrato = [&] {
        if (richieste++ == 0) form->Azioni().TB_Help->trigger();
    };
    form->Azioni().TB_Help->trigger();
    EXPECT_EQ(scelte->messaggi.size(), 2);
    scelte->mentreMostrato = nullptr;
}

// An empty folder has no geodata, so building the form throws.
TEST(FormMappaSenzaGriglia, LaCreazioneFallisceSenzaGeoDati) {
    CartellaTemporanea cartella;
    engine::MotoreGIS.CartellaDll = cartella.conSeparatore();
    EXPECT_THROW(TFMapMain form, std::exception);
}

// The form reads the grid through the engine's loader, so a damaged file is
// refused before the map shows instead of colouring and computing with NaN.
TEST(FormMappaSenzaGriglia, LaCreazioneFallisceConUnaGrigliaDanneggiata) {
    CartellaTemporanea cartella;
    CreaInstallazione(cartella.percorso(), false);
    {
        std::fstream file(cartella.percorso() / engine::kNomeFileGeoDati, std::ios::in | std::ios::out | std::ios::binary);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Offset 6 × block size + offset of ag + one float lands on the second ag of the seventh
        // block, which the error reports as block 7, counting from one.
        file.seekp(6 * sizeof(engine::BloccoGeoDati) + offsetof(engine::BloccoGeoDati, ag) + sizeof(float));  // point 2, 475 years
        file.write(reinterpret_cast<const char *>(&nan), sizeof nan);
        ASSERT_TRUE(file);
    }
    engine::MotoreGIS.CartellaDll = cartella.conSeparatore();
    // Only ErroreZentavo is caught, so any other exception escapes and fails the test.
    try {
        TFMapMain form;
        ADD_FAILURE() << "the form opened on a damaged grid";
    } catch (const engine::ErroreZentavo &e) {
        EXPECT_EQ(e.codice(), ZENTAVO_ERR_GRIGLIA_CORROTTA);
        EXPECT_NE(std::string(e.what()).find("punto 2 (ID 10001), blocco 7"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace zentavo::mappa::prova
