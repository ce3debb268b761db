/*
 * Opens the map form for tests and drives its site column as a person would. ApreForm sets the
 * engine's folder before constructing the form, then shows the form at a fixed size and waits for
 * it to be exposed. ScegliePerLocalita selects the search mode first, then region, province and
 * municipality, in that order.
 */
#include "form_prova.hpp"

#include <gtest/gtest.h>

#include <QTest>

#include "form/colonna_sito.hpp"
#include "supporto_dialogo.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::prova {

std::unique_ptr<mappa::TFMapMain> ApreForm(const std::string &cartella, std::shared_ptr<ScelteProva> scelte) {
    engine::MotoreGIS.CartellaDll = cartella;
    auto form = std::make_unique<mappa::TFMapMain>(std::move(scelte));
    form->resize(1200, 900);
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

void ScegliePerLocalita(mappa::TFMapMain &form, const QString &regione, const QString &provincia,
                        const QString &comune) {
    mappa::ColonnaSito &c = form.Colonna();
    Sceglie(c.Radiogroup1, QStringLiteral("per Località"));
    Sceglie(c.cmb_Reg, regione);
    Sceglie(c.cmb_Prov, provincia);
    Sceglie(c.cmb_Com, comune);
}

}  // namespace zentavo::prova
