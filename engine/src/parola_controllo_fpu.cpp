#include "zentavo/engine/parola_controllo_fpu.hpp"

namespace zentavo::engine {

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

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__SSE__))

uint32_t LeggeMxcsr()
{
    uint32_t registro = 0;
    __asm__ __volatile__("stmxcsr %0" : "=m"(registro));
    return registro;
}

void ImpostaMxcsr(uint32_t registro) { __asm__ __volatile__("ldmxcsr %0" : : "m"(registro)); }

#else

uint32_t LeggeMxcsr() { return kMxcsrCalcolo; }
void ImpostaMxcsr(uint32_t) {}

#endif

}  // namespace zentavo::engine
