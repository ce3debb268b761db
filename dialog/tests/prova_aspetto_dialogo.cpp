// The dialog as a person first sees it, at its own default size: the whole
// report in sight with its columns lined up, icons that tell the tools apart,
// the use classes with their coefficient and VR, and a word for every file
// a save writes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"

namespace zentavo::prova {
namespace {

namespace fs = std::filesystem;

// The form at the size it gives itself, before a window manager maximises it.
class AspettoDialogo : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MotoreGIS.CartellaDll = CARTELLA_DIALOGO;
        form = std::make_unique<mappa::TFMapMain>(scelte);
        const QSize predefinita = form->size();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->setWindowState(Qt::WindowNoState);
        form->resize(predefinita);
        QTest::qWait(50);
        ASSERT_EQ(form->size(), predefinita);
    }

    std::shared_ptr<ScelteProva> scelte = std::make_shared<ScelteProva>();
    std::unique_ptr<mappa::TFMapMain> form;
};

// Where each TAB-separated field of a line starts and ends on screen, in
// pixels; empty when the line wrapped.
struct Campo {
    double inizio, fine;
};
std::vector<Campo> Campi(const QTextBlock &blocco) {
    const QTextLayout *layout = blocco.layout();
    if (layout->lineCount() != 1) return {};
    const QTextLine riga = layout->lineAt(0);
    const QString testo = blocco.text();
    std::vector<Campo> campi;
    for (int k = 0; k < testo.size();) {
        int fine = k;
        while (fine < testo.size() && testo[fine] != QLatin1Char('\t')) ++fine;
        campi.push_back({riga.cursorToX(k), riga.cursorToX(fine)});
        k = fine;
        while (k < testo.size() && testo[k] == QLatin1Char('\t')) ++k;
    }
    return campi;
}

QTextBlock BloccoCheIniziaCon(const QTextDocument &documento, const QString &inizio) {
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(inizio)) return b;
    ADD_FAILURE() << "no line starts with " << inizio.toStdString();
    return {};
}

