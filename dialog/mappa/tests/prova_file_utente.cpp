// An installed dialog reads its data from a system share/zentavo/ folder it
// may not write to: the files it writes for itself go to the user's folder
// and are read back from there.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "form/localita_utente.hpp"
#include "form/opzioni_visualizzazione.hpp"
#include "fixture_mappa.hpp"
#include "form/pannello_geografico.hpp"
#include "form/scelte_utente.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/file_opzioni.hpp"
#include "zentavo/archivio/localita_utente.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/punti_sismici/punti_sismici.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// Collects messages instead of showing them, so a failed save's text can be printed by the
// assertion.
struct ScelteMute : ScelteUtente {
    QStringList messaggi;
    void Messaggio(QWidget *, const QString &testo) override { messaggi << testo; }
};

class FileUtenteInstallato : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous value is kept, and the variable is pointed into the temporary root, which
        // makes the user's folder the path held in utente.
        if (const char *prima = std::getenv("XDG_DATA_HOME")) xdgPrima_ = prima;
        setenv("XDG_DATA_HOME", (radice.percorso() / "xdg").c_str(), 1);
        fs::create_directories(dati);
        CreaInstallazione(dati, false);
        // The engine takes its data folder with a trailing slash.
        engine::MotoreGIS.CartellaDll = dati.string() + "/";
    }
    // Restores the variable, or removes it if it was unset, so that later tests see the original
    // environment.
    void TearDown() override {
        if (xdgPrima_) setenv("XDG_DATA_HOME", xdgPrima_->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    // Opens a form that reports through the silent ScelteMute and waits until it is on screen.
    std::unique_ptr<TFMapMain> Apri() {
        auto form = std::make_unique<TFMapMain>(scelte);
        form->resize(1000, 800);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The root is declared before dati and utente because members are initialised in declaration
    // order, and both paths are built from it.
    CartellaTemporanea radice{"installata"};
    const fs::path dati = radice.percorso() / "usr/share/zentavo";
    const fs::path utente = radice.percorso() / "xdg/zentavo";
    std::shared_ptr<ScelteMute> scelte = std::make_shared<ScelteMute>();

private:
    // Stays empty when XDG_DATA_HOME was not set before the test.
    std::optional<std::string> xdgPrima_;
};

TEST_F(FileUtenteInstallato, OpzioniLocalitaEPuntiSismiciVannoNellaCartellaDellUtente) {
    {
        // The form is destroyed at the end of this block, before the files are checked and a new
        // form is opened.
        auto form = Apri();
        form->Geografico().NxComboBoxItem1->setCurrentIndex(8);  // "2475 anni"
        // If the save fails, the collected messages explain why.
        ASSERT_TRUE(form->Opzioni().ToolButton18Click()) << scelte->messaggi.join("\n").toStdString();
        archivio::TCoordLocUt nuova{};
        form->Localita().AggiornaLocalitaUtente(0, nuova);
        form->findChild<QAction *>(QStringLiteral("ToolButton19"))->trigger();
    }
    for (const char *nome : {kNomeFileOpzioni, archivio::kNomeFileLocalitaUtente, punti_sismici::kNomePuntiSismici}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(fs::is_regular_file(utente / nome));
        EXPECT_FALSE(fs::exists(dati / nome)) << "the system's data folder is left as installed";
    }
    // Read back from the user's folder at the next opening.
    auto form = Apri();
    EXPECT_EQ(form->Geografico().NxComboBoxItem1->currentText(), QStringLiteral("2475 anni"));
}

TEST_F(FileUtenteInstallato, LeOpzioniDelPacchettoValgonoFinchéLUtenteNonNeSalvaDiProprie) {
    {
        auto form = Apri();
        form->Geografico().NxComboBoxItem1->setCurrentIndex(8);
        ASSERT_TRUE(form->Opzioni().ToolButton18Click());
    }
    // A packager's defaults beside the data are read when the user has none.
    fs::rename(utente / kNomeFileOpzioni, dati / kNomeFileOpzioni);
    auto form = Apri();
    EXPECT_EQ(form->Geografico().NxComboBoxItem1->currentText(), QStringLiteral("2475 anni"));
}

}  // namespace
}  // namespace zentavo::mappa::prova
