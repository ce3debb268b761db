/*
 * Writes and reads numbers through std::to_chars and std::from_chars, which ignore the C locale.
 * Both readers share one template that trims blanks and tabs, drops one leading '+', and refuses
 * any text that is not read to its end.
 */
#include "zentavo/testo/numeri_testo.hpp"

#include <charconv>
#include <cmath>

namespace zentavo::testo {

namespace {

// An empty or all-blank text gives an empty view, which the caller refuses.
std::string_view SenzaSpazi(std::string_view testo)
{
    const auto primo = testo.find_first_not_of(" \t");
    if (primo == std::string_view::npos) return {};
    const auto ultimo = testo.find_last_not_of(" \t");
    return testo.substr(primo, ultimo - primo + 1);
}

template <class T>
std::optional<T> LeggeTutto(std::string_view testo)
{
    testo = SenzaSpazi(testo);
    // from_chars refuses a leading '+', which people do type.
    if (!testo.empty() && testo.front() == '+') testo.remove_prefix(1);
    if (testo.empty()) return std::nullopt;
    T valore{};
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // "12abc" parses 12 but stops before 'a', so it is refused. A value out of range, such as
    // "3000000000" for int, fails with an error code and is refused too.
    if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
    return valore;
}

}  // namespace

std::string FormatoFisso(double valore, int larghezza, int decimali)
{
    // DBL_MAX alone has 309 integer digits in fixed notation, so a large `decimali` can overflow
    // the buffer; to_chars then fails and the text becomes "?".
    char buffer[400];
    std::string testo;
    if (std::isfinite(valore)) {
        // to_chars with a precision is specified as printf's %.*f in the "C" locale.
        const auto [fine, errore] = std::to_chars(buffer, buffer + sizeof buffer, valore, std::chars_format::fixed,
                                                  decimali);
        testo = errore == std::errc() ? std::string(buffer, fine) : std::string("?");
    } else if (std::isnan(valore)) {
        testo = std::signbit(valore) ? "-nan" : "nan";
    } else {
        testo = valore < 0 ? "-inf" : "inf";
    }
    // Only a shorter text is padded: a longer one is never cut, and a width of zero or less adds
    // nothing.
    if (static_cast<int>(testo.size()) < larghezza) testo.insert(0, larghezza - testo.size(), ' ');
    return testo;
}

std::optional<double> LeggeNumero(std::string_view testo) { return LeggeTutto<double>(testo); }

std::optional<int> LeggeInteroTesto(std::string_view testo) { return LeggeTutto<int>(testo); }

}  // namespace zentavo::testo