TEST_F(AspettoDialogo, RapportoInteroEColonneAllineate) {
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    QCoreApplication::processEvents();
    QTextEdit &riquadro = *form->Risultati().LR_Dati;
    const QStringList righe = form->RigheRisultati();
    ASSERT_EQ(righe.size(), 10) << "the box's wrapping adds no line to the report";

    // Every line in sight: nothing to scroll to, either way.
    EXPECT_EQ(riquadro.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(riquadro.horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(riquadro.document()->size().height(), riquadro.viewport()->height());

    // Fields: header "STATO LIMITE        TR [anni]", "ag [g]", "  Fo",
    // "Tc* [s]"; rows "    SLO", TR, ag, Fo, Tc*.
    const QTextDocument &documento = *riquadro.document();
    const QTextBlock bloccoIntestazione = BloccoCheIniziaCon(documento, QStringLiteral("STATO LIMITE"));
    const std::vector<Campo> intestazione = Campi(bloccoIntestazione);
    ASSERT_EQ(intestazione.size(), 4u) << "the header is on one line";
    const double inizioTR = bloccoIntestazione.layout()->lineAt(0).cursorToX(
        static_cast<int>(bloccoIntestazione.text().indexOf(QStringLiteral("TR [anni]"))));
    for (const char *stato : {"    SLO", "    SLD", "    SLV", "    SLC"}) {
        const std::vector<Campo> valori = Campi(BloccoCheIniziaCon(documento, QString::fromLatin1(stato)));
        ASSERT_EQ(valori.size(), 5u) << stato << " is on one line";
        EXPECT_DOUBLE_EQ(valori[2].inizio, intestazione[1].inizio) << stato << ": ag under its header";
        EXPECT_DOUBLE_EQ(valori[3].inizio, intestazione[2].inizio) << stato << ": Fo under its header";
        EXPECT_DOUBLE_EQ(valori[4].inizio, intestazione[3].inizio) << stato << ": Tc* under its header";
        // TR's figures end under "TR [anni]", which blanks place, not a TAB.
        EXPECT_GT(valori[1].fine, inizioTR) << stato;
        EXPECT_LE(valori[1].fine, intestazione[0].fine) << stato;
    }

    // The saved file has the report's own lines, not the wrapped ones.
    CartellaTemporanea cartella;
    const fs::path file = cartella.percorso() / "rapporto.txt";
    scelte->file = mappa::SceltaFile{QString::fromStdString(file.string()), 0};
    form->Risultati().ToolButton10->click();
    const std::string salvato = LeggeFile(file);
    EXPECT_EQ(QByteArray::fromStdString(salvato).count("\r\n"), 10);
    EXPECT_EQ(salvato.substr(0, 20), righe.front().left(20).toStdString());

    if (const char *cattura = std::getenv("ZENTAVO_CATTURA_ASPETTO")) form->grab().save(QString::fromLocal8Bit(cattura));
}

// The image of an icon as a tool bar draws it.
QImage Immagine(const QIcon &icona) { return icona.pixmap(24, 24).toImage(); }

TEST_F(AspettoDialogo, IconeDistinteConSuggerimentoENomeAccessibile) {
    struct Pulsante {
        QString nome;
        QWidget *widget;
        QIcon icona;
    };
    std::vector<Pulsante> pulsanti;
    QToolBar &barra = *form->Azioni().ToolBar1;
    for (QAction *azione : barra.actions()) {
        if (azione->isSeparator() || azione->objectName().isEmpty()) continue;
        pulsanti.push_back({azione->objectName(), barra.widgetForAction(azione), azione->icon()});
    }
    ASSERT_EQ(pulsanti.size(), 15u);
    for (QToolButton *p : {form->Risultati().ToolButton6, form->Risultati().ToolButton10, form->Risultati().ToolButton11})
        pulsanti.push_back({p->objectName(), p, p->icon()});

    for (size_t i = 0; i < pulsanti.size(); ++i) {
        const Pulsante &p = pulsanti[i];
        ASSERT_NE(p.widget, nullptr) << p.nome.toStdString();
        EXPECT_FALSE(p.icona.isNull()) << p.nome.toStdString();
        EXPECT_FALSE(p.widget->toolTip().isEmpty()) << p.nome.toStdString();
        EXPECT_FALSE(p.widget->accessibleName().isEmpty()) << p.nome.toStdString();
        if (auto *bottone = qobject_cast<QToolButton *>(p.widget)) {
            EXPECT_NE(bottone->toolButtonStyle(), Qt::ToolButtonTextOnly) << p.nome.toStdString();
        }
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(Immagine(p.icona), Immagine(pulsanti[j].icona))
                << p.nome.toStdString() << " looks like " << pulsanti[j].nome.toStdString();
    }
    // A menu command shows the icon of the button that does the same.
    EXPECT_EQ(Immagine(form->Azioni().Action10->icon()), Immagine(form->Risultati().ToolButton10->icon()));
    EXPECT_EQ(Immagine(form->Azioni().Action12->icon()), Immagine(form->Azioni().TB_SalvaCartina->icon()));
}

TEST_F(AspettoDialogo, ClasseDUsoConCoefficienteEPeriodoDiRiferimento) {
    mappa::ColonnaSito &c = form->Colonna();
    // The items keep their numerals, which the record and the callers read.
    ASSERT_EQ(c.ComboBox1->count(), 4);
    EXPECT_EQ(c.ComboBox1->currentText(), QStringLiteral("II"));
    // The drop-down shows class, CU and description.
    QAbstractItemView &vista = *c.ComboBox1->view();
    const QStringList attese = {QStringLiteral("I · CU 0.7 · "), QStringLiteral("II · CU 1.0 · "),
                                QStringLiteral("III · CU 1.5 · "), QStringLiteral("IV · CU 2.0 · ")};
    for (int k = 0; k < 4; ++k) {
        const QModelIndex indice = vista.model()->index(k, 0);
        EXPECT_TRUE(indice.data(Qt::AccessibleTextRole).toString().startsWith(attese[k]));
        EXPECT_FALSE(indice.data(Qt::ToolTipRole).toString().isEmpty());
    }
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("50"));
    EXPECT_TRUE(c.EditVR->isReadOnly());
    Sceglie(c.ComboBox1, QStringLiteral("IV"));
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("100"));
    c.EditEx3->setText(QStringLiteral("75"));
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("150"));
    Sceglie(c.ComboBox1, QStringLiteral("I"));
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("52.5"));
    Sceglie(c.ComboBox2, QStringLiteral("Opere provvisorie"));
    EXPECT_EQ(c.EditVR->text(), QStringLiteral("7 (35 nel calcolo)"));
}

TEST_F(AspettoDialogo, OgniSalvataggioConfermatoNellaBarraDiStato) {
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    CartellaTemporanea cartella;
    struct Caso {
        const char *file;
        std::function<void()> salva;
    };
    const Caso casi[] = {
        {"rapporto.txt", [&] { form->Azioni().Action10->trigger(); }},
        {"cartina.bmp", [&] { form->Azioni().TB_SalvaCartina->trigger(); }},
    };
    for (const Caso &caso : casi) {
        const fs::path file = cartella.percorso() / caso.file;
        scelte->file = mappa::SceltaFile{QString::fromStdString(file.string()), 1};
        form->BarraStato().clearMessage();
        caso.salva();
        ASSERT_TRUE(fs::exists(file)) << caso.file;
        EXPECT_EQ(form->BarraStato().currentMessage(),
                  QStringLiteral("File salvato: ") + QString::fromStdString(file.string()));
    }
    // A save that fails says so in a message, and confirms nothing.
    form->BarraStato().clearMessage();
    scelte->file = mappa::SceltaFile{QString::fromStdString((cartella.percorso() / "manca" / "r.txt").string()), 0};
    form->Azioni().Action10->trigger();
    EXPECT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(form->BarraStato().currentMessage().isEmpty());
}

}  // namespace
}  // namespace zentavo::prova
