// The site half of the map form on the demonstration install folder: typed
// coordinates, the datum choice, the modes, the work data, the lists, the
// caller's arguments and the report's file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::prova {
namespace {

using mappa::FormatoCoordinata;

class FormSito : public ::testing::Test {
protected:
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form = ApreForm(CARTELLA_DIALOGO, scelte);
    mappa::ColonnaSito &c = form->Colonna();
};

// Typing WGS84 12.5 and 41.9 and applying rewrites both fields with four decimals. It also fills
// the ED50 fields and places the site in Roma, Lazio, in the combos, status bar panel 1 and the
// report's first line. The later steps reuse this state as the baseline for bad and alternative
// input.
TEST_F(FormSito, CoordinateDigitateEApplica) {
    c.Edit1->setText(QStringLiteral("12.5"));
    c.Edit2->setText(QStringLiteral("41.9"));
    c.SB_Applica->click();
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.5000"));
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("41.9000"));
    // The expected ED50 values come from the engine's own conversion of the same floats, so the
    // test checks the wiring and formatting, not the conversion's numbers.
    const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(12.5f, 41.9f);
    EXPECT_EQ(c.NxTextItem5->text(), FormatoCoordinata(ed50.lon));
    EXPECT_EQ(c.NxTextItem6->text(), FormatoCoordinata(ed50.lat));
    EXPECT_EQ(form->Sito().nomeComune, QStringLiteral("Roma"));
    EXPECT_EQ(c.cmb_Reg->currentText(), QStringLiteral("Lazio"));
    EXPECT_EQ(c.cmb_Com->currentText(), QStringLiteral("Roma"));
    EXPECT_EQ(form->BarraStato().TestoPannello(1), QStringLiteral("LAZIO - Roma - Roma"));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Roma - Coordinate sito")));
    // Valid input shows no message; the later checks count messages up from this zero.
    EXPECT_TRUE(scelte->messaggi.isEmpty());

    // Text that is not a coordinate stops the apply with a message naming
    // the accepted forms; nothing moves.
    const QString rapporto = form->Risultati().LR_Dati->toPlainText();
    // Two decimal points make "12.5.3" unreadable: the message must quote it and show the accepted
    // forms, among them the degrees:minutes:seconds example.
    c.Edit1->setText(QStringLiteral("12.5.3"));
    c.SB_Applica->click();
    ASSERT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(scelte->messaggi.front().contains(QStringLiteral("12.5.3")));
    EXPECT_TRUE(scelte->messaggi.front().contains(QStringLiteral("42:21:04.5")));
    // Edit2 keeps its formatted value and the report is unchanged, so a refused apply touches
    // neither field nor report.
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("41.9000"));
    EXPECT_EQ(form->Risultati().LR_Dati->toPlainText(), rapporto);

    // Coordinates as the command takes them: decimal comma, degrees-minutes-seconds.
    c.Edit1->setText(QStringLiteral("12°30'E"));
    // 12°30'E is 12 + 30/60 = 12.5 and "41,9" is 41.9, the same point as before, so the fields
    // come back as 12.5000 and 41.9000. The report equals the earlier snapshot and no new message
    // appears.
    c.Edit2->setText(QStringLiteral("41,9"));
    c.SB_Applica->click();
    EXPECT_EQ(scelte->messaggi.size(), 1);
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.5000"));
    EXPECT_EQ(c.Edit2->text(), QStringLiteral("41.9000"));
    EXPECT_EQ(form->Risultati().LR_Dati->toPlainText(), rapporto);
}

