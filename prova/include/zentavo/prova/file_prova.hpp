// Files read and written whole, and little-endian values inside them, for
// every module's tests of what the code under test writes and reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zentavo::prova {

// The whole file; empty when it cannot be read (a test then fails on the
// content it expected).
std::string LeggeFile(const std::filesystem::path &percorso);
std::vector<uint8_t> LeggeByte(const std::filesystem::path &percorso);

// Replaces the file's content; `eseguibile` also gives it execute permission.
// Throws std::runtime_error when it cannot be written.
void ScriveFile(const std::filesystem::path &percorso, const std::string &contenuto, bool eseguibile = false);
void ScriveByte(const std::filesystem::path &percorso, std::span<const uint8_t> byte);

// The value of type T stored at `posizione`.
template <class T>
T ValoreA(const std::vector<uint8_t> &byte, std::size_t posizione)
{
    T v;
    std::memcpy(&v, byte.data() + posizione, sizeof v);
    return v;
}

inline int32_t Int32A(const std::vector<uint8_t> &byte, std::size_t posizione)
{
    return ValoreA<int32_t>(byte, posizione);
}

}  // namespace zentavo::prova
