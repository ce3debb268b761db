// A private copy of the built library in a temporary folder, loaded by path,
// so that each test controls the "GeoDati.dat" beside it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "carica_modulo.h"
#include "griglia_prova.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::prova {

class LibreriaProva {
public:
    // `sottocartella` (UTF-8), when given, is created in the temporary folder
    // and holds the copy.
    explicit LibreriaProva(const std::string &sottocartella = {})
        : cartellaLibreria_(cartella_.percorso() / file::PercorsoDaTesto(sottocartella))
    {
        std::filesystem::create_directories(cartellaLibreria_);
        const std::filesystem::path copia = cartellaLibreria_ / ZENTAVO_DLL_NOME;
        std::filesystem::copy_file(ZENTAVO_DLL_PATH, copia);
        const auto u8 = copia.u8string();
        modulo_ = CaricaModulo(std::string(u8.begin(), u8.end()).c_str());
        if (!modulo_) throw std::runtime_error(ErroreModulo());
    }
    ~LibreriaProva() { ScaricaModulo(modulo_); }
    LibreriaProva(const LibreriaProva &) = delete;
    LibreriaProva &operator=(const LibreriaProva &) = delete;

    template <class Funzione>
    Funzione *Esportazione(const char *nome) const
    {
        const ZentavoFunzione simbolo = SimboloModulo(modulo_, nome);
        if (!simbolo) throw std::runtime_error(std::string("missing export ") + nome);
        return reinterpret_cast<Funzione *>(simbolo);
    }

    std::filesystem::path Cartella() const { return cartellaLibreria_; }
    std::filesystem::path FileGriglia() const { return cartellaLibreria_ / "GeoDati.dat"; }

private:
    CartellaTemporanea cartella_;
    std::filesystem::path cartellaLibreria_;
    ZentavoModulo modulo_ = nullptr;
};

}  // namespace zentavo::prova
