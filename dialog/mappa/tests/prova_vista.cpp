/*
 * Tests for VistaMappa, which converts between widget pixels and projected map coordinates. Each
 * test builds a view through Vista, setting the pixel size and then the requested extent. The
 * tests check that pixel-to-map-to-pixel returns the same pixel and matches the renderer's
 * transform. They also check that a requested extent fits centred with north up, that zooms are
 * undone one view at a time, that zooming keeps its anchor point fixed, and that a zero-size
 * extent is handled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {
namespace {

VistaMappa Vista(QSize dimensione, Estensione estensione) {
    VistaMappa vista;
    vista.ImpostaDimensione(dimensione);
    vista.ImpostaEstensione(estensione);
    return vista;
}

TEST(VistaMappa, PixelEMappaAndataERitorno) {
    struct Caso {
        QSize dimensione;
        Estensione estensione;
    };
    // The cases cover a 1×1 window, a very wide and short window, and a tiny extent straddling
    // zero, so the scale runs from very coarse to very fine.
    const Caso casi[] = {
        {{800, 600}, {6.6, 35.5, 18.5, 47.1}},
        {{300, 900}, {6.6, 35.5, 18.5, 47.1}},
        {{1, 1}, {12.0, 41.0, 12.5, 41.5}},
        {{1234, 77}, {-1e-3, -2e-3, 1e-3, 2e-3}},
    };
    for (const auto &c : casi) {
        const VistaMappa vista = Vista(c.dimensione, c.estensione);
        // The origin and the far corner (width, height) are both checked, so the round trip must
        // hold on the window's edges and not only inside it.
        for (const QPointF pixel : {QPointF(0, 0), QPointF(17.5, 3.25), QPointF(c.dimensione.width(), c.dimensione.height())}) {
            const QPointF ritorno = vista.ProjToPixel(vista.PixelToProj(pixel));
            EXPECT_NEAR(ritorno.x(), pixel.x(), 1e-6);
            EXPECT_NEAR(ritorno.y(), pixel.y(), 1e-6);
        }
        // The transform the renderer uses agrees with the conversion.
        const QPointF mappa = vista.PixelToProj({10, 20});
        const QPointF perTrasformazione = vista.TrasformazioneVersoPixel().map(mappa);
        EXPECT_NEAR(perTrasformazione.x(), 10, 1e-6);
        EXPECT_NEAR(perTrasformazione.y(), 20, 1e-6);
    }
}

TEST(VistaMappa, LEstensioneRichiestaStaTuttaNellaVistaCentrata) {
    const Estensione richiesta{6, 36, 18, 47};
    // The requested extent is 12 wide and 11 high, so wide, tall and square windows each widen a
    // different axis while keeping the centre.
    for (const QSize dimensione : {QSize(800, 400), QSize(400, 800), QSize(500, 500)}) {
        const VistaMappa vista = Vista(dimensione, richiesta);
        const Estensione visibile = vista.EstensioneVisibile();
        EXPECT_LE(visibile.xMin, richiesta.xMin);
        EXPECT_GE(visibile.xMax, richiesta.xMax);
        EXPECT_LE(visibile.yMin, richiesta.yMin);
        EXPECT_GE(visibile.yMax, richiesta.yMax);
        EXPECT_DOUBLE_EQ(visibile.CentroX(), richiesta.CentroX());
        EXPECT_DOUBLE_EQ(visibile.CentroY(), richiesta.CentroY());
        // North is up: the top pixel row is the highest latitude.
        EXPECT_DOUBLE_EQ(vista.PixelToProj({0, 0}).y(), visibile.yMax);
    }
}

TEST(VistaMappa, ZoomPrecedenteTornaIndietroVistaPerVista) {
    VistaMappa vista = Vista({100, 100}, {0, 0, 10, 10});
    const Estensione prima = vista.EstensioneVisibile();
    vista.ZoomAttorno({5, 5}, 0.5);
    const Estensione seconda = vista.EstensioneVisibile();
    vista.ZoomOut(0.2);
    EXPECT_NEAR(vista.EstensioneVisibile().Larghezza(), seconda.Larghezza() * 1.2, 1e-12);

    // The two zooms pushed two views, and each ZoomToPrev steps back one of them, so two calls
    // return to the first view.
    ASSERT_TRUE(vista.ZoomToPrev());
    EXPECT_DOUBLE_EQ(vista.EstensioneVisibile().xMin, seconda.xMin);
    ASSERT_TRUE(vista.ZoomToPrev());
    EXPECT_DOUBLE_EQ(vista.EstensioneVisibile().xMin, prima.xMin);
    EXPECT_DOUBLE_EQ(vista.EstensioneVisibile().xMax, prima.xMax);
}

TEST(VistaMappa, ZoomAttornoTieneFermoIlPunto) {
    VistaMappa vista = Vista({200, 100}, {0, 0, 20, 10});
    const QPointF pixel(150, 30);
    const QPointF fisso = vista.PixelToProj(pixel);
    vista.ZoomAttorno(fisso, 0.5);
    const QPointF dopo = vista.ProjToPixel(fisso);
    EXPECT_NEAR(dopo.x(), pixel.x(), 1e-9);
    EXPECT_NEAR(dopo.y(), pixel.y(), 1e-9);
    // A 20-unit width times 0.5 gives 10, while the point under pixel (150, 30) stays where it
    // was.
    EXPECT_NEAR(vista.EstensioneVisibile().Larghezza(), 10, 1e-12);
}

TEST(VistaMappa, UnPuntoDiventaUnPiccoloQuadrato) {
    // A zero-size extent must still give a visible area of positive width around the point and
    // finite pixel coordinates.
    VistaMappa vista = Vista({100, 100}, {12, 41, 12, 41});
    const Estensione visibile = vista.EstensioneVisibile();
    EXPECT_GT(visibile.Larghezza(), 0);
    EXPECT_TRUE(visibile.Contiene(12, 41));
    EXPECT_TRUE(std::isfinite(vista.ProjToPixel({12, 41}).x()));
}

}  // namespace
}  // namespace zentavo::mappa
