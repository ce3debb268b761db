/*
 * Draws a one-line progress display on stderr for a batch of sites, only when stderr is a
 * terminal. Each call of the operator stores the site count and redraws at most every 100 ms. It
 * derives the share done from the input stream's read position over the file size. Termina draws
 * the final line once and closes it with a newline; otherwise the destructor closes a line already
 * drawn.
 */
#include "zentavo/cli/barra_avanzamento.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zentavo::cli {
namespace {

constexpr int kLarghezzaBarra = 30;

std::string Formato(const char *formato, auto... valori)
{
    char testo[128];
    std::snprintf(testo, sizeof testo, formato, valori...);
    return testo;
}

}  // namespace

std::string DurataBreve(double secondi)
{
    // Negative times clamp to zero and are rounded to whole seconds: 3725.4 gives 3725, printed
    // "1:02:05"; 75 gives "01:15".
    const long s = std::lround(std::max(0.0, secondi));
    if (s >= 3600) return Formato("%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return Formato("%02ld:%02ld", s / 60, s % 60);
}

std::string RigaAvanzamento(double quota, long siti, double secondi)
{
    const double velocita = secondi > 0 ? static_cast<double>(siti) / secondi : 0;
    std::string riga;
    // A negative share means the total is unknown: no bar is drawn, only count, time and speed.
    if (quota >= 0) {
        quota = std::min(quota, 1.0);
        // Truncated, not rounded: a share of 0.5 gives 15 '#' and 15 blanks.
        const int pieni = static_cast<int>(quota * kLarghezzaBarra);
        riga = "[" + std::string(static_cast<std::size_t>(pieni), '#') +
               std::string(static_cast<std::size_t>(kLarghezzaBarra - pieni), ' ') + "] " +
               Formato("%3d%%", static_cast<int>(quota * 100)) + "  ";
    }
    riga += Formato("%ld siti  %s  %.0f siti/s", siti, DurataBreve(secondi).c_str(), velocita);
    // Linear estimate of the time left: 20 s at share 0.25 gives 20 × 0.75 / 0.25 = 60 s, "01:00".
    // The bounds keep the division away from zero.
    if (quota > 0 && quota < 1) riga += "  mancano " + DurataBreve(secondi * (1 - quota) / quota);
    return riga;
}

BarraAvanzamento::BarraAvanzamento(std::istream *file, std::uintmax_t dimensione)
    : attiva_(::isatty(STDERR_FILENO) != 0), file_(file), dimensione_(dimensione) {}

BarraAvanzamento::~BarraAvanzamento()
{
    // A batch that failed midway still leaves the terminal on a new line.
    if (attiva_ && !terminata_ && ultima_ != std::chrono::steady_clock::time_point{}) std::fputs("\n", stderr);
}

void BarraAvanzamento::operator()(long siti)
{
    siti_ = siti;
    if (!attiva_) return;
    const auto ora = std::chrono::steady_clock::now();
    // A default time point means nothing has been drawn yet, so the first call always draws.
    if (ultima_ != std::chrono::steady_clock::time_point{} && ora - ultima_ < std::chrono::milliseconds(100)) return;
    ultima_ = ora;
    double quota = -1;
    if (file_ && dimensione_ > 0) {
        // At the end of the input tellg() is -1; the share is then complete.
        const auto posizione = file_->tellg();
        quota = posizione < 0 ? 1.0 : static_cast<double>(posizione) / static_cast<double>(dimensione_);
    }
    Disegna(quota);
}

void BarraAvanzamento::Termina()
{
    if (!attiva_ || terminata_) return;
    terminata_ = true;
    // The final line shows a full bar only when a file size was known; otherwise it shows counts
    // alone.
    Disegna(file_ && dimensione_ > 0 ? 1.0 : -1);
    std::fputs("\n", stderr);
}

void BarraAvanzamento::Disegna(double quota)
{
    const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio_).count();
    // "Erase to end of line" wipes what a longer earlier line left behind;
    // the bar is drawn on terminals only.
    std::fprintf(stderr, "\r%s\x1b[K", RigaAvanzamento(quota, siti_, secondi).c_str());
    std::fflush(stderr);
}

}  // namespace zentavo::cli