// Checking the ED50 radio makes the WGS84 fields read-only and the ED50 fields editable; applying
// then converts ED50 to WGS84 and formats the result.
TEST_F(FormSito, ConED50ApplicaConverteEScriveQuattroDecimali) {
    c.NxRadioItem2->setChecked(true);
    EXPECT_TRUE(c.Edit1->isReadOnly());
    EXPECT_FALSE(c.NxTextItem5->isReadOnly());
    c.NxTextItem5->setText(QStringLiteral("12.5010"));
    c.NxTextItem6->setText(QStringLiteral("41.9010"));
    c.SB_Applica->click();
    // The floats 12.501 and 41.901 match the typed text, so the expectation uses the same input
    // the form parses.
    const engine::CoordGeo wgs84 = engine::ConvCoordED50toWGS84(12.501f, 41.901f);
    EXPECT_EQ(c.Edit1->text(), FormatoCoordinata(wgs84.lon));
    EXPECT_EQ(c.Edit2->text(), FormatoCoordinata(wgs84.lat));
    // The ED50 fields come back from the rounded WGS84 point.
    const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(static_cast<float>(c.Edit1->text().toDouble()),
                                               static_cast<float>(c.Edit2->text().toDouble()));
    // The expected ED50 longitude is converted back from the WGS84 text as shown, rounded to four
    // decimals, so it can differ from the typed 12.5010 in its last digit.
    EXPECT_EQ(c.NxTextItem5->text(), FormatoCoordinata(ed50.lon));
}

// ED50 is checked first so each mode change can be seen to put the datum back to WGS84. The datum
// radios are enabled only in "per Coordinate", the region list only in "per Località" and the
// user-location list only in "Utente". The province list stays disabled throughout because no
// region is chosen.
TEST_F(FormSito, ModalitaEDatum) {
    struct Passo {
        const char *modalita;
        bool radioAttive, regione, localitaUtente;
    };
    // Columns: mode text, datum radio enabled, region list enabled, user-location list enabled.
    const Passo passi[] = {{"per Località", false, true, false},
                           {"Utente", false, false, true},
                           {"per Coordinate", true, false, false}};
    c.NxRadioItem2->setChecked(true);
    for (const Passo &p : passi) {
        Sceglie(c.Radiogroup1, QString::fromUtf8(p.modalita));
        EXPECT_EQ(c.NxRadioItem1->isEnabled(), p.radioAttive) << p.modalita;
        EXPECT_EQ(c.cmb_Reg->isEnabled(), p.regione) << p.modalita;
        EXPECT_FALSE(c.cmb_Prov->isEnabled()) << p.modalita << ": no region chosen yet";
        EXPECT_EQ(c.cmb_ComUt->isEnabled(), p.localitaUtente) << p.modalita;
        EXPECT_TRUE(c.NxRadioItem1->isChecked()) << p.modalita << ": the datum is WGS84 again";
    }
}

// Picking "Grandi opere" fills the nominal life with 100. Typed text becomes VN only as a whole
// number ("75" gives 75, "abc" and "7.5" give 0), and the field keeps what was typed. Class "IV"
// sets CU to 4. VN is 0 after the last case, so VR reads "n.d.".
TEST_F(FormSito, VitaNominaleEClasseDUso) {
    Sceglie(c.ComboBox2, QStringLiteral("Grandi opere"));
    EXPECT_EQ(c.EditEx3->text(), QStringLiteral("100"));
    const std::pair<const char *, int32_t> casi[] = {{"75", 75}, {"abc", 0}, {"7.5", 0}};
    for (const auto &[testo, vn] : casi) {
        c.EditEx3->setText(QString::fromLatin1(testo));
        EXPECT_EQ(form->Sito().opera.VN, vn) << testo;
        EXPECT_EQ(c.EditEx3->text(), QString::fromLatin1(testo)) << testo << ": the person's text stays";
    }
    Sceglie(c.ComboBox1, QStringLiteral("IV"));
    EXPECT_EQ(form->Sito().opera.CU, 4);
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("n.d.")) << "a nominal life of 0 years has no VR";
}

