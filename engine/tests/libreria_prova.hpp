// A private copy of the built Zentavo_dll.so in a temporary folder, loaded with
// dlopen, so that each test controls the "GeoDati.dat" beside it.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "griglia_prova.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::prova {

class LibreriaProva {
public:
    LibreriaProva()
    {
        std::filesystem::copy_file(ZENTAVO_DLL_PATH, cartella_.percorso() / "Zentavo_dll.so");
        handle_ = dlopen((cartella_.percorso() / "Zentavo_dll.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(dlerror());
    }
    ~LibreriaProva() { dlclose(handle_); }
    LibreriaProva(const LibreriaProva &) = delete;
    LibreriaProva &operator=(const LibreriaProva &) = delete;

    template <class Funzione>
    Funzione *Esportazione(const char *nome) const
    {
        void *simbolo = dlsym(handle_, nome);
        if (!simbolo) throw std::runtime_error(std::string("missing export ") + nome);
        return reinterpret_cast<Funzione *>(simbolo);
    }

    std::filesystem::path FileGriglia() const { return cartella_.percorso() / "GeoDati.dat"; }

private:
    CartellaTemporanea cartella_;
    void *handle_ = nullptr;
};

}  // namespace zentavo::prova
