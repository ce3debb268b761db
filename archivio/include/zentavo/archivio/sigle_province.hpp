// "SigleProvince.txt": the two-letter province codes of the installed province
// layer, one line "SIGLA;Nome della provincia" each, in UTF-8, so that the
// command reads them without a GIS library.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentavo::archivio {

inline constexpr const char *kNomeFileSigleProvince = "SigleProvince.txt";

struct SiglaProvincia {
    std::string sigla, provincia;  // UTF-8
};

// Writes the file atomically; throws ErroreZentavo(ZENTAVO_ERR_FILE).
void ScriveSigleProvince(const std::filesystem::path &percorso, const std::vector<SiglaProvincia> &sigle);

// The codes in file order; empty when the file is missing. Throws
// ErroreZentavo(ZENTAVO_ERR_FILE) when it cannot be read and
// ZENTAVO_ERR_FORMATO for a line without ";" or a file over 1 MB.
std::vector<SiglaProvincia> LeggeSigleProvince(const std::filesystem::path &percorso);

}  // namespace zentavo::archivio
