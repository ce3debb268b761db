// Colours as the dialog stores and passes them: 24-bit Windows colour values,
// red in the low byte (value = red + 256 * green + 65536 * blue).
#pragma once

#include <QColor>
#include <cstdint>

namespace zentavo::mappa {

using ColoreWin = uint32_t;

inline constexpr ColoreWin kColoreWinMassimo = 0xFFFFFF;

constexpr ColoreWin RGBWin(int rosso, int verde, int blu) {
    return static_cast<ColoreWin>((rosso & 0xFF) | ((verde & 0xFF) << 8) | ((blu & 0xFF) << 16));
}

inline QColor QColoreDaWin(ColoreWin colore) {
    return QColor(colore & 0xFF, (colore >> 8) & 0xFF, (colore >> 16) & 0xFF);
}

inline ColoreWin ColoreWinDa(const QColor &colore) {
    return RGBWin(colore.red(), colore.green(), colore.blue());
}

}  // namespace zentavo::mappa
