// Numbers as the exchange file writes and reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zentavo/bridge/formato_numerico.hpp"

namespace zentavo::bridge {

// General format with up to 15 significant digits of an extended-precision
// value: fixed notation for magnitudes from 1e-4 up to 15 integer digits,
// otherwise "d.dddE±x" with the shortest exponent ("1E-5", "1.5E20"); no
// trailing zeros, no thousands separators, zero as "0", non-numbers as
// "NAN", "INF", "-INF". A float widened to extended precision keeps its
// binary digits, so 16.2124f is written 16.2124004364014.
std::string TestoReale(long double valore, const FormatoNumerico &formato);

// Reads a real written with either separator: every thousands separator is
// taken for the decimal one first. Blanks around the number are allowed;
// anything else that is not part of the number makes it unreadable.
std::optional<long double> LeggeReale(std::string_view testo, const FormatoNumerico &formato);

// A whole number in 32 bits, optionally signed, blanks allowed before it.
std::optional<int32_t> LeggeIntero(std::string_view testo);

}  // namespace zentavo::bridge
