// Whole files as bytes, and little-endian values inside them, for the tests
// of the stores' binary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zentavo::prova {

inline std::vector<uint8_t> LeggeByte(const std::filesystem::path &p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline void ScriveByte(const std::filesystem::path &p, const std::vector<uint8_t> &b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The value of type T stored at `offset`.
template <class T>
T ValoreA(const std::vector<uint8_t> &b, std::size_t offset)
{
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

inline int32_t Int32A(const std::vector<uint8_t> &b, std::size_t offset) { return ValoreA<int32_t>(b, offset); }

}  // namespace zentavo::prova
