// A private folder in the temporary directory for harnesses whose reader
// takes a path: made once per process, files in it overwritten on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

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

inline void ScriveByte(const std::filesystem::path &percorso, const uint8_t *dati, std::size_t n)
{
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(dati), static_cast<std::streamsize>(n));
    if (!f) std::abort();
}

// What a writer left in a file, for comparing it with the input.
inline std::vector<uint8_t> LeggeByte(const std::filesystem::path &percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    if (!f) std::abort();
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace zentavo::fuzz
