#include <gtest/gtest.h>

#include "controllo/bordi_condivisi.hpp"
#include "controllo/controllo_mappa.hpp"
#include "controllo/percorsi_semplificati.hpp"
#include "controllo/renderer_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

// Two squares that share the edge x = 1 (each ring runs it the other way)
// and a third apart. A square's edges: 0 left, 1 top, 2 right, 3 bottom.
std::shared_ptr<Shapefile> TreQuadrati() {
    return InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 1, 1)}),
                                      FormaDa(kFormaPoligono, {Quadrato(1, 0, 2, 1)}),
                                      FormaDa(kFormaPoligono, {Quadrato(5, 5, 6, 6)})});
}

TEST(BordiCondivisi, IlLatoInComuneLoDisegnaLaPrimaForma) {
    const BordiCondivisi bordi(*TreQuadrati());
    for (size_t lato = 0; lato < 4; ++lato) {
        EXPECT_TRUE(bordi.Disegna(0, 0, lato)) << lato;
        EXPECT_EQ(bordi.Disegna(1, 0, lato), lato != 0) << lato;
        EXPECT_TRUE(bordi.Disegna(2, 0, lato)) << lato;
    }
    EXPECT_TRUE(bordi.Disegna(1, 1, 0));  // no such part
    EXPECT_TRUE(bordi.Disegna(3, 0, 0));  // no such shape
    EXPECT_TRUE(bordi.Disegna(1, 0, 9));  // no such edge
}

TEST(BordiCondivisi, IlBordoLasciaFuoriIlLatoGiaDisegnato) {
    const auto sf = TreQuadrati();
    PercorsiSemplificati percorsi;
    const QPainterPath primo = percorsi.Bordo(*sf, 0, 0.001);
    EXPECT_EQ(primo.elementCount(), 5);  // the whole ring, closed
    EXPECT_EQ(primo.currentPosition(), QPointF(0, 0));
    const QPainterPath secondo = percorsi.Bordo(*sf, 1, 0.001);
    ASSERT_EQ(secondo.elementCount(), 4);  // one open run: top, right, bottom
    EXPECT_EQ(QPointF(secondo.elementAt(0)), QPointF(1, 1));
    EXPECT_EQ(QPointF(secondo.elementAt(3)), QPointF(1, 0));
    EXPECT_EQ(percorsi.Percorso(*sf, 1, 0.001).elementCount(), 5);  // the fill keeps its whole ring
}

// A ring that does not repeat its first vertex still outlines its closing
// edge (here the bottom one).
TEST(BordiCondivisi, AnelloSenzaVerticeDiChiusura) {
    const auto sf = InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 1, 1)}),
                                               FormaDa(kFormaPoligono, {{{1, 0}, {1, 1}, {2, 1}, {2, 0}}})});
    PercorsiSemplificati percorsi;
    const QPainterPath bordo = percorsi.Bordo(*sf, 1, 0.001);
    ASSERT_EQ(bordo.elementCount(), 4);
    EXPECT_EQ(QPointF(bordo.elementAt(0)), QPointF(1, 1));
    EXPECT_EQ(QPointF(bordo.elementAt(3)), QPointF(1, 0));
}

// On the picture the shared border is there, once, as wide as the others.
TEST(BordiCondivisi, IlBordoInComuneSiVede) {
    ControlloMappa mappa;
    mappa.resize(300, 100);
    mappa.AddLayer(TreQuadrati(), true);
    mappa.SetShapeLayerLineWidth(0, 2);
    mappa.SetShapeLayerFillColor(0, RGBWin(255, 255, 0));
    mappa.SetExtents({-0.5, 0, 2.5, 1});  // 100 pixels a unit: x = 1 is pixel 150
    const QImage immagine = ImmagineMappa(mappa.Impostazioni());
    EXPECT_LT(qGray(immagine.pixel(150, 50)), 60);   // the shared border
    EXPECT_LT(qGray(immagine.pixel(50, 50)), 60);    // the left border of the first
    EXPECT_LT(qGray(immagine.pixel(250, 50)), 60);   // the right border of the second
    EXPECT_GT(qGray(immagine.pixel(147, 50)), 200);  // yellow beside it: two pixels wide
    EXPECT_GT(qGray(immagine.pixel(153, 50)), 200);
}

}  // namespace
}  // namespace zentavo::mappa::prova
