#include <gtest/gtest.h>

#include "controllo/controllo_mappa.hpp"
#include "controllo/dettaglio_bordi.hpp"
#include "controllo/renderer_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

constexpr ColoreWin kSabbia = RGBWin(241, 236, 205);

// Twenty by ten unit squares ("municipalities") over two provinces of ten by
// ten, the provinces hidden as in the dialog.
class DettaglioBordi : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<Forma> piccoli;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) piccoli.push_back(FormaDa(kFormaPoligono, {Quadrato(x, y, x + 1, y + 1)}));
        mappa.resize(400, 200);
        mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10)}),
                                                  FormaDa(kFormaPoligono, {Quadrato(10, 0, 20, 10)})}),
                       false);
        mappa.AddLayer(InMemoria(kFormaPoligono, piccoli), true);
        for (int layer : {0, 1}) {
            mappa.SetShapeLayerFillColor(layer, kSabbia);
            mappa.SetShapeLayerLineWidth(layer, 2);
        }
    }
    // Grey level at map point (x, y).
    int Grigio(double x, double y) const {
        const QImage immagine = ImmagineMappa(mappa.Impostazioni());
        double px = 0, py = 0;
        mappa.ProjToPixel(x, y, px, py);
        return qGray(immagine.pixel(static_cast<int>(px), static_cast<int>(py)));
    }

    ControlloMappa mappa;
};

TEST_F(DettaglioBordi, LatoTipicoEMediano) {
    EXPECT_DOUBLE_EQ(LatoTipico(*mappa.LayerShapefile(1)), 1);
    EXPECT_DOUBLE_EQ(LatoTipico(*mappa.LayerShapefile(0)), 10);
    EXPECT_EQ(LatoTipico(Shapefile()), 0);
    // A unit square is told apart from kPixelSeparabili pixels up.
    EXPECT_TRUE(FormeSeparabili(*mappa.LayerShapefile(1), 1 / kPixelSeparabili));
    EXPECT_FALSE(FormeSeparabili(*mappa.LayerShapefile(1), 1.01 / kPixelSeparabili));
}

// Zoomed out (a square is 4 pixels wide) the small squares' borders would
// cover the map; the province border stands in for them. Zoomed in (40
// pixels) they are drawn, as without the level of detail.
TEST_F(DettaglioBordi, BordiSostituitiSoloDaLontano) {
    mappa.SetExtents({-40, -45, 60, 5});
    EXPECT_LT(Grigio(5.5, 5), 100);  // without the level of detail: every border
    mappa.ImpostaBordiPerDettaglio(1, {0});
    EXPECT_GT(Grigio(5.5, 5), 200);   // a border between two small squares: not drawn
    EXPECT_LT(Grigio(10, 5), 100);    // the border between the provinces
    EXPECT_LT(Grigio(0, 5), 100);     // the outer border, from the provinces
    mappa.SetExtents({0, 0, 10, 5});
    EXPECT_LT(Grigio(5, 2.5), 100);   // zoomed in: the small squares' own borders
    EXPECT_GT(Grigio(5.5, 2.5), 200);
}

// A coarser division (one "region" over both provinces) outlined like the
// provinces draws nothing new over them and is left out; outlined otherwise,
// or where the provinces cannot be told apart, it is drawn.
TEST_F(DettaglioBordi, BordiSostitutiDisegnatiSenzaDoppioni) {
    mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 20, 10)})}), false);  // 2
    mappa.AddLayer(InMemoria(kFormaLinea, {FormaDa(kFormaLinea, {{QPointF(0, 0), QPointF(20, 10)}})}), false);  // 3
    mappa.SetShapeLayerLineWidth(2, 2);
    mappa.ImpostaBordiPerDettaglio(1, {-1, 3, 0, 2});
    const double lontano = 1 / (kPixelSeparabili - 1);
    auto disegnati = [&](double scala) {
        const ImpostazioniMappa imp = mappa.Impostazioni();
        return BordiSostitutiDisegnati(imp.layers[1], imp.layers, scala);
    };
    EXPECT_EQ(disegnati(lontano), std::vector<int>({0}));
    mappa.SetShapeLayerLineWidth(2, 3);
    EXPECT_EQ(disegnati(lontano), std::vector<int>({0, 2}));
    mappa.SetShapeLayerLineWidth(2, 2);
    mappa.SetShapeLayerLineColor(2, RGBWin(255, 0, 0));
    EXPECT_EQ(disegnati(lontano), std::vector<int>({0, 2}));
    mappa.SetShapeLayerLineColor(2, 0);
    // Provinces 10 units wide are under kPixelSeparabili pixels; the region
    // of 14 units ("across", the geometric mean of 20 by 10) is not.
    EXPECT_EQ(disegnati(0.7), std::vector<int>({2}));
    EXPECT_EQ(disegnati(1), std::vector<int>());
}

