#include "zentavo/engine/percorso_modulo.hpp"

#if defined(_WIN32)
#include <windows.h>

#include <filesystem>

#include "zentavo/file/file_atomico.hpp"
#else
#include <dlfcn.h>
#include <sys/auxv.h>

#include <filesystem>
#include <system_error>
#endif

namespace zentavo::engine {

namespace {
// Any function of this module serves as the address to ask about.
void Segnaposto() {}

#if !defined(_WIN32)
// The real path of the file holding `indirizzo`, symbolic links resolved: a
// program reached through a link in another folder (/usr/bin/zentavo to
// /opt/zentavo/bin/zentavo) still finds what lies beside the real file. For
// the program itself the loader only knows argv[0], which is a bare name when
// the program was found on PATH, so its path comes from /proc/self/exe.
std::string PercorsoRealeModulo(const void *indirizzo)
{
    Dl_info info{}, programma{};
    if (!dladdr(indirizzo, &info) || !info.dli_fname) return std::string();
    const void *intestazioniProgramma = reinterpret_cast<const void *>(getauxval(AT_PHDR));
    const bool nelProgramma = intestazioniProgramma && dladdr(intestazioniProgramma, &programma) &&
                              programma.dli_fbase == info.dli_fbase;
    std::error_code ec;
    const std::filesystem::path reale =
        std::filesystem::canonical(nelProgramma ? "/proc/self/exe" : info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : reale.string();
}
#endif
}  // namespace

std::string CartellaModuloCorrente()
{
    std::string percorso;
#if defined(_WIN32)
    // The wide-character calls: an install folder named outside the ANSI
    // code page would come back from the narrow ones with "?" in it. The
    // folder is kept as UTF-8, like every path inside the engine.
    HMODULE modulo = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&Segnaposto), &modulo)) {
        std::wstring nome(32768, L'\0');
        const DWORD n = GetModuleFileNameW(modulo, nome.data(), static_cast<DWORD>(nome.size()));
        if (n > 0 && n < nome.size()) {
            nome.resize(n);
            percorso = file::TestoPercorso(std::filesystem::path(nome));
        }
    }
    const auto separatore = percorso.find_last_of("\\/");
#else
    percorso = PercorsoRealeModulo(reinterpret_cast<const void *>(&Segnaposto));
    const auto separatore = percorso.find_last_of('/');
#endif
    if (separatore == std::string::npos) return std::string();
    return percorso.substr(0, separatore + 1);
}

#if defined(_WIN32)
void *CaricaLibreria(const std::string &percorso, std::string &errore)
{
    const int lunghezza = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, percorso.c_str(), -1, nullptr, 0);
    std::wstring largo(lunghezza > 0 ? static_cast<std::size_t>(lunghezza) : 1, L'\0');
    if (lunghezza <= 0 ||
        !MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, percorso.c_str(), -1, largo.data(), lunghezza)) {
        errore = "percorso non valido";
        return nullptr;
    }
    HMODULE libreria = LoadLibraryW(largo.c_str());
    if (!libreria) errore = "errore di sistema " + std::to_string(GetLastError());
    return reinterpret_cast<void *>(libreria);
}

void *SimboloLibreria(void *libreria, const char *nome)
{
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(libreria), nome));
}

void ScaricaLibreria(void *libreria) { FreeLibrary(static_cast<HMODULE>(libreria)); }
#else
void *CaricaLibreria(const std::string &percorso, std::string &errore)
{
    void *libreria = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!libreria) {
        const char *motivo = dlerror();
        errore = motivo ? motivo : "errore sconosciuto";
    }
    return libreria;
}

void *SimboloLibreria(void *libreria, const char *nome) { return dlsym(libreria, nome); }

void ScaricaLibreria(void *libreria) { dlclose(libreria); }
#endif

}  // namespace zentavo::engine
