#include "zentavo/cli/scrittore_csv.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "zentavo/cli/csv.hpp"

namespace zentavo::cli {

namespace {

// Longest shortest-form float ("-1.1754944e-38") and 32-bit integer, with room.
constexpr std::size_t kCifreMassime = 32;

}  // namespace

char *ScrittoreCsv::Spazio(std::size_t n)
{
    if (usati_ + n > dati_.size()) dati_.resize(std::max(2 * dati_.size(), usati_ + n + 4096));
    return dati_.data() + usati_;
}

void ScrittoreCsv::Testo(std::string_view testo)
{
    // An empty view may hold no pointer at all, which memcpy must not get.
    if (testo.empty()) return;
    std::memcpy(Spazio(testo.size()), testo.data(), testo.size());
    usati_ += testo.size();
}

void ScrittoreCsv::Ripete(std::size_t da, std::size_t a)
{
    if (a <= da) return;
    char *fine = Spazio(a - da);  // may move the buffer: copied after
    std::memcpy(fine, dati_.data() + da, a - da);
    usati_ += a - da;
}

void ScrittoreCsv::Campo(std::string_view testo)
{
    // A text a spreadsheet would run as a formula is written as text, with the
    // apostrophe that marks text in a cell (the usual defence against formula
    // injection); numbers stay numbers.
    if (PareFormula(testo)) return Testo(CampoCsv("'" + std::string(testo), dialetto_.separatore));
    const bool semplice = std::none_of(testo.begin(), testo.end(), [&](char c) {
        return c == dialetto_.separatore || c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (semplice) Testo(testo);
    else Testo(CampoCsv(testo, dialetto_.separatore));
}

void ScrittoreCsv::Numero(float valore)
{
    if (std::isnan(valore)) return Testo("nan");
    char *inizio = Spazio(kCifreMassime);
    char *fine = std::to_chars(inizio, inizio + kCifreMassime, valore).ptr;
    if (dialetto_.decimale != '.') std::replace(inizio, fine, '.', dialetto_.decimale);
    usati_ += static_cast<std::size_t>(fine - inizio);
}

void ScrittoreCsv::NumeroRicorrente(float valore)
{
    const auto bit = std::bit_cast<uint32_t>(valore);
    for (int i = 0; i < ricordati_; ++i)
        if (ricordato_[i].bit == bit) return Testo({ricordato_[i].testo, ricordato_[i].lunghezza});
    const std::size_t inizio = usati_;
    Numero(valore);
    if (usati_ - inizio > sizeof Ricordato::testo) return;  // not kept (never for a return period)
    int posto = ricordati_;
    if (ricordati_ < kRicordatiMassimi) {
        ++ricordati_;
    } else {  // the oldest goes
        posto = prossimoDaSostituire_;
        prossimoDaSostituire_ = (prossimoDaSostituire_ + 1) % kRicordatiMassimi;
    }
    Ricordato &nuovo = ricordato_[posto];
    nuovo.bit = bit;
    nuovo.lunghezza = static_cast<uint8_t>(usati_ - inizio);
    std::memcpy(nuovo.testo, dati_.data() + inizio, usati_ - inizio);
}

void ScrittoreCsv::Numero(int32_t valore)
{
    char *inizio = Spazio(kCifreMassime);
    usati_ += static_cast<std::size_t>(std::to_chars(inizio, inizio + kCifreMassime, valore).ptr - inizio);
}

}  // namespace zentavo::cli
