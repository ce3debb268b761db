/*
 * Lays the report out as a flow down A4 pages, with a cursor `y_` in millimetres from the sheet's
 * top. Each block (title, paragraph, name–value list, table or reserved rectangle) measures its
 * own height with the current font. It then asks `Richiede` for that room, draws at `y_` and moves
 * `y_` down. A break draws the closing page's footer and opens a white page with the cursor back
 * at the top margin. Only `Chiude` draws the last footer, so it must be the final call.
 * `Carattere` sets the painter's font, which `AltezzaTesto` measures with, so the font has to be
 * set before measuring.
 */
#include "impaginatore.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace zentavo::grafico_spettri {
namespace {

// The bottom of the flow is 297 − 16 − 8 = 273 mm. The footer's rule sits at 276 mm (see Piede),
// so blocks stop 3 mm above it.
constexpr double kFondo = kA4Altezza - kMargine - 8;  // mm: the footer sits below
const QColor kBlu(0x1f, 0x3a, 0x5f);

}  // namespace

Impaginatore::Impaginatore(QPainter &p, QPagedPaintDevice &dispositivo, double puntiPerMm, QString piede,
                           int totalePagine)
    : p_(p), dispositivo_(dispositivo), k_(puntiPerMm), piede_(std::move(piede)), totale_(totalePagine)
{
    // The first page is painted white here; NuovaPagina paints each later page, so every page has
    // the same opaque background.
    p_.fillRect(Rettangolo(0, 0, kA4Larghezza, kA4Altezza), Qt::white);
}

QRectF Impaginatore::Rettangolo(double x, double y, double w, double h) const
{
    // Every millimetre value is scaled by `k_` (device units per mm). At 300 dpi, k_ ≈ 11.81, so
    // the 16 mm margin becomes about 189 units.
    return QRectF(Mm(x), Mm(y), Mm(w), Mm(h));
}

void Impaginatore::Richiede(double altezza)
{
    // With `y_` at the top margin there is never a break. A block taller than a page then runs
    // past the bottom instead of producing an endless run of empty pages. Example: y_ = 250 and
    // altezza = 30 give 280 > 273, so a new page starts.
    if (y_ + altezza > kFondo && y_ > kMargine) NuovaPagina();
}

void Impaginatore::NuovaPagina()
{
    // The footer belongs to the page being closed, so it is drawn before newPage, while `pagina_`
    // still holds that page's number.
    Piede();
    dispositivo_.newPage();
    ++pagina_;
    p_.fillRect(Rettangolo(0, 0, kA4Larghezza, kA4Altezza), Qt::white);
    y_ = kMargine;
}

void Impaginatore::Carattere(double punti, bool grassetto)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Points become mm (pt·25.4/72) and then device pixels. 10 pt → 3.528 mm → 41.7 → 42 px at 300
    // dpi. The pixel size is kept at 1 or more.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(Mm(punti * 25.4 / 72)))));
    f.setBold(grassetto);
    // No ligatures: "fi" stays two letters, so the PDF's text is found by
    // a search for "verifica" and copied as typed.
    f.setStyleStrategy(QFont::PreferNoShaping);
    p_.setFont(f);
}

double Impaginatore::AltezzaTesto(const QString &testo, double larghezza) const
{
    // The box is 1e6 units high, so the wrap is measured without any vertical limit; only the
    // width constrains it.
    const QRectF r = p_.boundingRect(QRectF(0, 0, Mm(larghezza), 1e6), Qt::TextWordWrap | Qt::AlignLeft, testo);
    // An empty text still takes one line's height. The result is turned back into millimetres.
    return std::max(r.height(), QFontMetricsF(p_.font(), p_.device()).height()) / k_;
}

void Impaginatore::Titolo(const QString &testo, double seguito)
{
    Carattere(10.5, true);
    const double h = AltezzaTesto(testo, kLarghezzaUtile);
    // The heading asks for its own height plus `seguito`, so it is not left alone at the foot of a
    // page.
    Richiede(h + 2 + seguito);
    p_.setPen(kBlu);
    p_.drawText(Rettangolo(kMargine, y_, kLarghezzaUtile, h), Qt::AlignLeft | Qt::AlignVCenter, testo);
    p_.setPen(QPen(kBlu, Mm(0.2)));
    // The rule runs across the full usable width, 0.4 mm below the title's box.
    p_.drawLine(QPointF(Mm(kMargine), Mm(y_ + h + 0.4)), QPointF(Mm(kA4Larghezza - kMargine), Mm(y_ + h + 0.4)));
    p_.setPen(Qt::black);
    y_ += h + 2.0;
}

void Impaginatore::Paragrafo(const QString &testo, double punti, bool grassetto, QColor colore, double x)
{
    Carattere(punti, grassetto);
    // The width runs from `x` to the right margin, so an indented paragraph wraps narrower.
    const double larghezza = kA4Larghezza - kMargine - x;
    const double h = AltezzaTesto(testo, larghezza);
    Richiede(h);
    p_.setPen(colore);
    p_.drawText(Rettangolo(x, y_, larghezza, h), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, testo);
    p_.setPen(Qt::black);
    y_ += h + 0.6;
}

