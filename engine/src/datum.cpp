// Molodensky datum shift.
//
// Notation: φ, λ latitude and longitude (rad) on the source datum S; a, f, e²
// of S's ellipsoid; M meridional and N prime-vertical radius of curvature at
// φ; ΔX, ΔY, ΔZ = shift(S) − shift(T); Δa, Δf = target minus source. Everything
// is evaluated in extended precision and the result rounded to single.
// Departure: none; unlike the original, no global scratch values are used, so
// conversions are reentrant.
#include "zentavo/engine/datum.hpp"

#include <cmath>

#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

namespace {

struct Datum {
    Esteso a;                 // semi-major axis, m
    Esteso inversoAppiatt;    // 1 / f
    Esteso dx, dy, dz;        // geocentric shift to WGS84, m
};

constexpr Datum kWGS84{6378137.0L, 298.257222101L, 0, 0, 0};
constexpr Datum kED50{6378388.0L, 297.0L, -87, -98, -121};

CoordGeo Molodensky(const Datum &S, const Datum &T, float lon, float lat)
{
    const Esteso phi = static_cast<Esteso>(lat) * kPi / 180;
    const Esteso lambda = static_cast<Esteso>(lon) * kPi / 180;
    const Esteso h = 0;

    const Esteso f = 1 / S.inversoAppiatt;
    const Esteso b = S.a - S.a * f;
    const Esteso e2 = (S.a * S.a - b * b) / (S.a * S.a);
    const Esteso sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const Esteso sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    const Esteso w = 1 - e2 * sinPhi * sinPhi;
    const Esteso M = S.a * (1 - e2) / std::sqrt(w * w * w);
    const Esteso N = S.a / std::sqrt(w);

    const Esteso dX = S.dx - T.dx, dY = S.dy - T.dy, dZ = S.dz - T.dz;
    const Esteso da = T.a - S.a;
    const Esteso df = 1 / T.inversoAppiatt - f;

    const Esteso dPhi = (-dX * sinPhi * cosLambda - dY * sinPhi * sinLambda + dZ * cosPhi +
                         da * (N * e2 * sinPhi * cosPhi) / S.a +
                         df * (M / (1 - f) + N * (1 - f)) * sinPhi * cosPhi) /
                        (M + h);
    const Esteso dLambda = (-dX * sinLambda + dY * cosLambda) / ((N + h) * cosPhi);

    return {round_to_f32((lambda + dLambda) * 180 / kPi), round_to_f32((phi + dPhi) * 180 / kPi)};
}

}  // namespace

CoordGeo ConvCoordWGS84toED50(float lon, float lat) { return Molodensky(kWGS84, kED50, lon, lat); }
CoordGeo ConvCoordED50toWGS84(float lon, float lat) { return Molodensky(kED50, kWGS84, lon, lat); }

}  // namespace zentavo::engine
