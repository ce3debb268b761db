// Renaming a file over another in one step, on every system.
#pragma once

#include <filesystem>
#include <system_error>

namespace zentavo::file {

// Renames `sorgente` to `destinazione`, replacing a file already there; the
// destination never disappears in between. The C and C++ run times of
// MinGW refuse to rename over an existing file on Windows ("file exists"),
// so that system takes MoveFileExW with MOVEFILE_REPLACE_EXISTING instead.
// Sets `errore` on failure (nothing is thrown); a folder in the
// destination's place is never replaced.
void RinominaSostituendo(const std::filesystem::path &sorgente, const std::filesystem::path &destinazione,
                         std::error_code &errore);

}  // namespace zentavo::file
