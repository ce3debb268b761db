/*
 * Builds the map's status bar from three labels: the coordinates at the left, the names stretching
 * over the rest of the bar, and the damaged-layer notice as a permanent widget at the right. Panel
 * number 0 picks the coordinates label and every other number picks the names label. A temporary
 * message from showMessage hides the two normal labels but leaves the permanent notice in place.
 */
#include "form/barra_stato_mappa.hpp"

#include <QDir>
#include <QLabel>

namespace zentavo::mappa {

BarraStatoMappa::BarraStatoMappa(QWidget *genitore) : QStatusBar(genitore) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    coordinate_ = new QLabel(this);
    // Wide enough for the longest reading in this font, so the coordinates
    // are never clipped.
    coordinate_->setMinimumWidth(
        coordinate_->fontMetrics().horizontalAdvance(QStringLiteral("Longitudine = -180.0000° - Latitudine = -90.0000°")) +
        16);
    nomi_ = new QLabel(this);
    nomi_->setMinimumWidth(50);
    addWidget(coordinate_);
    // Stretch 1 gives the names label all the width the coordinates label leaves free.
    addWidget(nomi_, 1);
    avvisoLayer_ = new QLabel(this);
    avvisoLayer_->setObjectName(QStringLiteral("AvvisoLayer"));
    avvisoLayer_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // Starts hidden and is shown only once ImpostaAvvisoLayer receives a non-empty text.
    avvisoLayer_->hide();
    addPermanentWidget(avvisoLayer_);
}

void BarraStatoMappa::ImpostaAvvisoLayer(const QString &testo) {
    avvisoLayer_->setText(testo);
    // An empty text also hides the label, so it takes no room at the right.
    avvisoLayer_->setVisible(!testo.isEmpty());
}

QString BarraStatoMappa::AvvisoLayer() const { return avvisoLayer_->text(); }

void BarraStatoMappa::MostraFileSalvato(const QString &percorso) {
    // When the 10 000 ms run out, QStatusBar clears the message and shows the coordinates and
    // names labels again.
    constexpr int kDurataMs = 10000;
    showMessage(QStringLiteral("File salvato: ") + QDir::toNativeSeparators(percorso), kDurataMs);
}

// Any number other than 0, such as 2 or -1, writes the names label.
void BarraStatoMappa::ImpostaPannello(int pannello, const QString &testo) {
    (pannello == 0 ? coordinate_ : nomi_)->setText(testo);
}

QString BarraStatoMappa::TestoPannello(int pannello) const { return (pannello == 0 ? coordinate_ : nomi_)->text(); }

}  // namespace zentavo::mappa
