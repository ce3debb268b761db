#include "form/pannello_risultati.hpp"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "form/rapporto_risultati.hpp"
#include "form/vista_spettri.hpp"

namespace zentavo::mappa {

namespace {

QToolButton *Pulsante(const char *nome, const QString &suggerimento, const QString &simbolo, QWidget *genitore) {
    auto *pulsante = new QToolButton(genitore);
    pulsante->setObjectName(QString::fromLatin1(nome));
    pulsante->setToolTip(suggerimento);
    pulsante->setAccessibleName(suggerimento);
    pulsante->setText(simbolo);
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
    // One report line is one line on screen, so a saved report has the lines
    // the person read, whatever the width of the window.
    LR_Dati->setLineWrapMode(QTextEdit::NoWrap);
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::TypeWriter);  // a fixed pitch also where that font is missing
    carattere.setPixelSize(11);
    carattere.setBold(true);
    LR_Dati->setFont(carattere);
    LR_Dati->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LR_Dati->setTabStopDistance(kTabulazioneRisultati);
    LR_Dati->setStyleSheet(QStringLiteral(
        "QTextEdit { background-color: rgb(49, 106, 197); color: white; }"));
    Schede = new QTabWidget(this);
    Schede->setObjectName(QStringLiteral("Schede"));
    Schede->setAccessibleName(QStringLiteral("Viste dei risultati"));
    Schede->setDocumentMode(true);
    Schede->addTab(LR_Dati, QStringLiteral("Rapporto"));
    Spettri = new VistaSpettri(this);
    Schede->addTab(Spettri, QStringLiteral("Spettri"));
    // The chart needs more height than the report's lines to be read.
    connect(Schede, &QTabWidget::currentChanged, this,
            [this](int scheda) { setFixedHeight(Schede->widget(scheda) == Spettri ? 300 : 168); });
    riga->addWidget(Schede, 1);
    auto *barra = new QVBoxLayout;
    ToolButton6 = Pulsante("ToolButton6", QStringLiteral("Nascondi risultati"), QStringLiteral("×"), this);
    ToolButton10 = Pulsante("ToolButton10", QStringLiteral("Salva risultati"), QStringLiteral("S"), this);
    ToolButton11 = Pulsante("ToolButton11", QStringLiteral("Stampa risultati"), QStringLiteral("P"), this);
    barra->addWidget(ToolButton6);
    barra->addWidget(ToolButton10);
    barra->addWidget(ToolButton11);
    barra->addStretch(1);
    riga->addLayout(barra);
}

}  // namespace zentavo::mappa
