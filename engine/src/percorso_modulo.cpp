#include "zentavo/motore/percorso_modulo.hpp"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace zentavo {

namespace {
// Any function of this module serves as the address to ask about.
void Segnaposto() {}
}  // namespace

std::string CartellaModuloCorrente()
{
    std::string percorso;
#if defined(_WIN32)
    HMODULE modulo = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&Segnaposto), &modulo)) {
        char nome[MAX_PATH + 1] = {};
        const DWORD n = GetModuleFileNameA(modulo, nome, MAX_PATH);
        percorso.assign(nome, n);
    }
    const auto separatore = percorso.find_last_of("\\/");
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&Segnaposto), &info) && info.dli_fname) percorso = info.dli_fname;
    const auto separatore = percorso.find_last_of('/');
#endif
    if (separatore == std::string::npos) return std::string();
    return percorso.substr(0, separatore + 1);
}

}  // namespace zentavo
