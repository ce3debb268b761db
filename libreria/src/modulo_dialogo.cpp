#include "modulo_dialogo.hpp"

#include <cstring>
#include <mutex>
#include <string>

#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/percorso_modulo.hpp"
#include "zentavo/zentavo_dll.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zentavo {

namespace {

[[noreturn]] void ModuloNonUtilizzabile(const std::string &percorso, const std::string &motivo)
{
    throw ErroreZentavo(ZENTAVO_ERR_MODULO_DIALOGO,
                        "Impossibile aprire la mappa di Zentavo: il modulo \"" + percorso + "\" " + motivo);
}

#ifdef _WIN32
using Maniglia = HMODULE;

Maniglia Carica(const std::string &percorso, std::string &errore)
{
    const int lunghezza = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, percorso.c_str(), -1, nullptr, 0);
    std::wstring largo(lunghezza > 0 ? lunghezza : 1, L'\0');
    if (lunghezza <= 0 ||
        !MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, percorso.c_str(), -1, largo.data(), lunghezza)) {
        errore = "percorso non valido";
        return nullptr;
    }
    Maniglia modulo = LoadLibraryW(largo.c_str());
    if (!modulo) errore = "errore di sistema " + std::to_string(GetLastError());
    return modulo;
}

void *Simbolo(Maniglia modulo, const char *nome)
{
    return reinterpret_cast<void *>(GetProcAddress(modulo, nome));
}

void Scarica(Maniglia modulo) { FreeLibrary(modulo); }
#else
using Maniglia = void *;

Maniglia Carica(const std::string &percorso, std::string &errore)
{
    // RTLD_LOCAL: the module's many libraries stay out of the host's symbol
    // lookups.
    Maniglia modulo = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) {
        const char *motivo = dlerror();
        errore = motivo ? motivo : "errore sconosciuto";
    }
    return modulo;
}

void *Simbolo(Maniglia modulo, const char *nome) { return dlsym(modulo, nome); }

void Scarica(Maniglia modulo) { dlclose(modulo); }
#endif

template <class Funzione>
Funzione FunzioneDelModulo(Maniglia modulo, const char *nome)
{
    // POSIX guarantees that a looked-up symbol converts to a function pointer.
    void *simbolo = Simbolo(modulo, nome);
    Funzione funzione = nullptr;
    static_assert(sizeof funzione == sizeof simbolo);
    std::memcpy(&funzione, &simbolo, sizeof funzione);
    return funzione;
}

ZentavoDialogoApriFn CaricaModuloDialogo()
{
    const std::string cartella = CartellaModuloCorrente();
    if (cartella.empty())
        ModuloNonUtilizzabile(ZENTAVO_DIALOGO_NOME_FILE, "non si trova: la cartella della libreria è ignota");
    const std::string percorso = cartella + ZENTAVO_DIALOGO_NOME_FILE;

    std::string errore;
    Maniglia modulo = Carica(percorso, errore);
    if (!modulo) ModuloNonUtilizzabile(percorso, "non può essere caricato (" + errore + ")");

    const auto contratto = FunzioneDelModulo<ZentavoDialogoContrattoFn>(modulo, "ZentavoDialogoContratto");
    const auto apri = FunzioneDelModulo<ZentavoDialogoApriFn>(modulo, "ZentavoDialogoApri");
    if (!contratto || !apri) {
        Scarica(modulo);
        ModuloNonUtilizzabile(percorso, "non è un modulo della mappa di Zentavo");
    }
    if (const uint32_t versione = contratto(); versione != ZENTAVO_DIALOGO_CONTRATTO) {
        Scarica(modulo);
        ModuloNonUtilizzabile(percorso, "è di un'altra versione (contratto " + std::to_string(versione) +
                                            ", la libreria richiede " +
                                            std::to_string(ZENTAVO_DIALOGO_CONTRATTO) + ")");
    }
    return apri;
}

}  // namespace

ZentavoDialogoApriFn ApriDialogoDelModulo()
{
    static std::mutex guardia;
    static ZentavoDialogoApriFn apri = nullptr;
    const std::lock_guard<std::mutex> bloccato(guardia);
    if (!apri) apri = CaricaModuloDialogo();
    return apri;
}

}  // namespace zentavo
