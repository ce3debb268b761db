#include <gtest/gtest.h>

#include <cmath>

#include "controllo/controllo_mappa.hpp"
#include "controllo/percorsi_semplificati.hpp"
#include "controllo/renderer_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

// A circle of radius 10 drawn with 2,000 vertices.
Anello Cerchio(double cx, double cy) {
    Anello anello;
    for (int i = 0; i < 2000; ++i) {
        const double a = i * 2 * M_PI / 2000;
        anello.emplace_back(cx + 10 * std::cos(a), cy + 10 * std::sin(a));
    }
    anello.push_back(anello.front());
    return anello;
}

class PercorsiSemplificatiProva : public ::testing::Test {
protected:
    std::shared_ptr<Shapefile> sf = InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Cerchio(0, 0)}),
                                                               FormaDa(kFormaPoligono, {Cerchio(30, 0)})});
    PercorsiSemplificati cache;
};

TEST_F(PercorsiSemplificatiProva, UnLivelloPerZoomRiusatoSpostandosi) {
    const int grossolano = cache.Percorso(*sf, 0, 1.0).elementCount();
    EXPECT_EQ(cache.NumSemplificate(), 1);
    EXPECT_LT(grossolano, 100);  // a circle 20 pixels wide needs a few tens of vertices
    EXPECT_GE(grossolano, 4);

    // A pan recomputes the scale in its last bits; a resize of a few pixels
    // stays within the level: nothing is thinned again.
    cache.Percorso(*sf, 0, 1.0 * (1 + 1e-15));
    cache.Percorso(*sf, 0, 1.1);
    EXPECT_EQ(cache.NumSemplificate(), 1);

    // Zooming in is a new level, with more vertices; the other shape is thinned
    // only when asked for.
    EXPECT_GT(cache.Percorso(*sf, 0, 0.01).elementCount(), grossolano);
    EXPECT_EQ(cache.NumSemplificate(), 2);
    cache.Percorso(*sf, 1, 0.01);
    EXPECT_EQ(cache.NumSemplificate(), 3);

    // Back to the first zoom: still kept, until enough other levels push it out.
    EXPECT_EQ(cache.Percorso(*sf, 0, 1.0).elementCount(), grossolano);
    EXPECT_EQ(cache.NumSemplificate(), 3);
    for (int livello = 1; livello <= PercorsiSemplificati::kLivelliTenuti; ++livello)
        cache.Percorso(*sf, 0, std::exp2(-livello));
    const int prima = cache.NumSemplificate();
    cache.Percorso(*sf, 0, 1.0);
    EXPECT_EQ(cache.NumSemplificate(), prima + 1);
}

TEST_F(PercorsiSemplificatiProva, UnaFormaInseritaSvuotaLaCache) {
    ASSERT_TRUE(sf->StopEditingShapes(true));
    ASSERT_TRUE(sf->StartEditingShapes());
    cache.Percorso(*sf, 0, 1.0);
    int indice = 0;
    ASSERT_TRUE(sf->EditInsertShape(FormaDa(kFormaPoligono, {Quadrato(0, 0, 1, 1)}), indice));
    // Shape 0 is now the square: the old circle must not come back.
    EXPECT_EQ(cache.Percorso(*sf, 0, 1.0).elementCount(), 5);
    EXPECT_EQ(cache.NumSemplificate(), 2);

    ASSERT_TRUE(sf->StopEditingShapes(false));  // undone: the two circles again
    EXPECT_GT(cache.Percorso(*sf, 0, 1.0).elementCount(), 5);
    EXPECT_EQ(cache.NumSemplificate(), 3);
    EXPECT_TRUE(cache.Percorso(*sf, 2, 1.0).isEmpty());  // out of range
}

TEST_F(PercorsiSemplificatiProva, AreaDelBordoPerScalaESpessore) {
    const QPainterPath area = cache.Tratto(*sf, 0, 0.5, 2);
    EXPECT_EQ(cache.NumTratti(), 1);
    // Two pixels at 0.5 units per pixel: a band one unit wide on the circle.
    // The thinned circle may cut inside by a quarter of a unit.
    EXPECT_TRUE(area.contains(QPointF(10, 0)));
    EXPECT_TRUE(area.contains(QPointF(0, 10)));
    EXPECT_FALSE(area.contains(QPointF(0, 11)));
    EXPECT_FALSE(area.contains(QPointF(0, 9)));
    EXPECT_FALSE(area.contains(QPointF(0, 0)));

    cache.Tratto(*sf, 0, 0.5 * (1 + 1e-15), 2);  // pan
    EXPECT_EQ(cache.NumTratti(), 1);
    cache.Tratto(*sf, 0, 0.55, 2);  // same level, other scale: the width in units changes
    EXPECT_EQ(cache.NumTratti(), 2);
    cache.Tratto(*sf, 0, 0.55, 3);
    EXPECT_EQ(cache.NumTratti(), 3);
}

// The map's renders share the layer's cache, also through copies of its
// settings: a pan thins nothing again, a zoom does.
TEST(PercorsiSemplificatiMappa, IlRidisegnoDopoUnoSpostamentoNonSemplifica) {
    ControlloMappa mappa;
    mappa.resize(200, 100);
    mappa.AddLayer(InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Cerchio(0, 0)}),
                                              FormaDa(kFormaPoligono, {Cerchio(30, 0)})}),
                   true);
    mappa.SetExtents({-15, -15, 45, 15});
    const PercorsiSemplificati &cache = *mappa.Impostazioni().layers[0].percorsi;
    ImmagineMappa(mappa.Impostazioni());
    EXPECT_EQ(cache.NumSemplificate(), 2);
    mappa.SetExtents({-14, -15, 46, 15});
    ImmagineMappa(mappa.Impostazioni());
    EXPECT_EQ(cache.NumSemplificate(), 2);
    mappa.SetExtents({-2, -2, 2, 2});  // only the first circle in view
    ImmagineMappa(mappa.Impostazioni());
    EXPECT_EQ(cache.NumSemplificate(), 3);
}

}  // namespace
}  // namespace zentavo::mappa::prova
