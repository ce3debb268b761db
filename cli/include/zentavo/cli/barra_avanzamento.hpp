// The progress bar of `zentavo lotto` on standard error: share of the input
// read, sites done, elapsed time, rate and time left; only when standard
// error is a terminal, so logs and pipes stay clean.
#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <string>

namespace zentavo::cli {

// One redraw of the bar, without the leading carriage return. `quota` is the
// share of the input read (0..1; negative when unknown, as for standard
// input, and then only counts and rate are shown).
std::string RigaAvanzamento(double quota, long siti, double secondi);

// "mm:ss", or "h:mm:ss" from one hour on.
std::string DurataBreve(double secondi);

class BarraAvanzamento {
public:
    // `file` is the input when it is a named file of `dimensione` bytes
    // (its read position gives the share done); nullptr for standard input.
    BarraAvanzamento(std::istream *file, std::uintmax_t dimensione);
    BarraAvanzamento(const BarraAvanzamento &) = delete;
    BarraAvanzamento &operator=(const BarraAvanzamento &) = delete;
    ~BarraAvanzamento();

    // After each site; redraws at most ten times a second.
    void operator()(long siti);
    // The last redraw at 100 % and the line end, so what follows starts on
    // a line of its own. Called once the input is exhausted.
    void Termina();
    bool Attiva() const { return attiva_; }

private:
    void Disegna(double quota);

    bool attiva_;
    bool terminata_ = false;
    std::istream *file_;
    std::uintmax_t dimensione_;
    long siti_ = 0;
    std::chrono::steady_clock::time_point inizio_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ultima_{};
};

}  // namespace zentavo::cli
