/*
 * Whole-file binary read and write helpers: the readers return the entire contents as text or
 * bytes, and the text writer delegates to the byte writer, then optionally marks the file
 * executable.
 */
#include "zentavo/prova/file_prova.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zentavo::prova {
namespace fs = std::filesystem;

std::string LeggeFile(const fs::path &percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    // A file that cannot be opened yields an empty result rather than an error.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> LeggeByte(const fs::path &percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ScriveFile(const fs::path &percorso, const std::string &contenuto, bool eseguibile)
{
    // If the write fails, the exception skips the permission change.
    ScriveByte(percorso, std::span(reinterpret_cast<const uint8_t *>(contenuto.data()), contenuto.size()));
    if (eseguibile)
        fs::permissions(percorso, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
}

void ScriveByte(const fs::path &percorso, std::span<const uint8_t> byte)
{
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(byte.data()), static_cast<std::streamsize>(byte.size()));
    // The stream state covers both a failed open and a failed write.
    if (!f) throw std::runtime_error("cannot write the test file " + percorso.string());
}

}  // namespace zentavo::prova
