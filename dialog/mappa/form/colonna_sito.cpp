#include "form/colonna_sito.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

    auto *avviso = new QLabel(
        QStringLiteral("    L'ELENCO DELLE PROVINCE E DEI COMUNI E' AGGIORNATO AL 01 GENNAIO 2010 COSI' COME "
                       "INDICATO NEGLI ELENCHI ISTAT"),
        this);
    avviso->setObjectName(QStringLiteral("StaticText1"));
    avviso->setWordWrap(true);
    avviso->setAlignment(Qt::AlignCenter);
    avviso->setStyleSheet(QStringLiteral("font-weight: bold; color: navy"));
    colonna->addWidget(avviso);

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
