/*
 * Reads numbers from the text of CSV fields and writes them back. One template trims blanks and an
 * optional plus sign, then parses the whole text with from_chars, throwing a format error that
 * names the field and quotes the text. The three readers only fix its type.
 */
#include "zentavo/cli/numeri.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "zentavo/cli/citazione.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

template <class T>
T LeggeNumero(std::string_view testo, std::string_view cosa)
{
    while (!testo.empty() && testo.front() == ' ') testo.remove_prefix(1);
    while (!testo.empty() && testo.back() == ' ') testo.remove_suffix(1);
    if (testo.empty())
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, std::string(cosa) + " mancante: il campo è vuoto");
    // from_chars takes a minus but not a plus, so the plus is dropped here; a lone "+" leaves
    // empty text, which the empty check below refuses.
    if (testo.front() == '+') testo.remove_prefix(1);
    T valore{};
    const auto [fine, esito] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    // Every byte must be consumed, so "12abc" fails instead of reading as 12.
    bool valido = esito == std::errc() && fine == testo.data() + testo.size() && !testo.empty();
    // from_chars accepts "inf" and "nan" for floating types; isfinite refuses them.
    if constexpr (std::is_floating_point_v<T>) valido = valido && std::isfinite(valore);
    if (!valido)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                            std::string(cosa) + " non valido: " + Citazione(testo));
    return valore;
}

}  // namespace

float LeggeFloat(std::string_view testo, std::string_view cosa) { return LeggeNumero<float>(testo, cosa); }
double LeggeDouble(std::string_view testo, std::string_view cosa) { return LeggeNumero<double>(testo, cosa); }
int LeggeIntero(std::string_view testo, std::string_view cosa) { return LeggeNumero<int>(testo, cosa); }

std::string TestoFloat(float valore)
{
    ScrittoreCsv testo;
    testo.Numero(valore);
    return std::string(testo.Scritto());
}

std::string Formatta(const char *formato, double valore)
{
    char buffer[64];
    // snprintf cuts the text at 63 characters plus the terminator, never writing past the buffer.
    std::snprintf(buffer, sizeof buffer, formato, valore);
    return buffer;
}

}  // namespace zentavo::cli
