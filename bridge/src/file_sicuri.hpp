// File operations that never leave a half-written file behind: the new content
// goes to a temporary file beside the target, which then replaces the target
// in one rename. A failure leaves the previous file as it was. Reading and
// copying accept only regular files, so a pipe in a file's place is refused
// instead of waited on. (The shared file library, without exceptions.)
#pragma once

#include <optional>
#include <string>

namespace zentavo::bridge {

// Both return false on failure (nothing is thrown).
bool ScriveFileIntero(const std::string &percorso, const std::string &contenuto);
bool CopiaFile(const std::string &sorgente, const std::string &destinazione);

// The whole content of a file no larger than `dimensioneMassima` bytes.
std::optional<std::string> LeggeFileIntero(const std::string &percorso, size_t dimensioneMassima);

bool EsisteFile(const std::string &percorso);

}  // namespace zentavo::bridge
