#include <gtest/gtest.h>

#include <algorithm>

#include "controllo/controllo_mappa.hpp"
#include "controllo/renderer_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

constexpr ColoreWin kSabbia = RGBWin(241, 236, 205);
constexpr ColoreWin kGiallo = RGBWin(255, 255, 0);
constexpr ColoreWin kRossoClasse = RGBWin(255, 15, 15);
constexpr ColoreWin kMare = RGBWin(153, 217, 234);

// Colour distance per channel.
bool Vicino(QRgb pixel, ColoreWin atteso, int tolleranza = 8) {
    const QColor c = QColoreDaWin(atteso);
    return std::abs(qRed(pixel) - c.red()) <= tolleranza && std::abs(qGreen(pixel) - c.green()) <= tolleranza &&
           std::abs(qBlue(pixel) - c.blue()) <= tolleranza;
}

// Map units 0..20 x 0..10 on 200 x 100 pixels: one unit is ten pixels, pixel
// (x, y) is map (x / 10, 10 - y / 10).
class RendererMappa : public ::testing::Test {
protected:
    void SetUp() override {
        mappa.resize(200, 100);
        mappa.SetBackColor(kMare);
        mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(1, 1, 9, 9)}),
                                                  FormaDa(kFormaPoligono, {Quadrato(11, 1, 19, 9)})}),
                       true);
        mappa.SetShapeLayerFillColor(0, kSabbia);
        mappa.SetShapeLayerLineColor(0, 0);
        mappa.SetShapeLayerLineWidth(0, 2);
        mappa.SetShapeFillColor(0, 1, kGiallo);
        mappa.AddLayer(InMemoria(kFormaPunto, {FormaDa(kFormaPunto, {{{5, 5}}})}), true);
        mappa.SetShapeLayerPointSize(1, 10);
        mappa.SetShapePointColor(1, 0, kRossoClasse);
        mappa.SetExtents({0, 0, 20, 10});
    }
    QImage Immagine() const { return ImmagineMappa(mappa.Impostazioni()); }

    ControlloMappa mappa;
};

TEST_F(RendererMappa, RiempimentoBordoEvidenziazionePunto) {
    const QImage immagine = Immagine();
    EXPECT_TRUE(Vicino(immagine.pixel(30, 30), kSabbia));        // fill
    EXPECT_TRUE(Vicino(immagine.pixel(150, 50), kGiallo));       // highlighted shape
    EXPECT_TRUE(Vicino(immagine.pixel(50, 50), kRossoClasse));   // coloured grid point
    EXPECT_TRUE(Vicino(immagine.pixel(100, 50), kMare));         // between the shapes
    EXPECT_LT(qGray(immagine.pixel(10, 50)), 60);                // 2-pixel border at x = 1
    EXPECT_TRUE(Vicino(immagine.pixel(14, 50), kSabbia));        // the border stays thin

    // A layer fill colour drops the per-shape highlight.
    mappa.SetShapeLayerFillColor(0, kSabbia);
    EXPECT_TRUE(Vicino(Immagine().pixel(150, 50), kSabbia));
}

TEST_F(RendererMappa, TipiDiPunto) {
    // Square corners are painted; a circle's or a diamond's are not.
    const QPoint angolo(45, 45);
    EXPECT_TRUE(Vicino(Immagine().pixel(angolo), kRossoClasse));
    for (int tipo : {kPuntoCerchio, kPuntoRombo, kPuntoTriangoloSinistra}) {
        mappa.SetShapeLayerPointType(1, tipo);
        const QImage immagine = Immagine();
        EXPECT_TRUE(Vicino(immagine.pixel(50, 50), kRossoClasse)) << tipo;
        EXPECT_TRUE(Vicino(immagine.pixel(angolo), kSabbia)) << tipo;
    }
    mappa.SetShapeLayerPointType(1, kPuntoTriangoloSu);  // apex up: the top corners are empty
    EXPECT_TRUE(Vicino(Immagine().pixel(angolo), kSabbia));
    EXPECT_TRUE(Vicino(Immagine().pixel(46, 54), kRossoClasse));
}

