// The x87 floating-point control word: the one seam for reading and setting
// it. The map dialog runs with 64-bit precision and every exception masked
// (0x133F) and gives the caller its own word back at the end.
//
// x86 and x86-64 have the x87 unit (extended precision is `long double`
// there), so both read and write it; on other processors there is no such
// word: reading gives kParolaControlloDialogo and setting does nothing.
#pragma once

#include <cstdint>

namespace zentavo::engine {

// All six exceptions masked, 64-bit precision, round to nearest.
inline constexpr uint16_t kParolaControlloDialogo = 0x133F;

uint16_t LeggeParolaControllo();
void ImpostaParolaControllo(uint16_t parola);

// The SSE control and status register, where float and double are computed
// on x86-64 and in the 32-bit Windows build: all exceptions masked, round to
// nearest, subnormals kept (no flush to zero). Where there is no SSE,
// reading gives kMxcsrCalcolo and setting does nothing.
inline constexpr uint32_t kMxcsrCalcolo = 0x1F80;

uint32_t LeggeMxcsr();
void ImpostaMxcsr(uint32_t registro);

// Sets a word for its lifetime and restores the previous one.
class ParolaControlloTemporanea {
public:
    explicit ParolaControlloTemporanea(uint16_t parola) : precedente_(LeggeParolaControllo())
    {
        ImpostaParolaControllo(parola);
    }
    ~ParolaControlloTemporanea() { ImpostaParolaControllo(precedente_); }
    ParolaControlloTemporanea(const ParolaControlloTemporanea &) = delete;
    ParolaControlloTemporanea &operator=(const ParolaControlloTemporanea &) = delete;
    uint16_t Precedente() const { return precedente_; }

private:
    uint16_t precedente_;
};

// The floating-point state every export computes in, whatever its host runs
// with: many Windows compilers leave the x87 at 53-bit precision, and some
// unmask exceptions or change the rounding in MXCSR. Both are set for the
// export's duration and the caller's own come back at the end (MXCSR with
// its exception flags; the x87 flags are cleared, as ImpostaParolaControllo
// says why).
class AmbienteCalcoloEsportazione {
public:
    AmbienteCalcoloEsportazione() : mxcsr_(LeggeMxcsr()) { ImpostaMxcsr(kMxcsrCalcolo); }
    ~AmbienteCalcoloEsportazione() { ImpostaMxcsr(mxcsr_); }
    AmbienteCalcoloEsportazione(const AmbienteCalcoloEsportazione &) = delete;
    AmbienteCalcoloEsportazione &operator=(const AmbienteCalcoloEsportazione &) = delete;

private:
    uint32_t mxcsr_;  // the caller's
    ParolaControlloTemporanea x87_{kParolaControlloDialogo};
};

}  // namespace zentavo::engine
