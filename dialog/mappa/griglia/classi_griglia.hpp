// The colour classes of the reference grid display: eleven boundaries spread
// evenly over the range of ag of one return period, ten colours, the label of
// a grid point and the legend captions. ag is in tenths of g as the grid
// stores it; texts show it in g.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "controllo/colore_win.hpp"
#include "zentavo/engine/griglia.hpp"

namespace zentavo::mappa {

inline constexpr int kNumClassi = 10;
inline constexpr int kNumConfini = kNumClassi + 1;

using RangeColoriT = std::array<float, kNumConfini>;
using ColoriClassiT = std::array<ColoreWin, kNumConfini>;

// Entry 0 colours only the legend's first cell; entries 1..10 the classes.
extern const ColoriClassiT ColoriClassi;

// The item of "Tempo di ritorno" plus one (1..9) gives the block 0..8 of the
// grid store; any other item leaves `indice` as it was.
void IndiceTempoRitorno(int item, uint8_t &indice);

// Lowest and highest of the values, both starting from 0 (so lo stays 0 for
// the grid's non-negative values).
void IntervalloValori(std::span<const float> valori, float &lo, float &hi);

// Boundaries 0..10: lo, nine steps of (hi - lo) / 10 added in single
// precision, then hi; when hi equals lo, lo is taken as 0.
RangeColoriT CalcolaRangeColori(float hi, float lo);

// Class 1..10 of a value: boundary[i-1] < v <= boundary[i]; 0 when the value
// is in no class (not above boundary 0, above boundary 10, or NaN).
int ClasseDi(float valore, const RangeColoriT &confini);

// "ID: <id>\rAg:<ag in g, three decimals>".
QString EtichettaPuntoGriglia(int32_t id, float ag);

// Captions of the eleven legend cells: boundary 0, then "lower-upper" of each
// class, in g with three decimals.
std::array<QString, kNumConfini> TestiLegenda(const RangeColoriT &confini);

}  // namespace zentavo::mappa
