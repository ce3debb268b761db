// Where the module holding the engine lives, and loading other modules at run
// time: the platform-specific pieces of the engine.
#pragma once

#include <cstring>
#include <string>

namespace zentavo::engine {

// Folder of the shared library or program that contains this code, from its
// real path (symbolic links resolved; /proc/self/exe for a program on Linux,
// GetModuleFileNameW on Windows), ending in the platform's path separator;
// empty when the system cannot tell.
std::string CartellaModuloCorrente();

// Loads the shared library at `percorso` (UTF-8), resolving every symbol now
// and keeping its own dependencies out of the process's global lookups.
// Returns nullptr and the system's reason in `errore` when it cannot.
void *CaricaLibreria(const std::string &percorso, std::string &errore);

// The address of `nome` in a loaded library, or nullptr.
void *SimboloLibreria(void *libreria, const char *nome);

void ScaricaLibreria(void *libreria);

// A function of a loaded library, or nullptr. POSIX guarantees that a looked-up
// symbol converts to a function pointer; Windows returns one.
template <class Funzione>
Funzione FunzioneLibreria(void *libreria, const char *nome)
{
    void *simbolo = SimboloLibreria(libreria, nome);
    Funzione funzione = nullptr;
    static_assert(sizeof funzione == sizeof simbolo);
    std::memcpy(&funzione, &simbolo, sizeof funzione);
    return funzione;
}

}  // namespace zentavo::engine
