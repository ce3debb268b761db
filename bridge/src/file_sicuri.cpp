/*
 * Adapts the shared file library to calls that report failure through their result: each function
 * catches the library's file error and returns false or nothing, while exceptions of other types
 * still propagate. Writing and copying go through the library's atomic file, so the target changes
 * only once the new content is complete. EsisteFile asks the system directly.
 */
#include "file_sicuri.hpp"

#include <sys/stat.h>

#include <vector>

#include "zentavo/file/file_atomico.hpp"

namespace zentavo::bridge {

bool ScriveFileIntero(const std::string &percorso, const std::string &contenuto)
{
    try {
        file::ScriveFileAtomico(percorso, contenuto);
        return true;
    } catch (const file::ErroreFile &) {
        return false;
    }
}

bool CopiaFile(const std::string &sorgente, const std::string &destinazione)
{
    try {
        file::FileInLettura origine(sorgente);
        file::FileAtomico copia(destinazione);
        std::vector<char> blocco(64 * 1024);
        while (const std::size_t letti = origine.Legge(blocco.data(), blocco.size())) copia.Scrive(blocco.data(), letti);
        copia.Conferma();
        return true;
    } catch (const file::ErroreFile &) {
        return false;
    }
}

std::optional<std::string> LeggeFileIntero(const std::string &percorso, size_t dimensioneMassima)
{
    try {
        const std::vector<std::uint8_t> dati = file::LeggeFileRegolare(percorso, dimensioneMassima);
        return std::string(dati.begin(), dati.end());
    } catch (const file::ErroreFile &) {
        return std::nullopt;
    }
}

bool EsisteFile(const std::string &percorso)
{
    struct stat informazioni{};
    // stat follows symbolic links, so a link to a regular file counts. A directory, a pipe or a
    // failed stat gives false.
    return ::stat(percorso.c_str(), &informazioni) == 0 && S_ISREG(informazioni.st_mode);
}

}  // namespace zentavo::bridge
