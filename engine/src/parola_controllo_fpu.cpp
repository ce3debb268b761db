#include "zentavo/motore/parola_controllo_fpu.hpp"

namespace zentavo {

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))

uint16_t LeggeParolaControllo()
{
    uint16_t parola = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(parola));
    return parola;
}

void ImpostaParolaControllo(uint16_t parola)
{
    // fldcw raises no pending exception by itself; clear the flags first so
    // that unmasking one cannot fire on a stale flag at the next x87 op.
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(parola));
}

#else

uint16_t LeggeParolaControllo() { return kParolaControlloDialogo; }
void ImpostaParolaControllo(uint16_t) {}

#endif

}  // namespace zentavo
