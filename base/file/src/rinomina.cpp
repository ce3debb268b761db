#include "zentavo/file/rinomina.hpp"

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#endif

namespace zentavo::file {

void RinominaSostituendo(const std::filesystem::path &sorgente, const std::filesystem::path &destinazione,
                         std::error_code &errore)
{
    errore.clear();
#ifdef _WIN32
    // A file that another program holds open without delete sharing (a
    // reader of the previous version, a virus scanner) cannot be replaced
    // until it is closed: such a refusal is retried for up to a second.
    for (int tentativo = 0;; ++tentativo) {
        // Write-through: the call returns once the new name is on disk, as
        // the file's content already is (FileAtomico flushes before renaming).
        if (MoveFileExW(sorgente.c_str(), destinazione.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD codice = GetLastError();
        const bool occupato = codice == ERROR_ACCESS_DENIED || codice == ERROR_SHARING_VIOLATION ||
                              codice == ERROR_LOCK_VIOLATION;
        if (!occupato || tentativo == 100 || std::filesystem::is_directory(destinazione)) {
            errore = std::error_code(static_cast<int>(codice), std::system_category());
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
#else
    std::filesystem::rename(sorgente, destinazione, errore);
#endif
}

}  // namespace zentavo::file
