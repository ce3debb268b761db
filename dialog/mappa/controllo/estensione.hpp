// A rectangle in map coordinates (decimal degrees): the extents of a shape, a
// layer or the view.
#pragma once

#include <algorithm>

namespace zentavo::mappa {

struct Estensione {
    double xMin = 0, yMin = 0, xMax = -1, yMax = -1;  // empty until a point is added

    bool Valida() const { return xMin <= xMax && yMin <= yMax; }
    double Larghezza() const { return xMax - xMin; }
    double Altezza() const { return yMax - yMin; }
    double CentroX() const { return (xMin + xMax) / 2; }
    double CentroY() const { return (yMin + yMax) / 2; }

    void Includi(double x, double y) {
        if (!Valida()) {
            xMin = xMax = x;
            yMin = yMax = y;
            return;
        }
        xMin = std::min(xMin, x);
        xMax = std::max(xMax, x);
        yMin = std::min(yMin, y);
        yMax = std::max(yMax, y);
    }
    void Includi(const Estensione &altra) {
        if (!altra.Valida()) return;
        Includi(altra.xMin, altra.yMin);
        Includi(altra.xMax, altra.yMax);
    }
    bool Interseca(const Estensione &altra) const {
        return Valida() && altra.Valida() && xMin <= altra.xMax && altra.xMin <= xMax &&
               yMin <= altra.yMax && altra.yMin <= yMax;
    }
    bool Contiene(double x, double y) const {
        return Valida() && x >= xMin && x <= xMax && y >= yMin && y <= yMax;
    }
};

}  // namespace zentavo::mappa
