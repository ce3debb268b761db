// Per-thread record of the last export's outcome, and the wrapper every export
// runs its body in, so that no exception ever crosses the C boundary.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/parola_controllo_fpu.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::libreria {

void ImpostaUltimoErrore(int32_t codice, const std::string &messaggio) noexcept;
inline void AzzeraUltimoErrore() noexcept { ImpostaUltimoErrore(ZENTAVO_OK, std::string()); }
int32_t LeggeUltimoErrore(const char **messaggio) noexcept;

// Runs an export's body in the engine's floating-point state (the caller's
// comes back at the end). On success the thread's error is cleared; on any
// exception it is set and `fallita` is returned instead of the body's value.
template <class Risultato, class Corpo>
Risultato EseguiEsportazione(Risultato fallita, Corpo &&corpo) noexcept
{
    const engine::AmbienteCalcoloEsportazione ambiente;
    try {
        AzzeraUltimoErrore();
        return corpo();
    } catch (...) {
        const engine::EsitoErrore esito = engine::EsitoEccezioneCorrente();
        ImpostaUltimoErrore(esito.codice, esito.messaggio);
    }
    return fallita;
}

template <class Corpo>
void EseguiEsportazione(Corpo &&corpo) noexcept
{
    EseguiEsportazione(0, [&] { corpo(); return 0; });
}

// Throws ZENTAVO_ERR_PUNTATORE_NULLO naming the argument when p is null.
template <class T>
T *RichiedePuntatore(T *p, const char *nome)
{
    if (!p) throw engine::ErroreZentavo(ZENTAVO_ERR_PUNTATORE_NULLO, std::string("Argomento nullo: ") + nome);
    return p;
}

}  // namespace zentavo::libreria
