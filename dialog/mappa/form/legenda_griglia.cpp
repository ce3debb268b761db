/*
 * Builds the grid legend as one horizontal row: a title label, then kNumConfini fixed-size cells
 * in 7-point type. A final stretch keeps the cells to the left. The cells exist from construction,
 * so Imposta only rewrites their captions and colours and needs no null checks.
 */
#include "form/legenda_griglia.hpp"

#include <QHBoxLayout>
#include <QLabel>

namespace zentavo::mappa {

LegendaGriglia::LegendaGriglia(QWidget *genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("Panel9"));
    setFixedHeight(22);
    auto *riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 1, 0, 1);
    riga->setSpacing(0);
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("TitoloLegenda"));
    titolo_->setContentsMargins(4, 0, 8, 0);
    riga->addWidget(titolo_);
    for (auto &cella : celle_) {
        cella = new QLabel(this);
        cella->setFixedSize(69, 20);
        cella->setAlignment(Qt::AlignCenter);
        QFont piccolo = cella->font();
        piccolo.setPointSize(7);
        cella->setFont(piccolo);
        riga->addWidget(cella);
    }
    riga->addStretch(1);
}

void LegendaGriglia::Imposta(const ColoriClassiT &colori, const std::array<QString, kNumConfini> &testi,
                             const QString &titolo) {
    titolo_->setText(titolo);
    titolo_->setAccessibleName(titolo);
    for (int i = 0; i < kNumConfini; ++i) {
        celle_[i]->setText(testi[i]);
        // The caption is always black on the class colour; QColoreDaWin converts the stored
        // colour, and name() gives it in #rrggbb form for the style sheet.
        celle_[i]->setStyleSheet(
            QStringLiteral("background-color: %1; color: black").arg(QColoreDaWin(colori[i]).name()));
    }
}

}  // namespace zentavo::mappa
