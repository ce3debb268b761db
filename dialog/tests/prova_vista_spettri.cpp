// The "Spettri" view of the results panel on the demonstration install: it
// follows the site and the choices, names every control, and writes the PDF
// report to the file the person chose.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "form/campi_lavoro.hpp"
#include "form/colonna_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form/vista_spettri.hpp"
#include "form_prova.hpp"
#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/esegue.hpp"

namespace zentavo::prova {
namespace {

// Each test gets a fresh form on the demonstration folder; the members are built in declaration
// order, so `scelte` exists before ApreForm receives it, and `form` before `vista` dereferences
// it.
class VistaSpettriForm : public ::testing::Test {
protected:
    // Types the longitude into Edit1 and the latitude into Edit2 as Latin-1 decimals, then applies
    // them the way the user's click does.
    void Applica(const char *lon, const char *lat)
    {
        form->Colonna().Edit1->setText(QString::fromLatin1(lon));
        form->Colonna().Edit2->setText(QString::fromLatin1(lat));
        form->Colonna().SB_Applica->click();
    }
    // The highest ordinate of the third curve, which is SLV in the SLO, SLD, SLV, SLC order; `at`
    // makes a chart with fewer than three curves fail the test instead of reading past the end.
    double PianoSLV() const
    {
        const auto &y = vista.Grafico->Dati().curve.at(2).y;
        return *std::max_element(y.begin(), y.end());
    }

    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form = ApreForm(CARTELLA_DIALOGO, scelte);
    mappa::VistaSpettri &vista = *form->Risultati().Spettri;
};

TEST_F(VistaSpettriForm, SegueSitoESceltePoiScriveLaRelazione)
{
    // Before any site is applied the chart holds no curves and the report button stays disabled.
    EXPECT_TRUE(vista.Grafico->Dati().curve.empty());
    EXPECT_FALSE(vista.PB_Relazione->isEnabled());

    // A site inside the grid gives the four elastic curves, labelled and ordered as
    // GraficoSpettriSito makes them.
    Applica("12.5", "41.9");
    ASSERT_EQ(vista.Grafico->Dati().curve.size(), 4u);
    EXPECT_EQ(vista.Grafico->Dati().curve[0].etichetta, QStringLiteral("SLO"));
    EXPECT_TRUE(vista.Grafico->toolTip().startsWith(QStringLiteral("SLO (TR = 30 anni)")));
    const double rocciaSLV = PianoSLV();

    // Soil C amplifies (Ss ≥ 1 and TC longer); T4 on the top by 1.4 more.
    vista.CB_Suolo->setCurrentText(QStringLiteral("C"));
    // Taken after the soil change, so the topography check below isolates the 1.4 factor alone.
    const double suoloC = PianoSLV();
    EXPECT_GT(suoloC, rocciaSLV);
    vista.CB_Topografia->setCurrentText(QStringLiteral("T4"));
    // The topography factor multiplies every ordinate, so the peak scales exactly; the 1e-9
    // tolerance only absorbs rounding.
    EXPECT_NEAR(PianoSLV(), suoloC * 1.4, 1e-9);

    // q above 1 adds the dashed design spectra of SLV and SLC.
    vista.SE_q->setValue(4);
    // Four elastic curves plus the two design ones; index 4 is the first design curve.
    ASSERT_EQ(vista.Grafico->Dati().curve.size(), 6u);
    EXPECT_EQ(vista.Grafico->Dati().curve[4].tratto, Qt::DashLine);

    form->Risultati().Schede->setCurrentWidget(&vista);
    // Panel height 300 is what the chart's tab asks for once it is current.
    EXPECT_EQ(form->Risultati().height(), 300) << "the chart's tab is the taller one";
    // Lets layout and painting run before the optional screenshot, which is saved only when
    // ZENTAVO_CATTURA_SPETTRI names a file.
    QCoreApplication::processEvents();
    if (const char *cattura = std::getenv("ZENTAVO_CATTURA_SPETTRI")) form->grab().save(QString::fromLocal8Bit(cattura));

    const std::filesystem::path pdf = std::filesystem::path(CARTELLA_DIALOGO) / "Relazione_prova.pdf";
    // Removing the old report first keeps a file from an earlier run from passing the check below.
    std::filesystem::remove(pdf);
    // Stands in for the file the person picks in the save dialog.
    scelte->file = mappa::SceltaFile{QString::fromStdString(pdf.string()), 0};
    vista.PB_Relazione->click();
    // Any message box text collected here means the export reported an error.
    EXPECT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(QLatin1Char('\n')).toStdString();
    std::ifstream file(pdf, std::ios::binary);
    std::string inizio(5, '\0');
    // When the file is missing the read fails and `inizio` keeps its five zero bytes, so the
    // comparison fails too.
    file.read(inizio.data(), 5);
    EXPECT_EQ(inizio, "%PDF-");

    // A site outside the grid empties the view.
    Applica("5", "41.9");
    EXPECT_TRUE(vista.Grafico->Dati().curve.empty());
    EXPECT_FALSE(vista.PB_Relazione->isEnabled());
}

// The text Poppler's pdftotext reads from a PDF.
std::string TestoPdf(const std::filesystem::path &pdf)
{
    // pdftotext writes to standard output because of the trailing "-"; the path is quoted for the
    // shell.
    const Esito e = Esegue(pdf.string() + ".testo", "pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_EQ(e.stato, 0) << e.err;
    return e.out;
}

TEST_F(VistaSpettriForm, RelazioneUgualeAQuellaDelComando)
{
    // The dialog and the command get the same municipality, soil, topography, q and work fields,
    // so their reports must match word for word.
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    vista.CB_Suolo->setCurrentText(QStringLiteral("C"));
    vista.CB_Topografia->setCurrentText(QStringLiteral("T2"));
    vista.SE_q->setValue(3.5);
    vista.Lavoro->LE_Opera->setText(QStringLiteral("Scuola"));
    vista.Lavoro->LE_Committente->setText(QStringLiteral("Comune di Roma"));

    const CartellaTemporanea lavoro("relazione_dialogo");
    const std::filesystem::path dialogo = lavoro.percorso() / "dialogo.pdf", comando = lavoro.percorso() / "comando.pdf";
    scelte->file = mappa::SceltaFile{QString::fromStdString(dialogo.string()), 0};
    vista.PB_Relazione->click();
    ASSERT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(QLatin1Char('\n')).toStdString();

    // The command line repeats each choice made in the dialog above.
    const Esito e = Esegue(lavoro.percorso() / "comando",
                           std::string("'") + ZENTAVO_ESEGUIBILE + "' relazione --cartella '" + CARTELLA_DIALOGO +
                               "' --comune Roma --suolo C --topografia T2 --q 3.5 --opera Scuola --committente "
                               "'Comune di Roma' --pdf '" + comando.string() + "'");
    ASSERT_EQ(e.stato, 0) << e.err;
    const std::string testo = TestoPdf(dialogo);
    // Checked first so that two empty or failed extractions cannot make the equality below pass.
    EXPECT_NE(testo.find("Roma (RM)"), std::string::npos) << testo;
    EXPECT_EQ(testo, TestoPdf(comando));
}

// The report says where the site's altitude came from: the online map's
// elevation service is named as such, and an altitude nobody knows claims
// no source.
TEST_F(VistaSpettriForm, RelazioneDiceDaDoveVieneLAltitudine)
{
    Applica("12.5", "41.9");
    struct Caso {
        std::optional<float> metri;
        mappa::FonteAltitudine fonte;
        const char *attesa;
    };
    // One case per altitude source, including an unknown altitude that claims no source.
    const Caso casi[] = {
        {21.0f, mappa::FonteAltitudine::Servizio, "21 m s.l.m. (dal servizio di quota della mappa on-line)"},
        {333.0f, mappa::FonteAltitudine::Digitata, "333 m s.l.m. (indicata dall'utente)"},
        {20.0f, mappa::FonteAltitudine::Comune, "20 m s.l.m. (del comune, dalla banca dati dei comuni)"},
        {std::nullopt, mappa::FonteAltitudine::Nessuna, "non disponibile"},
    };
    const CartellaTemporanea lavoro("fonte_altitudine");
    for (const Caso &caso : casi) {
        // Sets the altitude and its source on the model, then rewrites the results so the view
        // reads the new values.
        form->Modello().ImpostaAltitudine({caso.metri, caso.fonte, form->Sito().wgs84});
        form->ScriveRisultati();
        // Each case overwrites the same file, so the text read is always that of the current case.
        const std::filesystem::path pdf = lavoro.percorso() / "relazione.pdf";
        scelte->file = mappa::SceltaFile{QString::fromStdString(pdf.string()), 0};
        vista.PB_Relazione->click();
        ASSERT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(QLatin1Char('\n')).toStdString();
        // One space between words, whatever the page's layout put there.
        const QString testo = QString::fromStdString(TestoPdf(pdf)).simplified();
        EXPECT_TRUE(testo.contains(QString::fromUtf8(caso.attesa))) << caso.attesa << "\n" << testo.toStdString();
        // Catches a source note left over from the typed-altitude case that runs just before.
        if (caso.fonte != mappa::FonteAltitudine::Digitata) {
            EXPECT_FALSE(testo.contains(QStringLiteral("indicata dall'utente"))) << caso.attesa;
        }
    }
}

// The work fields are stored in the ini file and read back by a new CampiLavoro; the inner block
// destroys the first one before the second opens the file.
TEST(CampiLavoro, RicordatiTraUnaSessioneELAltra)
{
    const CartellaTemporanea cartella("campi_lavoro");
    const QString file = QString::fromStdString((cartella.percorso() / "relazione.ini").string());
    {
        mappa::CampiLavoro campi(nullptr, file);
        EXPECT_TRUE(campi.Lavoro().opera.isEmpty());
        campi.LE_Opera->setText(QStringLiteral("Ponte sul Tevere"));
        campi.LE_Note->setText(QStringLiteral("Verifica, 2ª fase"));
        // The test relies on editingFinished, as when the user leaves the field, and not on
        // setText alone, to store the values.
        for (QLineEdit *campo : {campi.LE_Opera, campi.LE_Note}) emit campo->editingFinished();
    }
    const mappa::CampiLavoro riaperti(nullptr, file);
    EXPECT_EQ(riaperti.Lavoro().opera, QStringLiteral("Ponte sul Tevere"));
    EXPECT_EQ(riaperti.Lavoro().note, QStringLiteral("Verifica, 2ª fase"));
    EXPECT_TRUE(riaperti.Lavoro().committente.isEmpty());
}

// Every control of the view and the results' tab widget must carry an accessible name; a failure
// prints the object's name.
TEST_F(VistaSpettriForm, OgniControlloHaUnNomeAccessibile)
{
    for (QWidget *w : std::initializer_list<QWidget *>{vista.CB_Suolo, vista.CB_Topografia, vista.SE_Smorzamento,
                                                       vista.SE_q, vista.PB_Relazione, vista.Grafico,
                                                       vista.Lavoro->LE_Opera, vista.Lavoro->LE_Committente,
                                                       vista.Lavoro->LE_Progettista, vista.Lavoro->LE_Note,
                                                       form->Risultati().Schede})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
}

}  // namespace
}  // namespace zentavo::prova
