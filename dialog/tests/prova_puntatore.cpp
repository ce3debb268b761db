// The pointer on the map of the demonstration folder: events sent to the map
// control at the pixels of known map points.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "form/pannello_risultati.hpp"
#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/puntatore_mappa.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"

namespace zentavo::prova {
namespace {

using mappa::FormatoCoordinata;

// Pixel and Mappa convert through the map control at its current extents, so any zoom changes
// their results. The tests therefore compute a pixel right before using it and compare against
// points round-tripped through it.
class Puntatore : public ::testing::Test {
protected:
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form = ApreForm(CARTELLA_DIALOGO, scelte);
    mappa::ColonnaSito &c = form->Colonna();

    QPoint Pixel(double lon, double lat) const {
        double x = 0, y = 0;
        form->Mappa().ProjToPixel(lon, lat, x, y);
        // Rounding to a whole pixel means Mappa(Pixel(p)) is only near p; the expected coordinates
        // are taken from the round trip.
        return {qRound(x), qRound(y)};
    }
    QPointF Mappa(QPoint pixel) const {
        double lon = 0, lat = 0;
        form->Mappa().PixelToProj(pixel.x(), pixel.y(), lon, lat);
        return {lon, lat};
    }
    void Clic(QPoint pixel) { QTest::mouseClick(&form->Mappa(), Qt::LeftButton, {}, pixel); }
};

TEST_F(Puntatore, SelezionaSitoSuUnComune) {
    form->Azioni().TB_Punt->trigger();
    EXPECT_EQ(form->Mappa().CursorMode(), mappa::kCursoreSelezione);
    EXPECT_FALSE(form->Azioni().TB_ZoomPiu->isChecked());
    Sceglie(c.Radiogroup1, QStringLiteral("per Località"));

    const QPoint roma = Pixel(12.45, 41.95);
    // Converting before the click matters because the pick zooms the map, which would change what
    // the same pixel stands for.
    const QPointF sito = Mappa(roma);  // before the pick zooms to the municipality
    Clic(roma);
    // The click switches the mode combo to index 0; the following checks show this is the
    // coordinate mode, with the lists locked.
    EXPECT_EQ(c.Radiogroup1->currentIndex(), 0);
    EXPECT_EQ(c.cmb_Reg->currentText(), QStringLiteral("Lazio"));
    EXPECT_EQ(c.cmb_Prov->currentText(), QStringLiteral("Roma"));
    EXPECT_EQ(c.cmb_Com->currentText(), QStringLiteral("Roma"));
    EXPECT_FALSE(c.cmb_Reg->isEnabled());
    EXPECT_FALSE(c.cmb_Com->isEnabled());
    // By coordinates now: the datum can be chosen and the WGS84 fields typed.
    EXPECT_TRUE(c.NxRadioItem1->isEnabled());
    EXPECT_FALSE(c.Edit1->isReadOnly());
    // Edit1 holds the longitude of the clicked pixel mapped back, not 12.45, because of pixel
    // rounding.
    EXPECT_EQ(c.Edit1->text(), FormatoCoordinata(sito.x()));
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("20.00")) << "the chosen municipality's altitude";
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Roma - ")));
    EXPECT_EQ(form->FormaSelezionata().layer, mappa::kLayerComuni);
    // The picked municipality's shape is filled yellow.
    EXPECT_EQ(form->Mappa().ShapeFillColor(mappa::kLayerComuni, form->FormaSelezionata().forma), mappa::RGBWin(255, 255, 0));
    EXPECT_EQ(form->BarraStato().TestoPannello(1), QStringLiteral("LAZIO - Roma - Roma"));

    // Far from every municipality: no names, the report still runs.
    Clic(Pixel(9.0, 44.0));
    // A point outside every municipality clears the name and the combo index (-1). The report is
    // still written, with an empty name between "Comune di " and " - ", and no message is shown.
    EXPECT_EQ(form->Sito().nomeComune, QString());
    EXPECT_EQ(c.cmb_Com->currentIndex(), -1);
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di  - ")));
    EXPECT_TRUE(scelte->messaggi.isEmpty());
}

TEST_F(Puntatore, SelezioneAmministrativaRegioneProvinciaComune) {
    form->Azioni().TB_Admin->trigger();
    const QString sito = c.Edit1->text();
    // Full extents first, so the first click lands on Lazio; later Pixel calls are recomputed
    // against whatever view the previous pick left.
    form->Mappa().ZoomToMaxExtents();
    Clic(Pixel(12.5, 41.9));
    EXPECT_EQ(c.cmb_Reg->currentText(), QStringLiteral("Lazio"));
    EXPECT_EQ(c.Radiogroup1->currentText(), QStringLiteral("per Località"));
    EXPECT_TRUE(c.cmb_Prov->isEnabled());
    EXPECT_TRUE(form->Mappa().LayerVisible(mappa::kLayerProvince));
    EXPECT_EQ(c.Edit1->text(), sito) << "the site stays";

    Clic(Pixel(12.5, 41.9));
    EXPECT_EQ(c.cmb_Prov->currentText(), QStringLiteral("Roma"));
    EXPECT_TRUE(form->Mappa().LayerVisible(mappa::kLayerComuni));
    EXPECT_TRUE(c.cmb_Com->isEnabled());

    Clic(Pixel(12.5, 42.15));  // Castello, province of Roma
    EXPECT_EQ(c.cmb_Com->currentText(), QStringLiteral("Castello"));
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.5000"));
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("42.1200"));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Castello - ")));
}

