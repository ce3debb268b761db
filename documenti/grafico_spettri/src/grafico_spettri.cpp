// Chart layout: every size (fonts, pens, margins) is a fraction of the
// area's height, so the same drawing reads alike on a 800-pixel PNG, in the
// dialog and on the PDF page. Axis steps are 1, 2, 2.5 or 5 times a power of
// ten, chosen for about six divisions.
#include "zentavo/grafico_spettri/grafico_spettri.hpp"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zentavo::grafico_spettri {
namespace {

// The rounded top of an axis and the step between its ticks.
struct Asse {
    double massimo, passo;
};

Asse AsseArrotondato(double massimo)
{
    if (!(std::isfinite(massimo) && massimo > 0)) massimo = 1;
    const double grezzo = massimo / 6;
    const double potenza = std::pow(10.0, std::floor(std::log10(grezzo)));
    double passo = 10 * potenza;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * potenza >= grezzo) {
            passo = m * potenza;
            break;
        }
    // The 1e-9 keeps a maximum that is already a multiple, such as 1.5 with step 0.25, from being
    // rounded up one more step.
    return {std::ceil(massimo / passo - 1e-9) * passo, passo};
}

// Decimals follow the step: 0.25 gives one decimal from the power plus one for the quarter,
// "0.25"; step 2 gives none, "4".
QString TestoTacca(double v, double passo)
{
    const int decimali = std::clamp(static_cast<int>(std::ceil(-std::log10(passo) - 1e-9)), 0, 4);
    const bool quarti = std::fabs(passo / std::pow(10.0, std::floor(std::log10(passo))) - 2.5) < 1e-9;
    return QString::number(v, 'f', decimali + (quarti ? 1 : 0));
}

QFont Carattere(QPainter &p, double altezza, bool grassetto = false)
{
    // Seven points in device pixels: at 96 dpi this is about 9.3 pixels, the smallest size any
    // chart text gets.
    const double minimo = 7.0 / 72.0 * p.device()->logicalDpiY();
    altezza = std::max(altezza, minimo);
    QFont f = p.font();
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(altezza))));
    f.setBold(grassetto);
    f.setStyleStrategy(QFont::PreferNoShaping);  // no ligatures: the PDF's text reads as typed
    return f;
}

}  // namespace

QColor ColoreStatoLimite(std::size_t indice)
{
    // SLO, SLD, SLV, SLC: from the mildest to the severest state, colours
    // that stay apart for readers with a red–green deficiency and in grey.
    static const QColor kColori[] = {QColor(0x1b, 0x9e, 0x77), QColor(0x31, 0x6a, 0xc4), QColor(0xe6, 0x8a, 0x00),
                                     QColor(0xc0, 0x1c, 0x28)};
    // The index wraps modulo four, so a fifth curve reuses the SLO colour.
    return kColori[indice % std::size(kColori)];
}

// Each label shows TR with no decimals; the horizontal elastic kind keeps the default "Se [g]"
// axis title.
DatiGrafico GraficoSpettriSito(const engine::SpettriSito &spettri, engine::TipoSpettro tipo, const std::vector<double> &periodi,
                               const QString &titolo)
{
    DatiGrafico dati;
    dati.titolo = titolo;
    if (tipo == engine::TipoSpettro::ElasticoVerticale || tipo == engine::TipoSpettro::ProgettoVerticale)
        dati.etichettaY = tipo == engine::TipoSpettro::ElasticoVerticale ? QStringLiteral("Sve [g]") : QStringLiteral("Sd,v [g]");
    else if (tipo == engine::TipoSpettro::ProgettoOrizzontale)
        dati.etichettaY = QStringLiteral("Sd [g]");
    else if (tipo == engine::TipoSpettro::SpostamentoElastico)
        dati.etichettaY = QStringLiteral("SDe [m]");
    for (std::size_t i = 0; i < spettri.size(); ++i) {
        Curva c{QStringLiteral("%1 (TR = %2 anni)").arg(QLatin1String(spettri[i].nome)).arg(spettri[i].TR, 0, 'f', 0),
                ColoreStatoLimite(i), periodi, std::vector<double>(periodi.size())};
        engine::CalcolaSpettro(spettri[i].c, tipo, c.x, c.y);
        dati.curve.push_back(std::move(c));
    }
    return dati;
}

