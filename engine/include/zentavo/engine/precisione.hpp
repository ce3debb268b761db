// Precision of the engine's arithmetic, in one place.
//
// The engine reproduces its reference results bit for bit. Intermediate values
// are computed in x87 extended precision (`Esteso`, 64-bit mantissa) and are
// rounded to IEEE single precision only where the method says so; every such
// point calls `round_to_f32`, so a grep finds them all. Integer results use
// round-half-to-even, the default IEEE rounding of the FPU.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace zentavo::engine {

using Esteso = long double;
static_assert(std::numeric_limits<Esteso>::digits == 64,
              "the engine needs x87 extended precision: build with GCC, Clang or MinGW");
static_assert(std::numeric_limits<float>::is_iec559, "float must be IEEE single precision");

inline constexpr Esteso kPi = 3.141592653589793238462643383279502884L;

// One rounding of an extended value to the nearest single-precision float.
inline float round_to_f32(Esteso x) { return static_cast<float>(x); }

// Rounds to the nearest integer, halves to the even one, and checks that the
// result fits a 32-bit signed integer; nothing when it does not (or x is NaN).
inline std::optional<int32_t> round_half_even_i32(Esteso x)
{
    const Esteso r = std::nearbyint(x);  // FE_TONEAREST: ties to even
    if (!(r >= static_cast<Esteso>(std::numeric_limits<int32_t>::min()) &&
          r <= static_cast<Esteso>(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace zentavo::engine