// Hint mode follows the pointer without clicks. After three moves only the last point, 12.8 (Città
// Demo), must be calculated, and the municipality list must keep its entries and show index 0.
TEST_F(Puntatore, CalcoloIstantaneoSegueIlPuntatoreSenzaToccareGliElenchi) {
    form->Azioni().TB_Hint->trigger();
    EXPECT_EQ(form->Mappa().CursorMode(), mappa::kCursoreSelezione);
    const int comuni = c.cmb_Com->count();
    // A burst of moves: the last one wins.
    for (double lon : {12.0, 12.3, 12.8})
        QTest::mouseMove(&form->Mappa(), Pixel(lon, 41.9));
    // Gives the event loop 50 ms so the handling of the moves runs before the checks.
    QTest::qWait(50);
    EXPECT_EQ(form->Sito().nomeComune, QStringLiteral("Città Demo"));
    EXPECT_EQ(c.cmb_Com->count(), comuni);
    EXPECT_EQ(c.cmb_Com->currentIndex(), 0);
    EXPECT_EQ(c.Edit1->text(), FormatoCoordinata(Mappa(Pixel(12.8, 41.9)).x()));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Città Demo - ")));
}

TEST_F(Puntatore, MisuraDallaPressioneAlRilascio) {
    // One degree of longitude at latitude 60 is about 111.32 × cos 60° = 55.66 km.
    EXPECT_NEAR(mappa::DistanzaMisuraKm(10, 60, 11, 60), 55.66, 0.005);
    EXPECT_EQ(mappa::TestoDistanza(55.6595), QStringLiteral("55.66 Km"));
    // Worked cases: 123.456 reads "123.50", 1234.56 reads "1235.00", and 1.2346 reads "1.23"
    // rather than "1.24" from a double rounding. Below 1 km the value is in metres: 0.4996 km is
    // 499.6 m, shown as "500 m".
    EXPECT_EQ(mappa::TestoDistanza(123.456), QStringLiteral("123.50 Km"));
    EXPECT_EQ(mappa::TestoDistanza(1.2346), QStringLiteral("1.23 Km")) << "rounded once";
    EXPECT_EQ(mappa::TestoDistanza(1234.56), QStringLiteral("1235.00 Km"));
    EXPECT_EQ(mappa::TestoDistanza(0.4996), QStringLiteral("500 m"));

    // No site (by coordinates, a site at 0, 0): the measurement starts where
    // the press is.
    form->Modello().ImpostaPosizione({0, 0});
    form->Mappa().SetExtents({12.40, 41.88, 12.42, 41.90});
    struct Caso {
        const char *nome;
        QPointF fine;
        const char *didascalia;
    };
    const Caso casi[] = {{"about 500 m", {12.406, 41.888}, "Distanza dalla costa [m]"},
                         {"over a kilometre", {12.418, 41.898}, "Distanza dalla costa [km]"}};
    for (const Caso &caso : casi) {
        // Arming checks the button, clears the cursor mode and makes the map send mouse-down
        // events; after the release all three go back.
        c.SB_CalcDist->click();
        ASSERT_TRUE(c.SB_CalcDist->isChecked());
        EXPECT_EQ(form->Mappa().CursorMode(), mappa::kCursoreNessuno);
        EXPECT_TRUE(form->Mappa().SendMouseDown());
        const QPoint inizio = Pixel(12.401, 41.885), fine = Pixel(caso.fine.x(), caso.fine.y());
        QTest::mousePress(&form->Mappa(), Qt::LeftButton, {}, inizio);
        QTest::mouseMove(&form->Mappa(), fine);
        QTest::mouseRelease(&form->Mappa(), Qt::LeftButton, {}, fine);
        // Both ends are round-tripped through pixels, so the expected distance matches what the
        // map saw.
        const QPointF a = Mappa(inizio), b = Mappa(fine);
        const double km = mappa::DistanzaMisuraKm(a.x(), a.y(), b.x(), b.y());
        // Distances over 1 km stay in km, shorter ones are shown in metres, and the caption
        // switches between [km] and [m] to match.
        EXPECT_EQ(c.NxTextItem8->text(), mappa::Formato(km > 1 ? km : km * 1000, 0, 2)) << caso.nome;
        EXPECT_EQ(c.didascaliaDistanzaCosta->text(), QString::fromUtf8(caso.didascalia)) << caso.nome;
        EXPECT_FALSE(c.SB_CalcDist->isChecked()) << caso.nome << ": ended";
        EXPECT_FALSE(form->Mappa().SendMouseDown()) << caso.nome;
        EXPECT_EQ(form->Mappa().CursorMode(), mappa::kCursoreNessuno) << caso.nome;
    }

    // A press and release without a move measures nothing.
    const QString prima = c.NxTextItem8->text();
    c.SB_CalcDist->click();
    // The click's press and release fall on one pixel with no move, so the value stays, but the
    // measurement still ends and the button unchecks.
    QTest::mouseClick(&form->Mappa(), Qt::LeftButton, {}, Pixel(12.41, 41.89));
    EXPECT_EQ(c.NxTextItem8->text(), prima);
    EXPECT_FALSE(c.SB_CalcDist->isChecked());

    // With a site the line starts at the site applied, wherever the press
    // is; coordinates typed since and not applied do not move it.
    c.Edit1->setText(QStringLiteral("12.4100"));
    c.Edit2->setText(QStringLiteral("41.8900"));
    // Only this applied point becomes the site; the coordinates typed on the next two lines are
    // never applied.
    c.SB_Applica->click();
    c.Edit1->setText(QStringLiteral("12.4050"));
    c.Edit2->setText(QStringLiteral("41.8850"));
    // The extents are set again so the pixels below match the view in use during the drag.
    form->Mappa().SetExtents({12.40, 41.88, 12.42, 41.90});
    c.SB_CalcDist->click();
    const QPoint fine = Pixel(12.415, 41.89);
    QTest::mousePress(&form->Mappa(), Qt::LeftButton, {}, Pixel(12.401, 41.881));
    QTest::mouseMove(&form->Mappa(), fine);
    QTest::mouseRelease(&form->Mappa(), Qt::LeftButton, {}, fine);
    const QPointF b = Mappa(fine);
    // The line starts at the applied site 12.41, 41.89 rather than the pressed pixel. About 0.005°
    // of longitude at that latitude is roughly 0.41 km, so the value is shown in metres.
    EXPECT_EQ(c.NxTextItem8->text(), mappa::Formato(mappa::DistanzaMisuraKm(12.41, 41.89, b.x(), b.y()) * 1000, 0, 2));
}

