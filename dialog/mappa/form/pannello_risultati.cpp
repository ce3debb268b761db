#include "form/pannello_risultati.hpp"

#include <QHBoxLayout>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "form/rapporto_risultati.hpp"

namespace zentavo::mappa {

namespace {

QToolButton *PulsanteInattivo(const QString &suggerimento, QWidget *genitore) {
    auto *pulsante = new QToolButton(genitore);
    pulsante->setToolTip(suggerimento);
    pulsante->setText(suggerimento.left(1));
    pulsante->setEnabled(false);
    return pulsante;
}

}  // namespace

PannelloRisultati::PannelloRisultati(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("Panel3"));
    setFixedHeight(168);
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    LR_Dati = new QTextEdit(this);
    LR_Dati->setReadOnly(true);
    LR_Dati->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LR_Dati->setTabStopDistance(kTabulazioneRisultati);
    LR_Dati->setStyleSheet(QStringLiteral(
        "background-color: rgb(49, 106, 197); color: white; font-family: 'Courier New'; font-weight: bold; "
        "font-size: 11px"));
    riga->addWidget(LR_Dati, 1);
    auto *barra = new QVBoxLayout;
    ToolButton6 = PulsanteInattivo(QStringLiteral("Nascondi"), this);
    ToolButton10 = PulsanteInattivo(QStringLiteral("Salva risultati"), this);
    ToolButton11 = PulsanteInattivo(QStringLiteral("Stampa risultati"), this);
    barra->addWidget(ToolButton6);
    barra->addWidget(ToolButton10);
    barra->addWidget(ToolButton11);
    barra->addStretch(1);
    riga->addLayout(barra);
}

}  // namespace zentavo::mappa
