// The map form on the real install folder (skipped without the real lists):
// Roma through the lists reads as the command's report, a point in L'Aquila
// finds L'Aquila (typed, and picked on the map), a point at sea near the
// coast a municipality of that province, a point far at sea the warning.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QAction>
#include <QPushButton>
#include <QTest>

#include "form/pannello_risultati.hpp"
#include "form/azioni_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"

namespace zentavo::prova {
namespace {

// Every test in this fixture reads the install folder path from here, and each test opens its own
// form on that folder in SetUp.
const std::string kInstallazione = CARTELLA_INSTALLAZIONE;

class DatiRealiDialogo : public ::testing::Test {
protected:
    // A GTEST_SKIP in SetUp stops the test before its body runs, so the bodies below can use form
    // knowing it was opened.
    void SetUp() override {
        if (!DatiReali(kInstallazione)) GTEST_SKIP() << "install folder without the real lists: " << kInstallazione;
        form = ApreForm(kInstallazione, scelte);
    }
    // Each coordinate is written with four decimals (13.3995 stays "13.3995") before Apply is
    // clicked; any message raised by the form fails the test.
    void Applica(double lon, double lat) {
        form->Colonna().Edit1->setText(QString::number(lon, 'f', 4));
        form->Colonna().Edit2->setText(QString::number(lat, 'f', 4));
        form->Colonna().SB_Applica->click();
        ASSERT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(' ').toStdString();
    }
    // Messages raised by the form are collected in scelte, which ApreForm receives, so Applica can
    // check that none appeared.
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form;
};

TEST_F(DatiRealiDialogo, RomaDagliElenchiComeIlComando) {
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    const QStringList righe = form->RigheRisultati();
    EXPECT_EQ(righe, RigheComando(kInstallazione, {"--comune", "Roma"}));
    ASSERT_GE(righe.size(), 3);
    // Roma's mesh is given by four grid point numbers, each followed by a tab, the last one
    // included.
    EXPECT_EQ(righe[2], QStringLiteral("Punti della maglia:\t28290 \t28291 \t28512 \t28513 \t"));
}

TEST_F(DatiRealiDialogo, ComuniTrovatiPerCoordinate) {
    struct Caso {
        const char *nome;
        double lon, lat;
        // An empty string, unlike nullptr, expects that no municipality or province was found.
        const char *comune;    // nullptr: any
        const char *provincia;
    };
    const Caso casi[] = {
        {"inside L'Aquila", 13.3995, 42.3498, "L'Aquila", "L'Aquila"},
        {"at sea off Fiumicino, within half a degree", 12.15, 41.70, nullptr, "Roma"},
        {"far at sea", 11.0, 39.0, "", ""},
    };
    // All cases run in order on the same form, so the report checked after the loop belongs to the
    // last case, far at sea.
    for (const Caso &c : casi) {
        Applica(c.lon, c.lat);
        if (c.comune) {
            EXPECT_EQ(form->Sito().nomeComune, QString::fromUtf8(c.comune)) << c.nome;
        }
        EXPECT_EQ(form->Sito().nomeProvincia, QString::fromUtf8(c.provincia)) << c.nome;
    }
    // A point beyond the fallbacks leaves the report with only the warning line.
    EXPECT_EQ(form->RigheRisultati(), QStringList{"ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!"});
}

TEST_F(DatiRealiDialogo, SelezionaSitoSuLAquila) {
    // The TB_Punt action is triggered before the click, so that the click on the map selects a
    // site instead of being taken as another map action.
    form->Azioni().TB_Punt->trigger();
    // The extent is set around L'Aquila so that the point falls inside the widget; ProjToPixel
    // turns lon/lat into pixel coordinates, and these are rounded for the click.
    form->Mappa().SetExtents({13.2, 42.2, 13.6, 42.5});
    double x = 0, y = 0;
    form->Mappa().ProjToPixel(13.3995, 42.3498, x, y);
    QTest::mouseClick(&form->Mappa(), Qt::LeftButton, {}, QPoint(qRound(x), qRound(y)));
    const mappa::ColonnaSito &c = form->Colonna();
    EXPECT_EQ(c.cmb_Reg->currentText(), QStringLiteral("Abruzzo"));
    EXPECT_EQ(c.cmb_Prov->currentText(), QStringLiteral("L'Aquila"));
    EXPECT_EQ(c.cmb_Com->currentText(), QStringLiteral("L'Aquila"));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di L'Aquila - ")));
    EXPECT_TRUE(scelte->messaggi.isEmpty());
}

}  // namespace
}  // namespace zentavo::prova
