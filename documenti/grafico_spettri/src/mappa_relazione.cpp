// The frame is sized to the picture's own proportions (the caller drew it for
// its extent), at most the page's width and kAltezzaMassima high. Ticks fall
// on round values of the extent; the scale bar is 1, 2 or 5 times a power of
// ten metres, about a quarter of the frame.
#include "mappa_relazione.hpp"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentavo::grafico_spettri {
namespace {

constexpr double kAltezzaMassima = 95;  // mm
constexpr double kMetriPerGrado = 111319.49;  // along a meridian, on the mean sphere

double PassoTacche(double ampiezza)
{
    const double grezzo = ampiezza / 4;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * potenza >= grezzo) return m * potenza;
    return 10 * potenza;
}

// Gives enough decimals to show the step: 0.05 → 1.30 → 2. The 1e-9 keeps 0.1 at 1 decimal when
// log10 returns a hair above −1. The result is clamped to 0–6.
int Decimali(double passo) { return std::clamp(static_cast<int>(std::ceil(-std::log10(passo) - 1e-9)), 0, 6); }

}  // namespace

void DisegnaMappaSito(Impaginatore &g, const MappaSito &m)
{
    const double ampiezzaLon = m.lonMax - m.lonMin, ampiezzaLat = m.latMax - m.latMin;
    // A zero, negative or NaN extent returns before any space is reserved, so nothing is drawn.
    if (!(ampiezzaLon > 0 && ampiezzaLat > 0)) return;
    const double bordo = 9;  // mm for the tick labels on the left and below
    const double proporzione = static_cast<double>(m.immagine.height()) / m.immagine.width();
    // The frame takes the usable width less the label border. Example: 169 mm wide for a square
    // picture would be 169 mm high, so it becomes 95 × 95 mm.
    double larghezza = kLarghezzaUtile - bordo;
    double altezza = larghezza * proporzione;
    if (altezza > kAltezzaMassima) {
        altezza = kAltezzaMassima;
        larghezza = altezza / proporzione;
    }
    // The reserved block includes `bordo` below the frame for the longitude labels.
    const QRectF blocco = g.Blocco(altezza + bordo);
    QPainter &p = g.Painter();
    // The frame is shifted right by `bordo` to leave room for the latitude labels.
    const QRectF cornice(blocco.left() + g.Mm(bordo), blocco.top(), g.Mm(larghezza), g.Mm(altezza));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(cornice, m.immagine);
    p.setPen(QPen(Qt::black, g.Mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cornice);

    // Coordinates on the frame.
    g.Carattere(6.5);
    p.setPen(Qt::black);
    const double passoLon = PassoTacche(ampiezzaLon), passoLat = PassoTacche(ampiezzaLat);
    const double tacca = g.Mm(1.2);
    // The first tick is at the smallest multiple of the step at or above lonMin. Example: 12.43
    // with step 0.05 → ceil(248.6) = 249 → 12.45.
    for (double lon = std::ceil(m.lonMin / passoLon) * passoLon; lon <= m.lonMax; lon += passoLon) {
        const double x = cornice.left() + (lon - m.lonMin) / ampiezzaLon * cornice.width();
        p.drawLine(QPointF(x, cornice.bottom()), QPointF(x, cornice.bottom() + tacca));
        p.drawText(QRectF(x - g.Mm(12), cornice.bottom() + tacca, g.Mm(24), g.Mm(4)), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("%1°").arg(lon, 0, 'f', Decimali(passoLon)));
    }
    for (double lat = std::ceil(m.latMin / passoLat) * passoLat; lat <= m.latMax; lat += passoLat) {
        // Latitude grows upward while device y grows downward, hence the subtraction from the
        // bottom edge.
        const double y = cornice.bottom() - (lat - m.latMin) / ampiezzaLat * cornice.height();
        p.drawLine(QPointF(cornice.left() - tacca, y), QPointF(cornice.left(), y));
        p.save();
        // After rotating by −90°, the label's rectangle ends at the new origin, so the text reads
        // bottom to top and is centred on its tick.
        p.translate(cornice.left() - tacca - g.Mm(0.5), y);
        p.rotate(-90);
        p.drawText(QRectF(-g.Mm(12), -g.Mm(4), g.Mm(24), g.Mm(4)), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("%1°").arg(lat, 0, 'f', Decimali(passoLat)));
        p.restore();
    }

    // Scale bar, bottom left inside the frame.
    const double latMedia = (m.latMin + m.latMax) / 2 * std::numbers::pi / 180;
    // Divides the extent's east–west metres (degrees × metres per degree × cos of the mean
    // latitude) by the frame width. Example: 0.2° at 45° → 0.2 × 111319.49 × 0.7071 ≈ 15743 m over
    // 169 mm ≈ 93 m per mm.
    const double metriPerMm = ampiezzaLon * kMetriPerGrado * std::cos(latMedia) / larghezza;
    const double grezzo = metriPerMm * larghezza / 4;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    // Takes the largest of 1, 2 or 5 times the power of ten that does not exceed a quarter of the
    // frame. Example: 15743 / 4 ≈ 3936 → power 1000 → 2000 m, since 5000 is too long.
    double metri = potenza;
    for (double k : {1.0, 2.0, 5.0})
        if (k * potenza <= grezzo) metri = k * potenza;
    const double lunghezza = g.Mm(metri / metriPerMm);
    const QPointF origine(cornice.left() + g.Mm(4), cornice.bottom() - g.Mm(5));
    // A mostly opaque white patch behind the bar and its label keeps them legible over the
    // picture.
    p.fillRect(QRectF(origine.x() - g.Mm(1.5), origine.y() - g.Mm(4.5), lunghezza + g.Mm(3), g.Mm(6.5)),
               QColor(255, 255, 255, 220));
    // The left half is filled and the whole bar is outlined, giving two segments.
    p.fillRect(QRectF(origine.x(), origine.y(), lunghezza / 2, g.Mm(1)), Qt::black);
    p.setPen(QPen(Qt::black, g.Mm(0.2)));
    p.drawRect(QRectF(origine.x(), origine.y(), lunghezza, g.Mm(1)));
    // From 1000 m upward the value is shown in km with three significant digits, so 2000 → "2 km".
    // Below that, whole metres are shown.
    const QString scala = metri >= 1000 ? QStringLiteral("%1 km").arg(metri / 1000, 0, 'g', 3)
                                        : QStringLiteral("%1 m").arg(metri, 0, 'f', 0);
    p.drawText(QRectF(origine.x(), origine.y() - g.Mm(4), lunghezza, g.Mm(3.5)), Qt::AlignHCenter | Qt::AlignBottom, scala);

    // North arrow, top right inside the frame.
    const QPointF punta(cornice.right() - g.Mm(7), cornice.top() + g.Mm(3));
    QPainterPath freccia;
    // The arrow's tip is at the top, its barbs 7 mm below and the notch between them at 5.5 mm.
    freccia.moveTo(punta);
    freccia.lineTo(punta + QPointF(g.Mm(2.2), g.Mm(7)));
    freccia.lineTo(punta + QPointF(0, g.Mm(5.5)));
    freccia.lineTo(punta + QPointF(-g.Mm(2.2), g.Mm(7)));
    freccia.closeSubpath();
    p.setPen(QPen(Qt::black, g.Mm(0.2)));
    p.setBrush(Qt::black);
    p.drawPath(freccia);
    g.Carattere(8, true);
    p.drawText(QRectF(punta.x() - g.Mm(3), punta.y() + g.Mm(7), g.Mm(6), g.Mm(4)), Qt::AlignCenter, QStringLiteral("N"));
    // Undoes the save at the top, including the pens, brush, render hint and the fonts set through
    // Carattere.
    p.restore();
}

}  // namespace zentavo::grafico_spettri