// The work data's fields and VR are views of the model: work data set on
// the model (not typed) show in every one of them.
TEST_F(FormSito, DatiDellOperaDalModello) {
    struct Caso {
        mappa::DatiOpera opera;
        const char *vitaNominale, *classeUso, *VR;
    };
    const Caso casi[] = {
        {{100, 4}, "100", "IV", "200"},
        {{75, 1}, "75", "I", "52.5"},
        {{30, 1}, "30", "I", "21 (35 nel calcolo)"},
        {{0, 3}, "0", "III", "n.d."},
        {{50, 0}, "50", "", "n.d."},
        {{50, 2}, "50", "II", "50"},
    };
    for (const Caso &caso : casi) {
        // Each case sets the work data on the model directly, and the fields, the class combo and
        // VR must all follow.
        form->Modello().ImpostaOpera(caso.opera);
        EXPECT_EQ(c.EditVR->text(), QString::fromUtf8(caso.VR)) << caso.vitaNominale << " " << caso.classeUso;
        EXPECT_EQ(c.EditEx3->text(), QString::fromLatin1(caso.vitaNominale));
        EXPECT_EQ(c.ComboBox1->currentText(), QString::fromLatin1(caso.classeUso));
        // Updating the shown fields must not fire their edit handlers back into the model.
        EXPECT_EQ(form->Sito().opera.VN, caso.opera.VN) << "the fields shown never write the model back";
        EXPECT_EQ(form->Sito().opera.CU, caso.opera.CU);
    }
}

// The mode and the datum are the model's: set there (as the site pick and
// the lists set them), the column shows them with the locks that follow.
TEST_F(FormSito, ModalitaEDatumDalModello) {
    // Choosing "per Località" through the combo disables the datum radio; the model-driven steps
    // then have to enable it again.
    Sceglie(c.Radiogroup1, QStringLiteral("per Località"));
    EXPECT_EQ(form->Sito().modalita, mappa::ModalitaSito::PerLocalita);
    EXPECT_FALSE(c.NxRadioItem1->isEnabled());

    struct Passo {
        mappa::ModalitaSito modalita;
        bool ed50;
        const char *voce;
        bool wgs84Modificabile, ed50Modificabile;
    };
    // ED50 goes off, on, then off, with the mode held at "per Coordinate". WGS84 fields are
    // editable exactly when ED50 is off, and the ED50 fields exactly when it is on.
    const Passo passi[] = {
        {mappa::ModalitaSito::PerCoordinate, false, "per Coordinate", true, false},
        {mappa::ModalitaSito::PerCoordinate, true, "per Coordinate", false, true},
        {mappa::ModalitaSito::PerCoordinate, false, "per Coordinate", true, false},
    };
    for (const Passo &p : passi) {
        form->Modello().ImpostaModalita(p.modalita);
        form->Modello().ImpostaDatumED50(p.ed50);
        EXPECT_EQ(c.Radiogroup1->currentText(), QString::fromUtf8(p.voce));
        EXPECT_EQ(c.NxRadioItem2->isChecked(), p.ed50);
        EXPECT_TRUE(c.NxRadioItem1->isEnabled()) << "the datum is chosen by coordinates";
        EXPECT_EQ(!c.Edit1->isReadOnly(), p.wgs84Modificabile) << p.ed50;
        EXPECT_EQ(!c.NxTextItem5->isReadOnly(), p.ed50Modificabile) << p.ed50;
    }
    // Setting "Utente" on the model updates the combo and disables both datum radios.
    form->Modello().ImpostaModalita(mappa::ModalitaSito::Utente);
    EXPECT_EQ(c.Radiogroup1->currentText(), QStringLiteral("Utente"));
    EXPECT_FALSE(c.NxRadioItem1->isEnabled());
    EXPECT_FALSE(c.NxRadioItem2->isEnabled());
}

TEST_F(FormSito, PrimaDellaRegioneLeProvinceDegliElenchiInstallati) {
    QStringList province;
    for (int i = 0; i < c.cmb_Prov->count(); ++i) province << c.cmb_Prov->itemText(i);
    // With no region chosen, the list holds the placeholder and every province in the installed
    // lists, in this order.
    EXPECT_EQ(province, (QStringList{"- Scegliere la provincia -", "Gorizia", "Roma", "Trento"}));
}

