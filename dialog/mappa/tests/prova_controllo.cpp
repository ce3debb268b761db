/*
 * Drives a shown ControlloMappa through its zoom commands and their history, the conversions
 * between pixels and map units, the mouse tools, and the switches that decide which mouse signals
 * are sent. It also checks that a burst of changes ends in a single render. The fixture's 200 by
 * 100 widget over 0..20 × 0..10 makes one map unit ten pixels wide. Map y grows upward while pixel
 * rows grow downward.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controllo/controllo_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

// A shown 200 x 100 map over two layers: squares in 0..20 x 0..10 and a
// point far out at (40, -10).
class ControlloMappaProva : public ::testing::Test {
protected:
    // The 20 by 10 extent set last has the widget's own 2:1 shape, so the conversions below come
    // out exact.
    void SetUp() override {
        mappa.resize(200, 100);
        mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10)}),
                                                  FormaDa(kFormaPoligono, {Quadrato(12, 2, 16, 4)})}),
                       true);
        // The point layer is added hidden, yet ZoomToMaxExtents still counts it.
        mappa.AddLayer(InMemoria(kFormaPunto, {FormaDa(kFormaPunto, {{{40, -10}}})}), false);
        mappa.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mappa));
        mappa.SetExtents({0, 0, 20, 10});
    }
    // Passes when the first extent encloses the second on all four sides.
    static void ContieneEstensione(const Estensione &fuori, const Estensione &dentro) {
        EXPECT_LE(fuori.xMin, dentro.xMin);
        EXPECT_GE(fuori.xMax, dentro.xMax);
        EXPECT_LE(fuori.yMin, dentro.yMin);
        EXPECT_GE(fuori.yMax, dentro.yMax);
    }

    ControlloMappa mappa;
};

TEST_F(ControlloMappaProva, ComandiDiZoom) {
    mappa.ZoomToMaxExtents();  // hidden layers count too
    ContieneEstensione(mappa.Extents(), {0, -10, 40, 10});
    // The view may add at most a tenth around the data's 40-unit width.
    EXPECT_LT(mappa.Extents().Larghezza(), 40 * 1.1);

    mappa.ZoomToShape(0, 1);
    ContieneEstensione(mappa.Extents(), {12, 2, 16, 4});
    EXPECT_NEAR(mappa.Extents().CentroX(), 14, 1e-9);
    EXPECT_LT(mappa.Extents().Larghezza(), 4 * 1.1 * 2);  // fitted, not the whole map

    const Estensione prima = mappa.Extents();
    // ZoomOut(0.2) widens the view by a fifth around the same centre: a width w becomes 1.2w.
    mappa.ZoomOut(0.2);
    EXPECT_NEAR(mappa.Extents().Larghezza(), prima.Larghezza() * 1.2, 1e-9);
    EXPECT_NEAR(mappa.Extents().CentroY(), prima.CentroY(), 1e-9);

    mappa.ZoomToLayer(1);  // a single point: a small square around it
    EXPECT_TRUE(mappa.Extents().Contiene(40, -10));
    EXPECT_LT(mappa.Extents().Larghezza(), 0.1);

    // Invalid handles change nothing, and leave no step in the history.
    const Estensione punto = mappa.Extents();
    mappa.ZoomToShape(0, 5);
    mappa.ZoomToShape(7, 0);
    mappa.ZoomToLayer(-1);
    EXPECT_DOUBLE_EQ(mappa.Extents().xMin, punto.xMin);

    // Each ZoomToPrev undoes one step. The first undoes ZoomToLayer and the second undoes ZoomOut,
    // back to the view fitted on shape 1, which proves the invalid calls recorded nothing.
    ASSERT_TRUE(mappa.ZoomToPrev());
    EXPECT_NEAR(mappa.Extents().Larghezza(), prima.Larghezza() * 1.2, 1e-9);
    ASSERT_TRUE(mappa.ZoomToPrev());
    EXPECT_NEAR(mappa.Extents().xMin, prima.xMin, 1e-9);
    EXPECT_NEAR(mappa.Extents().xMax, prima.xMax, 1e-9);
}

TEST_F(ControlloMappaProva, PixelEMappa) {
    double x = 0, y = 0, px = 0, py = 0;
    // Pixel (50, 25) gives x = 50 / 10 = 5 and y = 10 − 25 / 10 = 7.5.
    mappa.PixelToProj(50, 25, x, y);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 7.5);
    mappa.ProjToPixel(x, y, px, py);
    EXPECT_DOUBLE_EQ(px, 50);
    EXPECT_DOUBLE_EQ(py, 25);
}

TEST_F(ControlloMappaProva, StrumentiDiNavigazione) {
    mappa.SetCursorMode(kCursoreZoomPiu);
    // Zooming in halves the width from 20 to 10.
    QTest::mouseClick(&mappa, Qt::LeftButton, {}, QPoint(50, 50));  // map (5, 5)
    EXPECT_NEAR(mappa.Extents().Larghezza(), 10, 1e-9);
    double x = 0, y = 0;
    mappa.PixelToProj(50, 50, x, y);
    EXPECT_NEAR(x, 5, 1e-9);  // the clicked point stays under the pointer

    mappa.SetExtents({0, 0, 20, 10});
    // Dragging from (20, 20) to (60, 60) frames map x 2..6 and y 8..4. The view must cover that
    // box without falling back to the whole 20 units.
    QTest::mousePress(&mappa, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&mappa, QPoint(60, 60));
    QTest::mouseRelease(&mappa, Qt::LeftButton, {}, QPoint(60, 60));
    ContieneEstensione(mappa.Extents(), {2, 4, 6, 8});
    EXPECT_LT(mappa.Extents().Larghezza(), 9);

    mappa.SetExtents({0, 0, 20, 10});
    mappa.SetCursorMode(kCursoreZoomMeno);
    // Zooming out doubles the width, from 20 to 40.
    QTest::mouseClick(&mappa, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_NEAR(mappa.Extents().Larghezza(), 40, 1e-9);

    mappa.SetExtents({0, 0, 20, 10});
    mappa.SetCursorMode(kCursorePan);
    // A 20-pixel drag to the right is 2 map units, so xMin moves from 0 to −2 and y stays put.
    QTest::mousePress(&mappa, Qt::LeftButton, {}, QPoint(100, 50));
    QTest::mouseMove(&mappa, QPoint(120, 50));
    QTest::mouseRelease(&mappa, Qt::LeftButton, {}, QPoint(120, 50));
    EXPECT_NEAR(mappa.Extents().xMin, -2, 1e-9);  // dragged right by 2 map units
    EXPECT_NEAR(mappa.Extents().yMin, 0, 1e-9);
}

TEST_F(ControlloMappaProva, EventiDelPuntatoreSecondoGliInterruttori) {
    QSignalSpy premuto(&mappa, &ControlloMappa::MouseDown);
    QSignalSpy rilasciato(&mappa, &ControlloMappa::MouseUp);
    // With only SetSendMouseUp on, a click emits MouseUp alone. It carries the button and modifier
    // codes, then the pixel x and y.
    mappa.SetCursorMode(kCursoreSelezione);
    mappa.SetSendMouseUp(true);
    const Estensione prima = mappa.Extents();
    QTest::mouseClick(&mappa, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    EXPECT_EQ(premuto.count(), 0);
    ASSERT_EQ(rilasciato.count(), 1);
    EXPECT_EQ(rilasciato[0][0].toInt(), kPulsanteSinistro);
    EXPECT_EQ(rilasciato[0][1].toInt(), kTastoMaiuscole);
    EXPECT_EQ(rilasciato[0][2].toInt(), 30);
    EXPECT_EQ(rilasciato[0][3].toInt(), 40);
    EXPECT_DOUBLE_EQ(mappa.Extents().xMin, prima.xMin);  // selection mode leaves the view alone

    // With MouseDown switched on as well, a click emits both signals.
    mappa.SetSendMouseDown(true);
    QTest::mouseClick(&mappa, Qt::LeftButton, {}, QPoint(30, 40));
    EXPECT_EQ(premuto.count(), 1);
    EXPECT_EQ(rilasciato.count(), 2);
}

TEST_F(ControlloMappaProva, UnRenderPerRaffica) {
    // The wait lets the render from showing the widget finish, so the count starts from a settled
    // value.
    QTest::qWait(20);
    const int prima = mappa.NumRender();
    // Fifty changes in a row must produce exactly one render once the event loop runs.
    for (int i = 0; i < 50; ++i) mappa.SetShapeLayerLineWidth(0, static_cast<float>(1 + i % 3));
    QTest::qWait(50);
    EXPECT_EQ(mappa.NumRender(), prima + 1);

    // While drawing is suspended, even a forced repaint renders nothing. Resuming then renders
    // once for the change held back.
    mappa.SospendiRidisegno();
    mappa.SetShapeLayerFillColor(0, RGBWin(1, 2, 3));
    mappa.repaint();
    EXPECT_EQ(mappa.NumRender(), prima + 1);
    mappa.RiprendiRidisegno();
    QTest::qWait(50);
    EXPECT_EQ(mappa.NumRender(), prima + 2);

    // Drawings paint over the cached picture without a new render.
    mappa.NewDrawing(kDisegnoMappa);
    mappa.DrawLine(0, 0, 10, 10, 2, 0);
    QTest::qWait(50);
    EXPECT_EQ(mappa.NumRender(), prima + 2);
}

}  // namespace
}  // namespace zentavo::mappa::prova
