// Whole-file reading with a size bound, and file replacement through a
// temporary file, for the stores' binary files: the shared file library
// with the stores' error codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentavo::archivio {

// The whole file; throws ErroreZentavo(ZENTAVO_ERR_FILE) when it cannot be
// opened or read or is not a regular file (a folder or a pipe is refused at
// once, never waited on), and ZENTAVO_ERR_FORMATO when it is larger than
// `massimo` bytes (nothing is allocated for it then).
std::vector<uint8_t> LeggeFileIntero(const std::filesystem::path &percorso, std::uintmax_t massimo);

// Renames a file over `percorso` (atomic on one file system); on failure
// removes it and throws ErroreZentavo(ZENTAVO_ERR_FILE).
void SostituisceFile(const std::filesystem::path &temporaneo, const std::filesystem::path &percorso);

// `percorso` then holds either its old content or `dati`, written through
// an exclusive temporary beside it (zentavo/file/file_atomico.hpp); throws
// ErroreZentavo(ZENTAVO_ERR_FILE).
void ScriveFileAtomico(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati);

// `percorso` as UTF-8 text for messages.
std::string TestoPercorso(const std::filesystem::path &percorso);

}  // namespace zentavo::archivio
