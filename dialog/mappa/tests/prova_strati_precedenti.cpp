#include <gtest/gtest.h>

#include <cmath>

#include "controllo/controllo_mappa.hpp"
#include "controllo/renderer_mappa.hpp"
#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

// Rings of many vertices and a line, both two pixels wide, points and labels
// over 300 x 200 pixels.
class StratiPrecedentiProva : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<Forma> poligoni;
        for (int i = 0; i < 12; ++i) {
            Anello anello;
            for (int j = 0; j < 200; ++j) {
                const double a = j * 2 * M_PI / 200;
                anello.emplace_back(i * 2.5 + 2 * std::cos(a), (i % 3) * 3 + 1.5 * std::sin(3 * a) + 2);
            }
            anello.push_back(anello.front());
            poligoni.push_back(FormaDa(kFormaPoligono, {anello}));
        }
        mappa.resize(300, 200);
        mappa.AddLayer(InMemoria(kFormaPoligono, poligoni), true);
        mappa.SetShapeLayerLineWidth(0, 2);
        mappa.SetShapeFillColor(0, 4, RGBWin(255, 255, 0));
        mappa.AddLayer(InMemoria(kFormaLinea, {FormaDa(kFormaLinea, {{{0, 0}, {30, 9}, {5, 8}}})}), true);
        mappa.SetShapeLayerLineColor(1, RGBWin(0, 0, 255));
        mappa.SetShapeLayerLineWidth(1, 2);
        mappa.AddLayer(InMemoria(kFormaPunto, {FormaDa(kFormaPunto, {{{7, 4}}}), FormaDa(kFormaPunto, {{{19, 6}}})}),
                       true);
        mappa.SetShapeLayerPointSize(2, 9);
        for (int i = 0; i < 12; ++i) mappa.AddLabel(0, QStringLiteral("Forma %1").arg(i), 0, i * 2.5, 2, 1);
        mappa.SetExtents({0, 0, 12, 8});
    }
    // The same view drawn from scratch.
    static QImage Intera(ImpostazioniMappa imp) {
        imp.stratiPrecedenti = std::make_shared<StratiPrecedenti>();
        return ImmagineMappa(imp);
    }

    ControlloMappa mappa;
};

// Pans of whole pixels in every direction, one after the other, each drawn
// from the last: the picture is the one a whole render of the view gives,
// pixel for pixel (outlines two pixels wide, as the administrative layers
// have them by default; see StratiPrecedenti for one-pixel lines).
TEST_F(StratiPrecedentiProva, UnoSpostamentoDisegnaComeUnRidisegnoIntero) {
    ImpostazioniMappa imp = mappa.Impostazioni();
    ImmagineMappa(imp);
    const QPointF spostamenti[] = {{40, 0}, {-25, 0}, {0, 17}, {0, -30}, {13, -11}, {-7, 29}, {-299, 0}};
    for (const QPointF &spostamento : spostamenti) {
        imp.vista.SpostaPixel(spostamento);
        ASSERT_TRUE(imp.stratiPrecedenti->Spostamento(imp) || std::abs(spostamento.x()) >= 300)
            << spostamento.x() << ", " << spostamento.y();
        EXPECT_TRUE(ImmagineMappa(imp) == Intera(imp)) << spostamento.x() << ", " << spostamento.y();
    }
}

// Whatever changes how the layers look, or a pan of a fraction of a pixel,
// draws the picture whole.
TEST_F(StratiPrecedentiProva, OgniAltroCambiamentoRidisegnaTutto) {
    struct Caso {
        const char *nome;
        void (*cambia)(ControlloMappa &);
    };
    const Caso casi[] = {
        {"colore di una forma", [](ControlloMappa &m) { m.SetShapeFillColor(0, 1, RGBWin(255, 0, 0)); }},
        {"spessore del bordo", [](ControlloMappa &m) { m.SetShapeLayerLineWidth(0, 3); }},
        {"layer nascosto", [](ControlloMappa &m) { m.SetLayerVisible(1, false); }},
        {"sfondo", [](ControlloMappa &m) { m.SetBackColor(RGBWin(1, 2, 3)); }},
        {"dettaglio dei bordi", [](ControlloMappa &m) { m.ImpostaBordiPerDettaglio(0, {}); }},
    };
    for (const Caso &caso : casi) {
        SetUp();
        ImmagineMappa(mappa.Impostazioni());
        caso.cambia(mappa);
        ImpostazioniMappa imp = mappa.Impostazioni();
        imp.vista.SpostaPixel({20, 0});
        EXPECT_FALSE(imp.stratiPrecedenti->Spostamento(imp)) << caso.nome;
        EXPECT_EQ(ImmagineMappa(imp), Intera(imp)) << caso.nome;
    }
    ImpostazioniMappa imp = mappa.Impostazioni();
    ImmagineMappa(imp);
    imp.vista.SpostaPixel({20.5, 0});
    EXPECT_FALSE(imp.stratiPrecedenti->Spostamento(imp));
    ImmagineMappa(imp);
    EXPECT_FALSE(imp.stratiPrecedenti->Spostamento(imp));  // the same view again
}

}  // namespace
}  // namespace zentavo::mappa::prova
