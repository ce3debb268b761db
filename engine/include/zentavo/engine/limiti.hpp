// The ranges of a site and of a work that every front accepts: the library's
// exports, the command's `parametri`, `lotto` and `converti`. One set, so that
// a value one of them refuses is refused by all; each check throws
// ErroreZentavo with the documented code and an Italian message.
#pragma once

#include <cstdint>
#include <string>

namespace zentavo::engine {

// Nominal life VN, years.
inline constexpr int32_t kVNMin = 1;
inline constexpr int32_t kVNMax = 100000;
// Use class CU (I..IV).
inline constexpr int32_t kCUMin = 1;
inline constexpr int32_t kCUMax = 4;
// The datum shift divides its longitude correction by cos φ: within a degree
// of a pole the correction exceeds what the formula approximates (at 90° it
// gives longitudes of 1e16 degrees), so conversions stop at ±89°.
inline constexpr float kLatMaxConversione = 89.0f;

// lon, lat finite degrees within ±180 and ±90 (ZENTAVO_ERR_COORDINATE). A
// site at sea inside these ranges is accepted: the search then reports how
// many grid points it found.
void RichiedeCoordinateGeografiche(float lon, float lat);

// RichiedeCoordinateGeografiche, and |lat| at most kLatMaxConversione
// (ZENTAVO_ERR_COORDINATE): the coordinates a datum conversion accepts.
void RichiedeCoordinateConvertibili(float lon, float lat);

// VN within kVNMin..kVNMax (ZENTAVO_ERR_VITA_NOMINALE) and CU within
// kCUMin..kCUMax (ZENTAVO_ERR_CLASSE_USO). `prefisso` goes before the message
// (a batch names its row there).
void RichiedeOpera(int32_t VN, int32_t CU, const std::string &prefisso = {});

}  // namespace zentavo::engine
