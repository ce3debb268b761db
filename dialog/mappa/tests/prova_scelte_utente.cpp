#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "fixture_mappa.hpp"
#include "form/immagine_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

// Runs `risponde` on the file dialog once it is open, from inside its loop.
void QuandoSiApre(const std::function<void(QFileDialog &)> &risponde) {
    QTimer::singleShot(0, [risponde] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo) return QuandoSiApre(risponde);
        risponde(*dialogo);
    });
}

// The "save as" dialog as the user meets it: the proposed name, and a filter
// change that brings the name back and gives a bare name that filter's suffix.
TEST(ScelteUtente, FileDaSalvareConFiltroESuffisso) {
    CartellaTemporanea cartella;
    QString nomeProposto;
    QString nomeDopoIlFiltro;
    QuandoSiApre([&](QFileDialog &dialogo) {
        dialogo.setDirectory(QString::fromStdString(cartella.percorso().string()));
        auto *nome = dialogo.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *filtri = dialogo.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (!nome || !filtri) return dialogo.reject();
        nomeProposto = nome->text();
        nome->setText(QStringLiteral("prima.jpg"));
        // What the combo box sends when the user picks an entry.
        filtri->setCurrentIndex(kCartinaBmp);
        emit filtri->activated(kCartinaBmp);
        emit filtri->textActivated(filtri->currentText());
        nomeDopoIlFiltro = nome->text();
        nome->setText(QStringLiteral("cartina"));
        static_cast<QDialog &>(dialogo).accept();  // QFileDialog's own, protected there
    });
    ScelteUtente scelte;
    const auto scelta = scelte.ScegliFileDaSalvare(nullptr, RichiestaSalvaCartina());
    ASSERT_TRUE(scelta);
    EXPECT_EQ(nomeProposto.toStdString(), "Nuovo");
    EXPECT_EQ(nomeDopoIlFiltro.toStdString(), "Nuovo");
    EXPECT_EQ(scelta->filtro, kCartinaBmp);
    EXPECT_EQ(scelta->percorso.toStdString(), (cartella.percorso() / "cartina.bmp").string());
}

TEST(ScelteUtente, FileDaSalvareAnnullato) {
    QuandoSiApre([](QFileDialog &dialogo) { dialogo.reject(); });
    ScelteUtente scelte;
    EXPECT_FALSE(scelte.ScegliFileDaSalvare(nullptr, RichiestaSalvaCartina()));
}

}  // namespace
}  // namespace zentavo::mappa::prova