TEST_F(RendererMappa, EtichetteMostrateENascoste) {
    constexpr ColoreWin kBlu = RGBWin(0, 0, 255);
    mappa.LayerFont(1, QStringLiteral("DejaVu Sans"), 10);
    mappa.AddLabel(1, QStringLiteral("MMMM\rMMMM"), kBlu, 15, 5, kGiustificaCentro);
    auto contaBlu = [](const QImage &immagine, const QRect &area) {
        int conta = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qBlue(immagine.pixel(x, y)) > 150 && qRed(immagine.pixel(x, y)) < 100) ++conta;
        return conta;
    };
    QImage immagine(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter pittore(&immagine);
    const auto riquadri = DisegnaMappa(pittore, mappa.Impostazioni());
    pittore.end();
    ASSERT_EQ(riquadri.size(), 1u);
    const QRect riquadro = riquadri[0].riquadro.toAlignedRect().intersected(immagine.rect());
    EXPECT_NEAR(riquadri[0].riquadro.center().x(), 150, 1);  // centred on its anchor
    EXPECT_NEAR(riquadri[0].riquadro.center().y(), 50, 1);
    EXPECT_GT(riquadri[0].riquadro.height(), riquadri[0].riquadro.width() / 4);  // two lines
    EXPECT_GT(contaBlu(immagine, riquadro), 20);

    mappa.SetLayerLabelsVisible(1, false);
    EXPECT_EQ(contaBlu(Immagine(), riquadro), 0);
    mappa.SetLayerLabelsVisible(1, true);
    mappa.SetLayerVisible(1, false);  // a hidden layer hides its labels too
    EXPECT_EQ(contaBlu(Immagine(), riquadro), 0);
}

TEST_F(RendererMappa, EtichetteSovrappostePerseLaSeconda) {
    mappa.AddLabel(1, QStringLiteral("Primo"), 0, 10, 5, kGiustificaCentro);
    mappa.AddLabel(1, QStringLiteral("Secondo"), 0, 10.2, 5.1, kGiustificaCentro);  // two pixels away
    mappa.AddLabel(1, QStringLiteral("Terzo"), 0, 10, 1, kGiustificaCentro);        // well below
    QImage immagine(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter pittore(&immagine);
    const auto riquadri = DisegnaMappa(pittore, mappa.Impostazioni());
    ASSERT_EQ(riquadri.size(), 2u);
    EXPECT_EQ(riquadri[0].etichetta, 0);
    EXPECT_EQ(riquadri[1].etichetta, 2);
}

TEST_F(RendererMappa, ImmagineFuoriSchermoConDisegni) {
    mappa.NewDrawing(kDisegnoMappa);
    mappa.DrawCircle(15, 5, 1, 0, true);
    // Twice the size, same area: map (5, 5) is at pixel (100, 100).
    const QImage grande = mappa.Immagine(QSize(400, 200));
    ASSERT_EQ(grande.size(), QSize(400, 200));
    EXPECT_TRUE(Vicino(grande.pixel(100, 100), kRossoClasse));
    EXPECT_LT(qGray(grande.pixel(300, 100)), 30);   // the filled circle
    EXPECT_TRUE(Vicino(grande.pixel(300, 60), kGiallo));  // outside its radius
    mappa.ClearDrawings();
    EXPECT_TRUE(Vicino(mappa.Immagine(QSize(400, 200)).pixel(300, 100), kGiallo));
}

// Fills drawn many shapes at a time keep each shape's own even-odd rule: a
// hole stays open, an island in it is filled, whichever way the rings turn,
// and two shapes that overlap (a lake given twice) fill their overlap.
TEST(RendererMappaRiempimenti, BuchiIsoleESovrapposizioni) {
    auto rovesciato = [](Anello anello) {
        std::reverse(anello.begin(), anello.end());
        return anello;
    };
    ControlloMappa mappa;
    mappa.resize(200, 100);
    mappa.SetBackColor(kMare);
    const Forma conBucoEIsola =
        FormaDa(kFormaPoligono, {Quadrato(1, 1, 9, 9), Quadrato(3, 3, 7, 7), Quadrato(4, 4, 6, 6)});
    mappa.AddLayer(InMemoria(kFormaPoligono, {conBucoEIsola, FormaDa(kFormaPoligono, {Quadrato(11, 1, 16, 9)}),
                                              FormaDa(kFormaPoligono, {rovesciato(Quadrato(14, 1, 19, 9))})}),
                   true);
    mappa.SetShapeLayerFillColor(0, kSabbia);
    mappa.SetShapeLayerLineWidth(0, 0);
    mappa.SetExtents({0, 0, 20, 10});
    const QImage immagine = ImmagineMappa(mappa.Impostazioni());
    EXPECT_TRUE(Vicino(immagine.pixel(20, 50), kSabbia));   // outer ring
    EXPECT_TRUE(Vicino(immagine.pixel(35, 50), kMare));     // the hole
    EXPECT_TRUE(Vicino(immagine.pixel(50, 50), kSabbia));   // the island in it
    EXPECT_TRUE(Vicino(immagine.pixel(125, 50), kSabbia));  // first square only
    EXPECT_TRUE(Vicino(immagine.pixel(150, 50), kSabbia));  // where the two overlap
    EXPECT_TRUE(Vicino(immagine.pixel(175, 50), kSabbia));  // second square only
}

}  // namespace
}  // namespace zentavo::mappa::prova
