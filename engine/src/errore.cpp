/*
 * Turns the exception in flight into a code and message without letting anything escape. Engine
 * errors keep their own code and text; every other exception becomes ZENTAVO_ERR_INTERNO.
 */
#include "zentavo/engine/errore.hpp"

#include <exception>
#include <new>

#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {

namespace {
EsitoErrore Esito(int32_t codice, const char *messaggio) noexcept
{
    try {
        return {codice, messaggio};
    } catch (...) {
        return {codice, {}};  // out of memory: keep at least the code
    }
}
}  // namespace

EsitoErrore EsitoEccezioneCorrente() noexcept
{
    try {
        // Rethrows the exception being handled, so this must be called only from inside a catch
        // block.
        throw;
    } catch (const ErroreZentavo &e) {
        return Esito(e.codice(), e.what());
    } catch (const std::bad_alloc &) {
        return Esito(ZENTAVO_ERR_INTERNO, "Memoria insufficiente");
    } catch (const std::exception &e) {
        try {
            return {ZENTAVO_ERR_INTERNO, std::string("Errore interno: ") + e.what()};
        } catch (...) {
            // Building the prefixed text threw; only the code is kept.
            return Esito(ZENTAVO_ERR_INTERNO, "");
        }
    } catch (...) {
        return Esito(ZENTAVO_ERR_INTERNO, "Errore interno sconosciuto");
    }
}

}  // namespace zentavo::engine
