// A private folder in the temporary directory for harnesses whose reader
// takes a path: made once per process, files in it overwritten on every run
// (a fresh folder per run would cost more than the reader). Files are read and
// written with the tests' own helpers (zentavo/prova/file_prova.hpp).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "zentavo/prova/file_prova.hpp"

namespace zentavo::fuzz {

inline const std::filesystem::path &CartellaTemporanea()
{
    static const std::filesystem::path cartella = [] {
        std::string modello = (std::filesystem::temp_directory_path() / "zentavo_fuzz_XXXXXX").string();
        if (!mkdtemp(modello.data())) std::abort();
        return std::filesystem::path(modello);
    }();
    return cartella;
}

}  // namespace zentavo::fuzz
