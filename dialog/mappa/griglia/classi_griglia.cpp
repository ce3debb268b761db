/*
 * Turns the ag values of one return period, stored in tenths of g, into colour classes and texts.
 * The range found over the values is split into ten classes by eleven boundaries; each value then
 * gets the class whose boundaries enclose it, and the point labels and legend captions show ag in
 * g with three decimals.
 */
#include "griglia/classi_griglia.hpp"

#include <algorithm>

namespace zentavo::mappa {

const ColoriClassiT ColoriClassi = {
    RGBWin(255, 255, 255), RGBWin(255, 255, 81), RGBWin(235, 170, 20), RGBWin(155, 255, 55),
    RGBWin(80, 183, 0),    RGBWin(0, 221, 221),  RGBWin(45, 45, 255),  RGBWin(255, 51, 255),
    RGBWin(185, 0, 185),   RGBWin(255, 117, 117), RGBWin(255, 15, 15),
};

void IndiceTempoRitorno(int item, uint8_t &indice) {
    if (item >= 1 && item <= engine::kNumTR) indice = static_cast<uint8_t>(item - 1);
}

void IntervalloValori(std::span<const float> valori, float &lo, float &hi) {
    lo = 0;
    hi = 0;
    for (float v : valori) {
        lo = std::min(v, lo);
        hi = std::max(v, hi);
    }
}

RangeColoriT CalcolaRangeColori(float hi, float lo) {
    // With hi equal to lo every step would be zero and all boundaries would coincide; taking lo as
    // 0 spreads them from 0 to hi instead, so hi = lo = 2 gives steps of 0.2.
    if (hi == lo) lo = 0;
    RangeColoriT confini{};
    confini[0] = lo;
    // Each step is evaluated in extended precision and rounded once to single,
    // as the x87 evaluates the expression before storing the boundary.
    const long double passo = (static_cast<long double>(hi) - lo) / 10;
    // Each boundary adds the step to the previous rounded boundary, so rounding builds up over the
    // nine sums.
    for (int i = 1; i <= 9; ++i) confini[i] = static_cast<float>(confini[i - 1] + passo);
    // Boundary 10 is set to hi itself, so the last class ends exactly at hi rather than at a sum
    // rounded nine times.
    confini[10] = hi;
    return confini;
}

int ClasseDi(float valore, const RangeColoriT &confini) {
    for (int i = 1; i <= kNumClassi; ++i)
        if (confini[i - 1] < valore && valore <= confini[i]) return i;
    return 0;
}

namespace {

// "%1.3f" with a decimal point whatever the locale.
QString TreDecimali(double valore) { return QString::number(valore, 'f', 3); }

}  // namespace

QString EtichettaPuntoGriglia(int32_t id, float ag) {
    // The division turns tenths of g into g, so a stored 2.5 is shown as "Ag:0.250".
    return QStringLiteral("ID: ") + QString::number(id) + QChar('\r') + QStringLiteral("Ag:") +
           TreDecimali(ag / 10.0);
}

std::array<QString, kNumConfini> TestiLegenda(const RangeColoriT &confini) {
    std::array<QString, kNumConfini> testi;
    testi[0] = TreDecimali(confini[0]);
    for (int i = 1; i <= kNumClassi; ++i)
        testi[i] = TreDecimali(confini[i - 1] / 10.0) + QChar('-') + TreDecimali(confini[i] / 10.0);
    return testi;
}

}  // namespace zentavo::mappa