// Which layer fills the small squares' land: the provinces where the squares
// cannot be told apart and few of them have a colour of their own, the
// squares themselves otherwise.
TEST_F(DettaglioBordi, RiempimentoSostitutoSecondoScalaEColori) {
    const double lontano = 1 / (kPixelSeparabili - 1), vicino = 1 / kPixelSeparabili;
    auto sostituto = [&](double scala) {
        const ImpostazioniMappa imp = mappa.Impostazioni();
        return RiempimentoSostituto(imp.layers[1], imp.layers, scala);
    };
    EXPECT_EQ(sostituto(lontano), -1);  // no level of detail: always its own fills
    mappa.ImpostaBordiPerDettaglio(1, {0});
    EXPECT_EQ(sostituto(lontano), 0);
    EXPECT_EQ(sostituto(vicino), -1);
    // A tenth of the squares with a colour of their own (the layer's own
    // colour given to one does not count); one more and they fill themselves.
    mappa.SetShapeFillColor(1, 0, kSabbia);
    for (int k = 1; k <= 20; ++k) mappa.SetShapeFillColor(1, k, RGBWin(255, 255, 0));
    EXPECT_EQ(sostituto(lontano), 0);
    mappa.SetShapeFillColor(1, 21, RGBWin(255, 255, 0));
    EXPECT_EQ(sostituto(lontano), -1);
}

// Of the stand-ins, the polygon layer with the fewest shapes; handles out of
// range, line layers, empty layers and the layer itself never fill.
TEST_F(DettaglioBordi, RiempimentoSostitutoSceltoTraIPoligoni) {
    mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 20, 10)})}), false);  // 2
    mappa.AddLayer(InMemoria(kFormaLinea, {FormaDa(kFormaLinea, {{QPointF(0, 0), QPointF(20, 10)}})}), false);  // 3
    mappa.AddLayer(InMemoria(kFormaPoligono, {}), false);  // 4
    const double lontano = 1 / (kPixelSeparabili - 1);
    auto sostituto = [&](std::vector<int> sostituti) {
        mappa.ImpostaBordiPerDettaglio(1, std::move(sostituti));
        const ImpostazioniMappa imp = mappa.Impostazioni();
        return RiempimentoSostituto(imp.layers[1], imp.layers, lontano);
    };
    EXPECT_EQ(sostituto({0, 2}), 2);
    EXPECT_EQ(sostituto({2, 0}), 2);
    EXPECT_EQ(sostituto({-1, 9, 3, 4, 1, 0}), 0);
    EXPECT_EQ(sostituto({-1, 9, 3, 4, 1}), -1);
}

// Filled from the provinces, the land looks as filled square by square, and
// a square with its own colour is filled over it in that colour.
TEST_F(DettaglioBordi, RiempimentoSostitutoStessaImmagine) {
    mappa.SetExtents({-40, -45, 60, 5});
    mappa.SetShapeLayerLineWidth(0, 0);
    mappa.SetShapeLayerLineWidth(1, 0);
    mappa.SetShapeFillColor(1, 45, RGBWin(255, 255, 0));  // the square (5, 2)
    const QImage proprie = ImmagineMappa(mappa.Impostazioni());
    mappa.ImpostaBordiPerDettaglio(1, {0});
    const ImpostazioniMappa imp = mappa.Impostazioni();
    ASSERT_EQ(RiempimentoSostituto(imp.layers[1], imp.layers, imp.vista.Scala()), 0);
    const QImage sostituite = ImmagineMappa(imp);
    EXPECT_EQ(proprie, sostituite);
    double px = 0, py = 0;
    mappa.ProjToPixel(5.5, 2.5, px, py);
    EXPECT_EQ(sostituite.pixel(static_cast<int>(px), static_cast<int>(py)), qRgb(255, 255, 0));
}

// The provinces shown under the squares that they fill and outline again are
// not drawn themselves; they are wherever the squares draw them otherwise:
// their outlines not redrawn (too small to tell apart, unless they have
// none), the squares hidden or filling themselves.
TEST_F(DettaglioBordi, CopertoDaSostituitoSoloSeRidisegnato) {
    mappa.SetLayerVisible(0, true);
    mappa.ImpostaBordiPerDettaglio(1, {0});
    auto coperto = [&](double scala) { return CopertoDaSostituito(0, mappa.Impostazioni().layers, scala); };
    const double lontano = 1 / (kPixelSeparabili - 1), lontanissimo = 10 / (kPixelSeparabili - 1);
    EXPECT_TRUE(coperto(lontano));
    EXPECT_FALSE(coperto(1 / kPixelSeparabili));  // the squares fill and outline themselves
    EXPECT_FALSE(coperto(lontanissimo));          // the provinces' outlines left out by the squares
    mappa.SetShapeLayerLineWidth(0, 0);
    EXPECT_TRUE(coperto(lontanissimo));
    mappa.SetLayerVisible(1, false);
    EXPECT_FALSE(coperto(lontano));
    EXPECT_FALSE(CopertoDaSostituito(1, mappa.Impostazioni().layers, lontano));
    EXPECT_FALSE(CopertoDaSostituito(7, mappa.Impostazioni().layers, lontano));
}

// Shown under the squares, a province with a colour of its own changes
// nothing in the picture.
TEST_F(DettaglioBordi, CopertoDaSostituitoNonSiVede) {
    mappa.SetExtents({-40, -45, 60, 5});
    mappa.ImpostaBordiPerDettaglio(1, {0});
    const QImage senzaProvince = ImmagineMappa(mappa.Impostazioni());
    mappa.SetLayerVisible(0, true);
    mappa.SetShapeFillColor(0, 1, RGBWin(255, 0, 0));
    EXPECT_EQ(ImmagineMappa(mappa.Impostazioni()), senzaProvince);
}

}  // namespace
}  // namespace zentavo::mappa::prova
