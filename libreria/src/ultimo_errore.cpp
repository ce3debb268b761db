/*
 * Holds one error code and message per thread. ImpostaUltimoErrore overwrites both, and
 * LeggeUltimoErrore returns the code and, when asked, the message.
 */
#include "ultimo_errore.hpp"

namespace zentavo::libreria {

namespace {
struct UltimoErrore {
    int32_t codice = ZENTAVO_OK;
    std::string messaggio;
};
thread_local UltimoErrore tUltimo;
}  // namespace

void ImpostaUltimoErrore(int32_t codice, const std::string &messaggio) noexcept
{
    tUltimo.codice = codice;
    try {
        tUltimo.messaggio = messaggio;
    } catch (...) {
        tUltimo.messaggio.clear();  // out of memory: keep at least the code
    }
}

int32_t LeggeUltimoErrore(const char **messaggio) noexcept
{
    // The pointer stays valid until this thread's next call to ImpostaUltimoErrore.
    if (messaggio) *messaggio = tUltimo.messaggio.c_str();
    return tUltimo.codice;
}

}  // namespace zentavo::libreria