// Choosing Lazio enables the province list and narrows it to Lazio's provinces. It fills the
// municipality list, hides the regions layer and shows the provinces layer with one label. The
// selected shape is on the regions layer.
TEST_F(FormSito, RegioneMostraLeSueProvinceInGiallo) {
    Sceglie(c.Radiogroup1, QStringLiteral("per Località"));
    Sceglie(c.cmb_Reg, QStringLiteral("Lazio"));
    EXPECT_TRUE(c.cmb_Prov->isEnabled());
    QStringList province;
    for (int i = 0; i < c.cmb_Prov->count(); ++i) province << c.cmb_Prov->itemText(i);
    EXPECT_EQ(province, (QStringList{"- Scegliere la provincia -", "Roma"}));
    EXPECT_EQ(c.cmb_Com->count(), 4);  // the placeholder and Roma's three municipalities
    EXPECT_FALSE(form->Mappa().LayerVisible(mappa::kLayerRegioni));
    EXPECT_TRUE(form->Mappa().LayerVisible(mappa::kLayerProvince));
    EXPECT_EQ(form->Mappa().NumLabels(mappa::kLayerProvince), 1);
    EXPECT_EQ(form->FormaSelezionata().layer, mappa::kLayerRegioni);

    // The placeholder changes nothing and disables the next list.
    Sceglie(c.cmb_Reg, QStringLiteral("- Scegliere la regione -"));
    // The placeholder disables the province list but leaves the four municipality entries from
    // Lazio's pick in place.
    EXPECT_FALSE(c.cmb_Prov->isEnabled());
    EXPECT_EQ(c.cmb_Com->count(), 4);
}

// Lowercase "città demo" is matched on leaving the field (the signal is emitted directly) and
// rewritten as "Città Demo". The site moves to longitude 12.8, and a municipality without altitude
// shows "n.d." in the field and in the report line.
TEST_F(FormSito, ComuneScrittoInMinuscoloESenzaAltitudine) {
    Sceglie(c.Radiogroup1, QStringLiteral("per Località"));
    c.cmb_Com->setEditText(QStringLiteral("città demo"));
    emit c.ComuneLasciato();
    EXPECT_EQ(c.cmb_Com->currentText(), QStringLiteral("Città Demo"));
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.8000"));
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("n.d."));
    EXPECT_TRUE(form->RigheRisultati().front().endsWith(QStringLiteral("Altitudine =  n.d. metri s.l.m.")));

    // The caller gets NaN, never a false 0 m.
    TGIS_DatiOut dati{};
    // ScriveRecordConfermato fills the caller's record: the altitude is NaN and the name is stored
    // as one byte per character, so "à" is the single byte 0xE0.
    form->ScriveRecordConfermato(dati);
    EXPECT_TRUE(std::isnan(dati.alt));
    EXPECT_EQ(testo::LeggeStringaCorta(dati.nomeLoc_new), "Citt\xE0 Demo");  // Windows-1252

    // A name of two provinces: the first in table order (Gorizia's).
    c.cmb_Com->setEditText(QStringLiteral("castello"));
    emit c.ComuneLasciato();
    // 13.5500 is the Gorizia entry's longitude, which is why the pick is known to have taken that
    // province's row.
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("13.5500"));
    EXPECT_EQ(form->Sito().nomeProvincia, QStringLiteral("Gorizia"));
}

// Each case opens a fresh form and prepares it with a point inside Roma and a location search. The
// municipality is highlighted only when NomeLoc matches its name; otherwise no shape is selected
// and the municipalities layer keeps its default fill. Both cases end in "per Località" with Roma
// shown.
TEST_F(FormSito, DatiFissiConLocalitaEvidenziaIlComuneDelNome) {
    struct Caso {
        const char *nomeLoc;
        bool evidenziato;
    };
    for (const Caso caso : {Caso{"Roma", true}, Caso{"Altro", false}}) {
        auto f = ApreForm(CARTELLA_DIALOGO, scelte);
        TGIS_DatiOut dati{};
        dati.LonSito = 12.4837f;
        dati.LatSito = 41.8928f;
        dati.TipoRic = GIS_TIPORIC_LOCALITA;
        testo::ImpostaStringaCorta(dati.NomeLoc, caso.nomeLoc);
        f->PreparaDialogo({nullptr, 2, 0, 0, {}}, dati);
        EXPECT_EQ(f->FormaSelezionata().forma >= 0, caso.evidenziato) << caso.nomeLoc;
        EXPECT_EQ(f->Colonna().Radiogroup1->currentText(), QStringLiteral("per Località"));
        EXPECT_EQ(f->Colonna().cmb_Com->currentText(), QStringLiteral("Roma"));
        if (!caso.evidenziato) {
            EXPECT_EQ(f->Mappa().ShapeLayerFillColor(mappa::kLayerComuni), mappa::RGBWin(241, 236, 205));
        }
    }
}

