// The form on the real install folder that the importers build; skipped when
// it is not there.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <filesystem>

#include "form/griglia_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/pannello_geografico.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {
namespace {

TEST(DatiReali, SetteLayerEGrigliaColorata) {
    const std::string cartella = ZENTAVO_INSTALL_DIR;
    if (!std::filesystem::exists(cartella + kFileComuni) || !std::filesystem::exists(cartella + engine::kNomeFileGeoDati))
        GTEST_SKIP() << "install folder without the real data: " << cartella;
    engine::MotoreGIS.CartellaDll = cartella;
    TFMapMain form;
    form.resize(1000, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const ControlloMappa &mappa = form.Mappa();
    ASSERT_EQ(mappa.NumLayers(), kNumLayerBase);
    EXPECT_EQ(form.Mappa().LayerShapefile(kLayerRegioni)->NumShapes(), 20);
    EXPECT_EQ(form.Mappa().LayerShapefile(kLayerProvince)->NumShapes(), 107);
    EXPECT_GT(form.Mappa().LayerShapefile(kLayerComuni)->NumShapes(), 7000);
    ASSERT_EQ(form.Mappa().LayerShapefile(kLayerGriglia)->NumShapes(), engine::kPuntiGriglia);
    // Every grid point has ag above 0 at 475 years, so each has a label.
    EXPECT_EQ(mappa.NumLabels(kLayerGriglia), engine::kPuntiGriglia);
    EXPECT_GT(form.Griglia().RangeColori()[10], 2.5f);
    // The whole of Italy is in view.
    EXPECT_TRUE(mappa.Extents().Contiene(12.5, 41.9));
    EXPECT_TRUE(mappa.Extents().Contiene(18.5, 36.6));
    if (form.Mappa().LayerShapefile(kLayerStrade)->NumShapes() == 0) {
        EXPECT_FALSE(form.Geografico().CheckBox5->isEnabled());
        EXPECT_TRUE(form.Geografico().CheckBox5->toolTip().contains(QStringLiteral("roads")));
    }
}

}  // namespace
}  // namespace zentavo::mappa
