#include "form/colonna_sito.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "form/edizione_elenchi.hpp"

namespace zentavo::mappa {

namespace {

QPushButton *PulsanteInattivo(const QString &testo, QWidget *genitore) {
    auto *pulsante = new QPushButton(testo, genitore);
    pulsante->setEnabled(false);
    return pulsante;
}

QLabel *Intestazione(const QString &testo, QWidget *genitore) {
    auto *etichetta = new QLabel(testo, genitore);
    etichetta->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    return etichetta;
}

}  // namespace

ColonnaSito::ColonnaSito(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("ColonnaSito"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(300);
    auto *colonna = new QVBoxLayout(this);

    StaticText1 = new QLabel(AvvisoElenchi(std::nullopt), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setTextFormat(Qt::PlainText);  // the date comes from a file
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    colonna->addWidget(StaticText1);

    auto *strumenti = new QHBoxLayout;
    SB_CalcDist = PulsanteInattivo(QStringLiteral("Calcola Distanza"), this);
    SB_CalcAlt = PulsanteInattivo(QStringLiteral("Calcola Altitudine"), this);
    SB_CalcAlt->hide();
    strumenti->addWidget(SB_CalcDist);
    strumenti->addWidget(SB_CalcAlt);
    colonna->addLayout(strumenti);
    SB_LocUtente = PulsanteInattivo(QStringLiteral("Gestione Località Utente"), this);
    colonna->addWidget(SB_LocUtente);

    colonna->addWidget(Intestazione(QStringLiteral("INDIVIDUAZIONE SITO"), this));
    colonna->addWidget(Intestazione(QStringLiteral("DATI DELL'OPERA"), this));
    colonna->addStretch(1);

    auto *chiusura = new QHBoxLayout;
    SB_Applica = PulsanteInattivo(QStringLiteral("APPLICA"), this);
    SB_Chiudi = PulsanteInattivo(QStringLiteral("CHIUDI"), this);
    SB_Annulla = PulsanteInattivo(QStringLiteral("ANNULLA"), this);
    // Free mode: "CHIUDI" alone, where "ANNULLA" would stand.
    SB_Annulla->hide();
    chiusura->addWidget(SB_Applica);
    chiusura->addStretch(1);
    chiusura->addWidget(SB_Chiudi);
    chiusura->addWidget(SB_Annulla);
    colonna->addLayout(chiusura);
}

}  // namespace zentavo::mappa