void DisegnaGrafico(QPainter &p, const QRectF &area, const DatiGrafico &dati)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // All sizes below are multiples of `u`; an 800-pixel-high area gives u = 8.
    const double u = area.height() / 100.0;  // one hundredth of the height
    p.fillRect(area, Qt::white);

    // Starting from zero means a chart without curves gets 0, which AsseArrotondato turns into a 1
    // by 1 frame.
    double xMax = 0, yMax = 0;
    for (const Curva &c : dati.curve) {
        for (double x : c.x) xMax = std::max(xMax, x);
        for (double y : c.y) yMax = std::max(yMax, y);
    }
    const Asse ax = AsseArrotondato(xMax);
    // The 4% headroom keeps the highest peak from touching the frame.
    const Asse ay = AsseArrotondato(yMax * 1.04);

    const QFont fTacche = Carattere(p, 3.1 * u);
    const QFont fEtichette = Carattere(p, 3.5 * u, true);
    const QFont fTitolo = Carattere(p, 4.0 * u, true);
    const QFontMetricsF mTacche(fTacche, p.device());
    const QFontMetricsF mEtichette(fEtichette, p.device());

    // A long title (a long municipality name) wraps instead of running off
    // the chart's edges.
    QRectF rettangoloTitolo;
    if (!dati.titolo.isEmpty()) {
        p.setFont(fTitolo);
        // Measured in a box one million units tall so the wrapped height is found; left and right
        // are then reset to the full width so the drawn text centres as measured.
        rettangoloTitolo = p.boundingRect(QRectF(area.left() + 4 * u, area.top() + 2 * u, area.width() - 8 * u, 1e6),
                                          Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, dati.titolo);
        rettangoloTitolo.setLeft(area.left() + 4 * u);
        rettangoloTitolo.setRight(area.right() - 4 * u);
    }

    double larghezzaTacche = 0;
    // The widest y tick label sets the left margin; going to half a step past the top keeps
    // floating-point sums from dropping the last tick.
    for (double v = 0; v <= ay.massimo + ay.passo / 2; v += ay.passo)
        larghezzaTacche = std::max(larghezzaTacche, mTacche.horizontalAdvance(TestoTacca(v, ay.passo)));
    const double sinistra = area.left() + 2 * u + mEtichette.height() + 1.5 * u + larghezzaTacche + 1.5 * u;
    const double alto = area.top() + std::max(4 * u, mTacche.height() / 2 + 2) +
                        (dati.titolo.isEmpty() ? 0 : rettangoloTitolo.height() + 2 * u);
    const double destra = area.right() - 4 * u;
    const double basso = area.bottom() - (2 * u + mEtichette.height() + 1.5 * u + mTacche.height() + 1.5 * u);
    const QRectF piano(QPointF(sinistra, alto), QPointF(destra, basso));
    auto X = [&](double x) { return piano.left() + x / ax.massimo * piano.width(); };
    // Y is flipped because device y grows downward.
    auto Y = [&](double y) { return piano.bottom() - y / ay.massimo * piano.height(); };

    if (!dati.titolo.isEmpty()) {
        p.setFont(fTitolo);
        p.setPen(Qt::black);
        p.drawText(rettangoloTitolo, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, dati.titolo);
    }

    // Grid and tick labels.
    QPen griglia(QColor(0xd8, 0xd8, 0xd8), std::max(1.0, 0.15 * u));
    p.setFont(fTacche);
    for (double v = 0; v <= ax.massimo + ax.passo / 2; v += ax.passo) {
        p.setPen(griglia);
        p.drawLine(QPointF(X(v), piano.top()), QPointF(X(v), piano.bottom()));
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawText(QRectF(X(v) - 10 * u, piano.bottom() + 1.5 * u, 20 * u, mTacche.height()), Qt::AlignHCenter | Qt::AlignTop,
                   TestoTacca(v, ax.passo));
    }
    for (double v = 0; v <= ay.massimo + ay.passo / 2; v += ay.passo) {
        p.setPen(griglia);
        p.drawLine(QPointF(piano.left(), Y(v)), QPointF(piano.right(), Y(v)));
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawText(QRectF(piano.left() - 1.5 * u - larghezzaTacche, Y(v) - mTacche.height() / 2, larghezzaTacche,
                          mTacche.height()),
                   Qt::AlignRight | Qt::AlignVCenter, TestoTacca(v, ay.passo));
    }
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, 0.25 * u)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(piano);

    // Axis titles.
    p.setFont(fEtichette);
    p.setPen(Qt::black);
    p.drawText(QRectF(piano.left(), area.bottom() - 2 * u - mEtichette.height(), piano.width(), mEtichette.height()),
               Qt::AlignCenter, dati.etichettaX);
    p.save();
    p.translate(area.left() + 2 * u + mEtichette.height() / 2, piano.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-piano.height() / 2, -mEtichette.height() / 2, piano.height(), mEtichette.height()),
               Qt::AlignCenter, dati.etichettaY);
    p.restore();

    // Curves, clipped to the plot.
    p.save();
    // The clip reaches one `u` past the frame so a curve lying on an edge is not cut in half.
    p.setClipRect(piano.adjusted(-u, -u, u, u));
    for (const Curva &c : dati.curve) {
        QPainterPath percorso;
        // Uses the shorter of x and y, so unequal vectors never read out of range.
        for (std::size_t i = 0; i < c.x.size() && i < c.y.size(); ++i) {
            const QPointF punto(X(c.x[i]), Y(c.y[i]));
            if (i == 0) percorso.moveTo(punto);
            else percorso.lineTo(punto);
        }
        QPen penna(c.colore, std::max(1.5, 0.55 * u));
        penna.setJoinStyle(Qt::RoundJoin);
        penna.setStyle(c.tratto);
        p.setPen(penna);
        p.drawPath(percorso);
    }
    p.restore();

    // Legend in the top right corner of the plot, where the spectra have
    // already fallen off.
    if (!dati.curve.empty()) {
        double larghezzaTesti = 0;
        for (const Curva &c : dati.curve) larghezzaTesti = std::max(larghezzaTesti, mTacche.horizontalAdvance(c.etichetta));
        const double riga = mTacche.height() * 1.35;
        const double linea = 6 * u;
        // The box sits 2u inside the top right corner, sized to the longest label plus the sample
        // line and margins.
        const QRectF riquadro(piano.right() - 2 * u - (larghezzaTesti + linea + 5 * u), piano.top() + 2 * u,
                              larghezzaTesti + linea + 5 * u, riga * static_cast<double>(dati.curve.size()) + 2 * u);
        p.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), std::max(1.0, 0.15 * u)));
        // Alpha 235 lets curves under the legend show faintly.
        p.setBrush(QColor(255, 255, 255, 235));
        p.drawRect(riquadro);
        p.setFont(fTacche);
        for (std::size_t i = 0; i < dati.curve.size(); ++i) {
            const double y = riquadro.top() + u + riga * (static_cast<double>(i) + 0.5);
            QPen penna(dati.curve[i].colore, std::max(1.5, 0.55 * u));
            penna.setStyle(dati.curve[i].tratto);
            p.setPen(penna);
            p.drawLine(QPointF(riquadro.left() + 1.5 * u, y), QPointF(riquadro.left() + 1.5 * u + linea, y));
            p.setPen(Qt::black);
            p.drawText(QRectF(riquadro.left() + 3 * u + linea, y - riga / 2, larghezzaTesti + u, riga),
                       Qt::AlignLeft | Qt::AlignVCenter, dati.curve[i].etichetta);
        }
    }
    // Undoes the save made on entry, handing the painter back to the caller as it came.
    p.restore();
}

}  // namespace zentavo::grafico_spettri