TEST_F(FormSito, ModalitaDalTipoDiRicerca) {
    struct Caso {
        uint8_t tipoRic;
        bool ed50;
        const char *nomeLoc;
        const char *modalita;
        bool radioED50, wgs84Modificabile, ed50Modificabile;
        int localitaUtente;
    };
    // "Utente" is set after the fields: that change of the panel locks them.
    const Caso casi[] = {{GIS_TIPORIC_COORDINATE, true, "", "per Coordinate", true, false, true, 0},
                         {GIS_TIPORIC_COORDINATE, false, "", "per Coordinate", false, true, false, 0},
                         {GIS_TIPORIC_UTENTE, false, "Cantiere", "Utente", false, false, false, -1},
                         {7, false, "", "per Coordinate", false, true, false, 0}};
    for (const Caso &caso : casi) {
        auto f = ApreForm(CARTELLA_DIALOGO, scelte);
        mappa::ColonnaSito &col = f->Colonna();
        TGIS_DatiOut dati{};
        dati.LonSito = 12.5f;
        dati.LatSito = 41.9f;
        dati.TipoRic = caso.tipoRic;
        dati.ED50 = caso.ed50;
        testo::ImpostaStringaCorta(dati.nomeLoc_new, caso.nomeLoc);
        // PreparaDialogo gets a default first argument; only the record drives the mode, datum and
        // field locks checked below.
        f->PreparaDialogo({}, dati);
        // Label used in failure output: the search type, plus " ED50" when that datum is set.
        const std::string nome = std::to_string(caso.tipoRic) + (caso.ed50 ? " ED50" : "");
        EXPECT_EQ(col.Radiogroup1->currentText(), QString::fromUtf8(caso.modalita)) << nome;
        EXPECT_EQ(col.NxRadioItem2->isChecked(), caso.radioED50) << nome;
        EXPECT_EQ(!col.NxTextItem5->isReadOnly(), caso.ed50Modificabile) << nome;
        EXPECT_EQ(!col.Edit1->isReadOnly(), caso.wgs84Modificabile) << nome;
        EXPECT_EQ(col.cmb_ComUt->currentIndex(), caso.localitaUtente) << nome;
        // The region list is disabled whatever the search type.
        EXPECT_EQ(col.cmb_Reg->isEnabled(), false) << nome;
    }
}

// Saving goes through ToolButton10 with scelte->file answering the file choice. The saved report
// must hold 10 line feeds, end lines with CRLF and write the degree sign as the single byte 0xB0.
// Hiding the panel with ToolButton6 lasts only until the next municipality pick, which shows it
// again.
TEST_F(FormSito, RisultatiSalvatiNascostiERiapparsi) {
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    const auto file = std::filesystem::temp_directory_path() / "zentavo-rapporto-prova.txt";
    scelte->file = mappa::SceltaFile{QString::fromStdString(file.string()), 0};
    form->Risultati().ToolButton10->click();
    const auto byte = LeggeByte(file);
    // The file is read into memory and removed before any assertion, so a failing check leaves no
    // temporary file behind.
    std::filesystem::remove(file);
    const std::string testo(byte.begin(), byte.end());
    EXPECT_EQ(std::count(testo.begin(), testo.end(), '\n'), 10);
    // The two positions are equal only when the first CRLF in the file is the start of the blank
    // line before "Punti della maglia:".
    EXPECT_EQ(testo.find("\r\n\r\nPunti della maglia:\t"), testo.find("\r\n"));
    EXPECT_NE(testo.find("Longitudine = 12.4846\xB0"), std::string::npos) << "degree sign as one byte";

    form->Risultati().ToolButton6->click();
    EXPECT_FALSE(form->Risultati().isVisible());
    Sceglie(c.cmb_Com, QStringLiteral("Castello"));
    EXPECT_TRUE(form->Risultati().isVisible());
}

}  // namespace
}  // namespace zentavo::prova
