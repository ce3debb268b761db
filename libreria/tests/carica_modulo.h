/* Loading the library under test by path and looking its exports up by
 * name, for the C and the C++ test programs alike: dlopen on POSIX,
 * LoadLibraryW on Windows (the path is UTF-8 and may hold any character). */
#ifndef ZENTAVO_CARICA_MODULO_H
#define ZENTAVO_CARICA_MODULO_H

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifdef _WIN32
typedef HMODULE ZentavoModulo;
#else
typedef void *ZentavoModulo;
#endif

/* NULL when the library cannot be loaded; ErroreModulo tells why. */
static inline ZentavoModulo CaricaModulo(const char *percorso)
{
#ifdef _WIN32
    wchar_t largo[32768];
    if (!MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, percorso, -1, largo, 32768)) return NULL;
    return LoadLibraryW(largo);
#else
    return dlopen(percorso, RTLD_NOW | RTLD_LOCAL);
#endif
}

/* A function export as a generic function pointer, NULL when it is missing. */
typedef void (*ZentavoFunzione)(void);
static inline ZentavoFunzione SimboloModulo(ZentavoModulo modulo, const char *nome)
{
#ifdef _WIN32
    return (ZentavoFunzione)(void (*)(void))GetProcAddress(modulo, nome);
#else
    /* POSIX guarantees that a dlsym result converts to a function pointer. */
    ZentavoFunzione f;
    void *simbolo = dlsym(modulo, nome);
    memcpy(&f, &simbolo, sizeof f);
    return f;
#endif
}

static inline void ScaricaModulo(ZentavoModulo modulo)
{
#ifdef _WIN32
    FreeLibrary(modulo);
#else
    dlclose(modulo);
#endif
}

/* Why the last load failed, for the test's message. */
static inline const char *ErroreModulo(void)
{
#ifdef _WIN32
    static char testo[64];
    snprintf(testo, sizeof testo, "LoadLibraryW: errore %lu", (unsigned long)GetLastError());
    return testo;
#else
    const char *e = dlerror();
    return e ? e : "dlopen failed";
#endif
}

#endif
