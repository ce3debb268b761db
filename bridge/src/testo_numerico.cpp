/*
 * Converts between extended-precision reals and the text of the exchange file. TestoReale formats
 * in printf's general style, then rewrites the exponent and the decimal point. LeggeReale checks
 * the number's shape by hand and turns its one separator into '.'. It then converts in the C
 * locale, so the process locale cannot change the result. LeggeIntero reads a 32-bit integer with
 * from_chars.
 */
#include "testo_numerico.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace zentavo::bridge {

namespace {

constexpr int kCifreSignificative = 15;

bool Cifra(char c) { return c >= '0' && c <= '9'; }

std::string_view SenzaSpazi(std::string_view testo)
{
    const auto inizio = testo.find_first_not_of(" \t");
    if (inizio == std::string_view::npos) return {};
    return testo.substr(inizio, testo.find_last_not_of(" \t") - inizio + 1);
}

// "1.5e+20" -> "1.5E20", "1e-05" -> "1E-5".
std::string EsponenteBreve(const std::string &testo)
{
    const auto e = testo.find('e');
    if (e == std::string::npos) return testo;
    std::string mantissa = testo.substr(0, e);
    const bool negativo = testo[e + 1] == '-';
    std::string cifre = testo.substr(e + 2);
    // Leading zeros of the exponent are removed, but one digit always stays: "05" becomes "5", and
    // "00" would become "0".
    cifre.erase(0, std::min(cifre.find_first_not_of('0'), cifre.size() - 1));
    return mantissa + 'E' + (negativo ? "-" : "") + cifre;
}

}  // namespace

std::string TestoReale(long double valore, const FormatoNumerico &formato)
{
    if (std::isnan(valore)) return "NAN";
    if (std::isinf(valore)) return valore > 0 ? "INF" : "-INF";
    // Negative zero compares equal to 0, so it is written "0" as well.
    if (valore == 0) return "0";
    // %Lg rounds the extended value itself to 15 digits and drops trailing
    // zeros; its switch to exponent form matches the general format's.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Lg", kCifreSignificative, valore);
    std::string testo = EsponenteBreve(buffer);
    for (char &c : testo)
        if (c == '.') c = formato.decimale;
    return testo;
}

std::optional<long double> LeggeReale(std::string_view testo, const FormatoNumerico &formato)
{
    std::string numero(SenzaSpazi(testo));
    // Only the shape [sign] digits [separator digits] [E [sign] digits] is a
    // number; strtold alone would also take "nan", "inf" and hexadecimal.
    size_t i = 0;
    if (i < numero.size() && (numero[i] == '+' || numero[i] == '-')) ++i;
    size_t cifre = 0;
    bool separatoreVisto = false;
    for (; i < numero.size(); ++i) {
        char &c = numero[i];
        if (Cifra(c)) {
            ++cifre;
        } else if ((c == formato.decimale || c == formato.migliaia) && !separatoreVisto) {
            separatoreVisto = true;
            c = '.';
        } else {
            break;
        }
    }
    // An empty text, or a sign or separator without digits, is not a number.
    if (cifre == 0) return std::nullopt;
    if (i < numero.size()) {
        if (numero[i] != 'e' && numero[i] != 'E') return std::nullopt;
        ++i;
        if (i < numero.size() && (numero[i] == '+' || numero[i] == '-')) ++i;
        // An exponent needs at least one digit, so "1E" and "1E+" fail.
        if (i == numero.size()) return std::nullopt;
        for (; i < numero.size(); ++i)
            if (!Cifra(numero[i])) return std::nullopt;
    }
    // Created once and kept for the whole process, so strtold_l always takes '.' as the radix.
    static const locale_t localeC = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(numero.c_str(), nullptr, localeC);
}

std::optional<int32_t> LeggeIntero(std::string_view testo)
{
    const auto inizio = testo.find_first_not_of(" \t");
    if (inizio == std::string_view::npos) return std::nullopt;
    testo.remove_prefix(inizio);
    // from_chars does not accept '+', so one is dropped first; "+-5" keeps its '+' and fails.
    if (testo.size() > 1 && testo[0] == '+' && testo[1] != '-') testo.remove_prefix(1);
    int32_t valore = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // Trailing characters, blanks included, or a value outside int32_t give nothing.
    if (errore != std::errc() || fine != testo.data() + testo.size()) return std::nullopt;
    return valore;
}

}  // namespace zentavo::bridge
