// Draws the launcher's splash picture (430 x 250 JPEG) at build time: a
// reference-grid motif, a seismogram trace and the product name. The top band
// stays light and empty, since the form writes the version there in black.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kLarghezza = 430;
constexpr int kAltezza = 250;

void DisegnaGriglia(QPainter &p)
{
    // Points of a regular lattice, denser and darker towards the lower left,
    // like the reference grid over the peninsula.
    for (int riga = 0; riga < 11; ++riga) {
        for (int colonna = 0; colonna < 20; ++colonna) {
            const double x = 12 + colonna * 21.5;
            const double y = 78 + riga * 9.5;
            const double intensita = std::clamp(1.0 - (x / kLarghezza) * 0.7 + (y - 78) / 300.0, 0.15, 1.0);
            p.setBrush(QColor::fromRgbF(0.85, 0.35 + 0.4 * (1 - intensita), 0.1, 0.25 + 0.5 * intensita));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y), 2.2, 2.2);
        }
    }
}

void DisegnaSismogramma(QPainter &p)
{
    QPainterPath traccia(QPointF(0, 130));
    for (int x = 0; x <= kLarghezza; ++x) {
        const double t = (x - 150) / 40.0;
        const double inviluppo = x < 150 ? 0.04 : std::exp(-t * 0.35) * (1 + t) * 0.9;
        const double y = 130 - 40 * inviluppo * std::sin(x * 0.55) * std::cos(x * 0.13);
        traccia.lineTo(x, y);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 40, 90), 1.6));
    p.drawPath(traccia);
}

void DisegnaTesti(QPainter &p)
{
    QFont titolo(QStringLiteral("DejaVu Sans"));
    titolo.setPixelSize(40);
    titolo.setBold(true);
    p.setFont(titolo);
    p.setPen(QColor(20, 40, 90));
    p.drawText(QPointF(18, 218), QStringLiteral("Zentavo"));

    QFont sottotitolo(QStringLiteral("DejaVu Sans"));
    sottotitolo.setPixelSize(13);
    p.setFont(sottotitolo);
    p.drawText(QPointF(20, 238), QStringLiteral("Azione sismica di progetto - NTC 2008"));
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_splash <file.jpg>\n");
        return 2;
    }
    QGuiApplication applicazione(argc, argv);
    QImage immagine(kLarghezza, kAltezza, QImage::Format_RGB32);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sfondo(0, 0, 0, kAltezza);
    sfondo.setColorAt(0, QColor(250, 248, 240));
    sfondo.setColorAt(1, QColor(214, 226, 240));
    p.fillRect(immagine.rect(), sfondo);
    DisegnaGriglia(p);
    DisegnaSismogramma(p);
    DisegnaTesti(p);
    p.setPen(QPen(QColor(20, 40, 90), 2));
    p.drawRect(immagine.rect().adjusted(1, 1, -2, -2));
    p.end();
    return immagine.save(QString::fromLocal8Bit(argv[1]), "JPG", 92) ? 0 : 1;
}
