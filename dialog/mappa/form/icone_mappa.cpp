#include "form/icone_mappa.hpp"

#include <QPainter>
#include <QPixmap>

#include "controllo/simboli_punto.hpp"

namespace zentavo::mappa {

namespace {

constexpr int kLato = 24;

}  // namespace

QIcon GlifoStilePunto(int indice) {
    QPixmap immagine(kLato, kLato);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.translate(kLato / 2.0, kLato / 2.0);
    pittore.fillPath(SimboloPunto(indice, 14), QColor(45, 45, 255));
    return QIcon(immagine);
}

QIcon GlifoChiudi() { return IconaSimbolo(QStringLiteral("×"), Qt::darkRed); }

QIcon IconaSimbolo(const QString &simbolo, const QColor &colore) {
    QPixmap immagine(kLato, kLato);
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setPen(QPen(colore, 1.5));
    pittore.setBrush(QColor(255, 255, 255, 200));
    pittore.drawRoundedRect(QRectF(1.5, 1.5, kLato - 3, kLato - 3), 4, 4);
    QFont carattere = pittore.font();
    carattere.setBold(true);
    carattere.setPixelSize(simbolo.size() > 2 ? 8 : 13);
    pittore.setFont(carattere);
    pittore.drawText(QRectF(0, 0, kLato, kLato), Qt::AlignCenter, simbolo);
    return QIcon(immagine);
}

}  // namespace zentavo::mappa
