// The user's saved locations in the dialog: the panel "SITO UTENTE", add,
// modify, delete, choosing one as the site, and what a damaged file or a
// refused entry does.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <fstream>

#include "form/pannello_risultati.hpp"
#include "form/localita_utente.hpp"
#include "form/colonna_sito.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"

namespace zentavo::prova {
namespace {

namespace fs = std::filesystem;

class LocalitaUtenteDialogo : public ::testing::Test {
protected:
    CartellaPropria cartella{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form;
    fs::path File() const { return fs::path(cartella.Percorso()) / "CoorLocUtente.dat"; }

    mappa::ColonnaSito &Apri() {
        form = ApreForm(cartella.Percorso(), scelte);
        Sceglie(form->Colonna().Radiogroup1, QStringLiteral("Utente"));
        return form->Colonna();
    }
    void Aggiungi(const char *nome, const char *lon, const char *lat) {
        mappa::ColonnaSito &c = form->Colonna();
        c.edComUt->setText(QString::fromUtf8(nome));
        c.EdLongUt->setText(QString::fromLatin1(lon));
        c.EdLatUt->setText(QString::fromLatin1(lat));
        c.ToolButton13->click();
    }
    QStringList Voci() const {
        QStringList voci;
        for (int i = 0; i < form->Colonna().cmb_ComUt->count(); ++i) voci << form->Colonna().cmb_ComUt->itemText(i);
        return voci;
    }
};

TEST_F(LocalitaUtenteDialogo, AggiuntaScegliEResistaAllaRiapertura) {
    mappa::ColonnaSito &c = Apri();
    EXPECT_TRUE(c.ToolButton7->isEnabled());
    EXPECT_TRUE(c.ToolButton7->isChecked());
    EXPECT_TRUE(c.Panel8->isVisible());
    Aggiungi("Cantiere via Roma", "12.5", "41.9");
    EXPECT_EQ(fs::file_size(File()), 800u);
    EXPECT_EQ(Voci(), (QStringList{"- Scegliere la località -", "Cantiere via Roma"}));
    EXPECT_EQ(c.cmb_ComUt->currentIndex(), 1);
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.5000"));
    EXPECT_TRUE(c.edComUt->text().isEmpty());

    // Reopened, the location is there; choosing it makes it the site.
    form.reset();
    mappa::ColonnaSito &r = Apri();
    EXPECT_TRUE(r.Panel8->isVisible()) << "\"Utente\" presses \"Gestione Località Utente\"";
    Sceglie(r.cmb_ComUt, QStringLiteral("Cantiere via Roma"));
    EXPECT_EQ(r.Edit1->text(), QStringLiteral("12.5000"));
    EXPECT_EQ(r.Edit2->text(), QStringLiteral("41.9000"));
    EXPECT_EQ(form->Sito().nomeComune, QStringLiteral("Roma"));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Roma - ")));

    // The placeholder changes nothing.
    r.Edit1->setText(QStringLiteral("13.0000"));
    Sceglie(r.cmb_ComUt, QStringLiteral("- Scegliere la località -"));
    EXPECT_EQ(r.Edit1->text(), QStringLiteral("13.0000"));
    EXPECT_TRUE(scelte->messaggi.isEmpty());
}

TEST_F(LocalitaUtenteDialogo, ModificaTieneIlPostoEliminaArrotonda) {
    mappa::ColonnaSito &c = Apri();
    Aggiungi("A", "12.1", "41.1");
    Aggiungi("B", "12.2", "41.2");
    Aggiungi("C", "12.123456", "41.654321");

    Sceglie(c.cmb_ComUt, QStringLiteral("B"));
    c.ToolButton16->click();  // down: the location into the fields
    EXPECT_EQ(c.edComUt->text(), QStringLiteral("B"));
    EXPECT_EQ(c.EdLongUt->text(), QStringLiteral("12.2000"));
    c.edComUt->setText(QStringLiteral("B bis"));
    c.ToolButton16->click();  // up: saved in its place
    EXPECT_EQ(Voci(), (QStringList{"- Scegliere la località -", "A", "B bis", "C"}));

    Sceglie(c.cmb_ComUt, QStringLiteral("B bis"));
    c.ToolButton17->click();
    EXPECT_EQ(Voci(), (QStringList{"- Scegliere la località -", "A", "C"}));
    EXPECT_EQ(c.cmb_ComUt->currentText(), QStringLiteral("A")) << "the first location becomes the site";
    EXPECT_EQ(c.Edit1->text(), QStringLiteral("12.1000"));
    EXPECT_FLOAT_EQ(form->Localita().Tabella().Lon[1], 12.1235f) << "the moved entry is stored with four decimals";
    EXPECT_TRUE(scelte->messaggi.isEmpty());
}

TEST_F(LocalitaUtenteDialogo, VociRifiutateEFileDanneggiato) {
    mappa::ColonnaSito &c = Apri();
    Aggiungi("A", "12.1", "41.1");
    const auto prima = LeggeByte(File());
    struct Caso {
        const char *nome, *lon, *lat;
    };
    for (const Caso caso : {Caso{"B", "12.5.3", "41.9"}, Caso{"", "12.5", "41.9"}, Caso{"B", "12.5", "95"}}) {
        Aggiungi(caso.nome, caso.lon, caso.lat);
        EXPECT_EQ(Voci().size(), 2) << caso.nome << " " << caso.lon << " " << caso.lat;
    }
    Sceglie(c.cmb_ComUt, QStringLiteral("- Scegliere la località -"));
    c.ToolButton17->click();  // nothing selected
    EXPECT_EQ(scelte->messaggi.size(), 4);
    EXPECT_EQ(LeggeByte(File()), prima);

    // A file that lies about its counts: the dialog opens all the same, with
    // an empty list and a message; the file is left for the next save.
    std::vector<uint8_t> rotto = prima;
    rotto[260] = 0xFF;  // K, the number of name blocks
    { std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char *>(rotto.data()), rotto.size()); }
    form.reset();
    scelte->messaggi.clear();
    Apri();
    EXPECT_EQ(Voci(), QStringList{"- Scegliere la località -"});
    ASSERT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(scelte->messaggi.front().contains(QStringLiteral("CoorLocUtente.dat.danneggiato")));
    // The damaged file is kept aside; the next save starts a new one.
    const fs::path aParte = fs::path(cartella.Percorso()) / "CoorLocUtente.dat.danneggiato";
    EXPECT_EQ(LeggeByte(aParte), rotto);
    Aggiungi("Nuovo", "12.5", "41.9");
    EXPECT_EQ(fs::file_size(File()), 800u);
    EXPECT_EQ(LeggeByte(aParte), rotto);
}

TEST_F(LocalitaUtenteDialogo, ModificaRifiutataRestaInCorsoEUltimaEliminata) {
    mappa::ColonnaSito &c = Apri();
    Aggiungi("A", "12.1", "41.1");
    Sceglie(c.cmb_ComUt, QStringLiteral("A"));
    c.ToolButton16->click();
    c.EdLongUt->setText(QStringLiteral("12W"));
    c.ToolButton16->click();
    EXPECT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(c.ToolButton16->isChecked()) << "still modifying, the fields as typed";
    EXPECT_EQ(c.EdLongUt->text(), QStringLiteral("12W"));
    c.EdLongUt->setText(QStringLiteral("12,7"));  // a decimal comma, as the site panel takes it
    c.ToolButton16->click();
    EXPECT_FALSE(c.ToolButton16->isChecked());
    EXPECT_FLOAT_EQ(form->Localita().Tabella().Lon[0], 12.7f);

    // Deleting the only location leaves the placeholder alone.
    Sceglie(c.cmb_ComUt, QStringLiteral("A"));
    c.ToolButton17->click();
    EXPECT_EQ(Voci(), QStringList{"- Scegliere la località -"});
    EXPECT_EQ(form->Localita().Tabella().NumLoc, 0);
}

}  // namespace
}  // namespace zentavo::prova