void Impaginatore::Voci(const std::vector<std::pair<QString, QString>> &voci, double colonna)
{
    for (const auto &[nome, valore] : voci) {
        Carattere(9);
        // A row's height is that of the wrapped value alone; the name is drawn on one line at the
        // row's top. Each pair may go to a new page on its own.
        const double h = AltezzaTesto(valore, kLarghezzaUtile - colonna);
        Richiede(h);
        p_.drawText(Rettangolo(kMargine + colonna, y_, kLarghezzaUtile - colonna, h),
                    Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, valore);
        // The bold font is set only after the value was measured and drawn in the regular font.
        Carattere(9, true);
        p_.drawText(Rettangolo(kMargine, y_, colonna - 2, h), Qt::AlignLeft | Qt::AlignTop, nome);
        y_ += h + 0.6;
    }
}

void Impaginatore::Tabella(const std::vector<double> &larghezze, const std::vector<QString> &intestazione,
                           const std::vector<std::vector<QString>> &righe, double x)
{
    double totale = 0;
    for (double w : larghezze) totale += w;
    // The heading and every row are `kRigaTabella` high, and Richiede is asked once for all of
    // them. Example: 21 rows → 22 × 5 = 110 mm. A table taller than a page is not split.
    const double altezza = kRigaTabella * static_cast<double>(righe.size() + 1);
    Richiede(altezza);
    p_.fillRect(Rettangolo(x, y_, totale, kRigaTabella), QColor(0xe8, 0xee, 0xf5));
    auto scriveRiga = [&](double yr, const std::vector<QString> &celle) {
        double xc = x;
        // Cells beyond the widths are dropped; a short row leaves its later columns blank.
        for (std::size_t i = 0; i < celle.size() && i < larghezze.size(); ++i) {
            // Each cell has 1.5 mm of padding on either side, hence the width minus 3.
            p_.drawText(Rettangolo(xc + 1.5, yr, larghezze[i] - 3, kRigaTabella),
                        (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, celle[i]);
            xc += larghezze[i];
        }
    };
    Carattere(8.5, true);
    scriveRiga(y_, intestazione);
    Carattere(8.5);
    for (std::size_t r = 0; r < righe.size(); ++r) scriveRiga(y_ + kRigaTabella * static_cast<double>(r + 1), righe[r]);
    const double fine = y_ + altezza;
    p_.setPen(QPen(QColor(0x90, 0x90, 0x90), Mm(0.15)));
    // Only three horizontal rules are drawn: above the heading, below it and under the last row.
    // There are no vertical lines.
    for (double yl : {y_, y_ + kRigaTabella, fine}) p_.drawLine(QPointF(Mm(x), Mm(yl)), QPointF(Mm(x + totale), Mm(yl)));
    p_.setPen(Qt::black);
    y_ = fine + 3.0;
}

QRectF Impaginatore::Blocco(double altezza, double x, double larghezza)
{
    // The cursor moves past the block before the caller draws in it. A 2 mm gap follows the block.
    Richiede(altezza);
    const QRectF r = Rettangolo(x, y_, larghezza, altezza);
    y_ += altezza + 2;
    return r;
}

void Impaginatore::Piede()
{
    // The block that asked for the new page keeps its font and pen.
    p_.save();
    // The footer's rule is 5 mm above the bottom margin (276 mm). Its text sits in a 4 mm band 0.8
    // mm below the rule.
    const double y = kA4Altezza - kMargine - 5;
    p_.setPen(QPen(QColor(0x90, 0x90, 0x90), Mm(0.15)));
    p_.drawLine(QPointF(Mm(kMargine), Mm(y)), QPointF(Mm(kA4Larghezza - kMargine), Mm(y)));
    p_.setPen(QColor(0x40, 0x40, 0x40));
    Carattere(7.5);
    // The left text is limited to three quarters of the width; the page number is right-aligned
    // over the full width.
    p_.drawText(Rettangolo(kMargine, y + 0.8, kLarghezzaUtile * 0.75, 4), Qt::AlignLeft | Qt::AlignVCenter, piede_);
    const QString numero = totale_ > 0 ? QStringLiteral("Pagina %1 di %2").arg(pagina_).arg(totale_)
                                       : QStringLiteral("Pagina %1").arg(pagina_);
    p_.drawText(Rettangolo(kMargine, y + 0.8, kLarghezzaUtile, 4), Qt::AlignRight | Qt::AlignVCenter, numero);
    p_.restore();
}

// Needed because NuovaPagina only draws the footers of the pages it closes.
void Impaginatore::Chiude() { Piede(); }

}  // namespace zentavo::grafico_spettri
