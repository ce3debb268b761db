#include "form/icone_mappa.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>

#include "controllo/simboli_punto.hpp"

// Q_INIT_RESOURCE names a function at global scope: the icons are compiled
// into this static library, where no static initialiser is sure to be linked.
static void RegistraIcone() { Q_INIT_RESOURCE(icone_mappa); }

namespace zentavo::mappa {

namespace {

constexpr int kLato = 24;

}  // namespace

QIcon IconaMappa(const QString &nome) {
    static const bool registrate = (RegistraIcone(), true);
    (void)registrate;
    QSvgRenderer disegno(QStringLiteral(":/zentavo/icone/%1.svg").arg(nome));
    QIcon icona;
    if (!disegno.isValid()) return icona;
    // Drawn at each size rather than scaled from one picture: thin lines stay
    // crisp in a menu and in a large tool bar alike. The disabled look is
    // Qt's own, made from these.
    for (const int lato : {16, 20, 24, 32, 48}) {
        QPixmap immagine(lato, lato);
        immagine.fill(Qt::transparent);
        QPainter pittore(&immagine);
        disegno.render(&pittore);
        pittore.end();
        icona.addPixmap(immagine);
    }
    return icona;
}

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

QPixmap LogoZentavo() {
    constexpr int kLarghezza = 132;
    constexpr int kAltezza = 30;
    const QColor kInchiostro(20, 40, 90);
    QPixmap immagine(kLarghezza, kAltezza);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sfondo(0, 0, 0, kAltezza);
    sfondo.setColorAt(0, QColor(250, 248, 240));
    sfondo.setColorAt(1, QColor(214, 226, 240));
    pittore.fillRect(immagine.rect(), sfondo);

    // A quiet trace, then a burst that dies away before the name, as on the
    // splash.
    constexpr int kFineTraccia = 50;
    QPainterPath traccia(QPointF(0, kAltezza / 2.0));
    for (int x = 0; x <= kFineTraccia; ++x) {
        const double t = (x - 8) / 6.0;
        const double inviluppo = x < 8 ? 0.05 : std::exp(-t * 0.5) * (1 + t) * 0.45;
        traccia.lineTo(x, kAltezza / 2.0 - 9 * inviluppo * std::sin(x * 1.1) * std::cos(x * 0.26));
    }
    pittore.setPen(QPen(QColor(200, 90, 25), 1));
    pittore.drawPath(traccia);

    QFont carattere = pittore.font();
    carattere.setBold(true);
    carattere.setPixelSize(17);
    pittore.setFont(carattere);
    pittore.setPen(kInchiostro);
    pittore.drawText(QRectF(0, 0, kLarghezza - 6, kAltezza), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("Zentavo"));
    pittore.setPen(QPen(kInchiostro, 1));
    pittore.setBrush(Qt::NoBrush);
    pittore.drawRect(QRectF(0.5, 0.5, kLarghezza - 1, kAltezza - 1));
    return immagine;
}

}  // namespace zentavo::mappa
