#include "form/pannello_risultati.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "form/icone_mappa.hpp"
#include "form/rapporto_risultati.hpp"
#include "form/vista_spettri.hpp"

namespace zentavo::mappa {

namespace {

QToolButton *Pulsante(const char *nome, const QString &suggerimento, const char *icona, QWidget *genitore) {
    auto *pulsante = new QToolButton(genitore);
    pulsante->setObjectName(QString::fromLatin1(nome));
    pulsante->setToolTip(suggerimento);
    pulsante->setAccessibleName(suggerimento);
    pulsante->setIcon(IconaMappa(QString::fromLatin1(icona)));
    pulsante->setIconSize(QSize(20, 20));
    return pulsante;
}

}  // namespace

PannelloRisultati::PannelloRisultati(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("Panel3"));
    setFixedHeight(168);
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    LR_Dati = new QTextEdit(this);
    LR_Dati->setObjectName(QStringLiteral("LR_Dati"));
    LR_Dati->setAccessibleName(QStringLiteral("Risultati"));
    LR_Dati->setReadOnly(true);
    // The two long lines of prose (the site's coordinates, the table's
    // title) wrap at the box's width rather than run out of sight; the
    // table's lines fit the default width. Saving and printing take the
    // report's own lines, never the wrapped ones.
    LR_Dati->setLineWrapMode(QTextEdit::WidgetWidth);
    LR_Dati->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::TypeWriter);  // a fixed pitch also where that font is missing
    carattere.setPixelSize(11);
    carattere.setBold(true);
    LR_Dati->setFont(carattere);
    LR_Dati->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LR_Dati->setTabStopDistance(TabulazioneRisultati(LR_Dati->font()));
    LR_Dati->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: rgb(49, 106, 197); color: white; }"));
    Schede = new QTabWidget(this);
    Schede->setObjectName(QStringLiteral("Schede"));
    Schede->setAccessibleName(QStringLiteral("Viste dei risultati"));
    Schede->setDocumentMode(true);
    Schede->addTab(LR_Dati, QStringLiteral("Rapporto"));
    Spettri = new VistaSpettri(this);
    Schede->addTab(Spettri, QStringLiteral("Spettri"));
    connect(Schede, &QTabWidget::currentChanged, this, &PannelloRisultati::AdattaAltezza);
    connect(LR_Dati->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &PannelloRisultati::AdattaAltezza);
    riga->addWidget(Schede, 1);
    auto *barra = new QVBoxLayout;
    ToolButton6 = Pulsante("ToolButton6", QStringLiteral("Nascondi risultati"), "nascondi_risultati", this);
    ToolButton10 = Pulsante("ToolButton10", QStringLiteral("Salva risultati"), "salva_risultati", this);
    ToolButton11 = Pulsante("ToolButton11", QStringLiteral("Stampa risultati"), "stampa_risultati", this);
    barra->addWidget(ToolButton6);
    barra->addWidget(ToolButton10);
    barra->addWidget(ToolButton11);
    barra->addStretch(1);
    riga->addLayout(barra);
    AdattaAltezza();
}

void PannelloRisultati::AdattaAltezza() {
    // The chart needs more height than the report's lines to be read.
    constexpr int kAltezzaSpettri = 300;
    // The fullest report: ten lines for a site in the grid, two more on a
    // small island, and its two long lines wrapped once each at the
    // dialog's default width. Reserved whatever the report in hand, so the
    // map does not jump as the pointer's instant calculation crosses the
    // coast; a narrower box that wraps more grows to show it all.
    constexpr int kRigheRiservate = 14;
    if (Schede->currentWidget() == Spettri) {
        setFixedHeight(kAltezzaSpettri);
        return;
    }
    const QTextDocument &documento = *LR_Dati->document();
    const double riservata =
        kRigheRiservate * QFontMetricsF(LR_Dati->font()).lineSpacing() + 2 * documento.documentMargin();
    const double testo = std::max(documento.size().height(), riservata);
    const int cornice = Schede->tabBar()->sizeHint().height() + 2 * LR_Dati->frameWidth();
    setFixedHeight(static_cast<int>(std::ceil(testo)) + cornice);
}

}  // namespace zentavo::mappa
