// The x87 floating-point control word: the one seam for reading and setting
// it. The map dialog runs with 64-bit precision and every exception masked
// (0x133F) and gives the caller its own word back at the end.
//
// x86 and x86-64 have the x87 unit (extended precision is `long double`
// there), so both read and write it; on other processors there is no such
// word: reading gives kParolaControlloDialogo and setting does nothing.
#pragma once

#include <cstdint>

namespace zentavo {

// All six exceptions masked, 64-bit precision, round to nearest.
inline constexpr uint16_t kParolaControlloDialogo = 0x133F;

uint16_t LeggeParolaControllo();
void ImpostaParolaControllo(uint16_t parola);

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

}  // namespace zentavo
