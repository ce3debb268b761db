#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <functional>

#include "fixture_mappa.hpp"
#include "form/immagine_mappa.hpp"
#include "form/traduzioni_qt.hpp"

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

// Qt's standard dialogs speak Italian while the map dialog is open, and the
// application's own language is back once it is closed.
TEST(TraduzioniQt, ItalianoFinoAllaChiusuraDelDialogo) {
    const QString annulla = QCoreApplication::translate("QPlatformTheme", "Cancel");
    {
        const TraduzioniQtItaliane italiano;
        ASSERT_TRUE(italiano.Installate()) << "Debian's qt6-translations-l10n is missing";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salva come"));
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), annulla);
}

// A save starts among the person's documents (or at home without them), not
// in the folder the program was started from.
TEST(ScelteUtente, IlFileDaSalvareParteDaiDocumenti) {
    CartellaTemporanea cartella;
    const QString prima = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(cartella.percorso().string()));
    QString partenza;
    QuandoSiApre([&](QFileDialog &dialogo) {
        partenza = dialogo.directory().absolutePath();
        dialogo.reject();
    });
    ScelteUtente().ScegliFileDaSalvare(nullptr, RichiestaSalvaCartina());
    QDir::setCurrent(prima);
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(partenza == QDir(documenti).absolutePath() || partenza == QDir::home().absolutePath()) << partenza.toStdString();
    EXPECT_NE(partenza, QDir(QString::fromStdString(cartella.percorso().string())).absolutePath());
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
