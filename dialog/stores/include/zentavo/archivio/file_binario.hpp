// Whole-file reading with a size bound, and file replacement through a
// temporary file, for the stores' binary files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentavo {

// The whole file; throws ErroreZentavo(ZENTAVO_ERR_FILE) when it cannot be
// opened or read, and ZENTAVO_ERR_FORMATO when it is larger than `massimo`
// bytes (nothing is allocated for it then).
std::vector<uint8_t> LeggeFileIntero(const std::filesystem::path &percorso, std::uintmax_t massimo);

// Writes `dati` to a new temporary file beside `percorso` (a name no other
// write uses), flushed to disk. Returns the temporary's path; throws
// ErroreZentavo(ZENTAVO_ERR_FILE) after removing it on failure.
std::filesystem::path ScriveTemporaneo(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati);

// Renames the temporary over `percorso` (atomic on one file system); on
// failure removes the temporary and throws ErroreZentavo(ZENTAVO_ERR_FILE).
void SostituisceFile(const std::filesystem::path &temporaneo, const std::filesystem::path &percorso);

// Both in one: `percorso` then holds either its old content or `dati`.
void ScriveFileAtomico(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati);

// `percorso` as UTF-8 text for messages.
std::string TestoPercorso(const std::filesystem::path &percorso);

}  // namespace zentavo
