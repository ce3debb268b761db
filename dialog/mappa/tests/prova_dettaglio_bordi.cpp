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

}  // namespace
}  // namespace zentavo::mappa::prova
