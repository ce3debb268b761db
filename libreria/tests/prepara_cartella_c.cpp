// Prepares the folder for the C program test: a copy of the library beside a
// small lattice grid around (12.0..12.45, 41.5..41.95).
#include <filesystem>
#include <iostream>

#include "griglia_prova.hpp"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "uso: prepara_cartella_c <libreria> <cartella>\n";
        return 2;
    }
    namespace fs = std::filesystem;
    using namespace zentavo;
    const fs::path cartella = argv[2];
    fs::create_directories(cartella);
    // Removed first: copy_file's overwrite option fails on MinGW when the
    // target exists.
    const fs::path libreria = cartella / fs::path(argv[1]).filename();
    fs::remove(libreria);
    fs::copy_file(argv[1], libreria);
    const auto griglia = prova::GrigliaCompleta(prova::Reticolo(
        12.0f, 41.5f, 0.05f, 10, 10, 100, [](int, int) { return prova::ValoriCrescenti(); }));
    engine::ScriveGeoDati((cartella / "GeoDati.dat").string(), *griglia);
    return 0;
}