// Arming the measurement unchecks zoom, and a drag's release while measuring does not pick a site.
// Pressing the armed button again releases it: zoom-in mode, the default cursor, TB_ZoomPiu
// checked and no mouse-down events.
TEST_F(Puntatore, MisuraArmataERilasciataAMano) {
    form->Azioni().TB_Punt->trigger();
    const QString comune = form->Sito().nomeComune;
    c.SB_CalcDist->click();
    EXPECT_FALSE(form->Azioni().TB_ZoomPiu->isChecked());
    // While measuring, the release of a drag does not pick a site.
    const QPoint inizio = Pixel(12.45, 41.95), fine = Pixel(12.5, 41.9);
    QTest::mousePress(&form->Mappa(), Qt::LeftButton, {}, inizio);
    QTest::mouseMove(&form->Mappa(), fine);
    QTest::mouseRelease(&form->Mappa(), Qt::LeftButton, {}, fine);
    EXPECT_EQ(form->Sito().nomeComune, comune);

    // Armed again, then released by hand: back to zooming.
    c.SB_CalcDist->click();
    ASSERT_TRUE(c.SB_CalcDist->isChecked());
    c.SB_CalcDist->click();
    EXPECT_EQ(form->Mappa().CursorMode(), mappa::kCursoreZoomPiu);
    EXPECT_EQ(form->Mappa().MapCursor(), mappa::kCursoreMappaPredefinito);
    EXPECT_TRUE(form->Azioni().TB_ZoomPiu->isChecked());
    EXPECT_FALSE(form->Mappa().SendMouseDown());
}

// The hidden action is found by object name and triggered on a private folder. It must write
// PuntiSismici.xls without a message, clear the report to one empty line and leave the cursor mode
// as it was.
TEST(CartellaDiLavoro, IlPulsanteNascostoScriveIPuntiSismici) {
    CartellaPropria cartella("punti-sismici");
    auto scelte = std::make_shared<ScelteProva>();
    auto form = ApreForm(cartella.Percorso(), scelte);
    const int modo = form->Mappa().CursorMode();
    EXPECT_FALSE(form->findChild<QAction *>(QStringLiteral("ToolButton19"))->isVisible());
    form->findChild<QAction *>(QStringLiteral("ToolButton19"))->trigger();
    // On failure the messages shown are printed joined by spaces.
    EXPECT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(' ').toStdString();
    const auto file = std::filesystem::path(cartella.Percorso()) / "PuntiSismici.xls";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Zip containers begin with the bytes "PK", so the first byte must be 'P'.
    EXPECT_EQ(LeggeByte(file).at(0), 'P') << "a zip container (the 2007 workbook)";
    EXPECT_TRUE(form->RigheRisultati() == QStringList{QString()}) << "the report is cleared";
    EXPECT_EQ(form->Mappa().CursorMode(), modo);
}

}  // namespace
}  // namespace zentavo::prova
