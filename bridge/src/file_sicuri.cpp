#include "file_sicuri.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

namespace zentavo::ponte {

namespace {

bool ScriveTutto(int descrittore, const char *dati, size_t quanti)
{
    while (quanti > 0) {
        const ssize_t scritti = ::write(descrittore, dati, quanti);
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        dati += scritti;
        quanti -= static_cast<size_t>(scritti);
    }
    return true;
}

// Writes through `scrive` into a fresh temporary file beside `destinazione`,
// then renames it over the destination.
bool SostituisceFile(const std::string &destinazione, const std::function<bool(int)> &scrive)
{
    static std::atomic<unsigned> contatore{0};
    const std::string temporaneo = destinazione + ".tmp-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(contatore.fetch_add(1));
    // Created with the usual permissions (0666 less the umask), like any file
    // the user saves.
    const int descrittore = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descrittore < 0) return false;
    bool riuscito = scrive(descrittore) && ::fsync(descrittore) == 0;
    riuscito = ::close(descrittore) == 0 && riuscito;
    if (riuscito && std::rename(temporaneo.c_str(), destinazione.c_str()) == 0) return true;
    ::unlink(temporaneo.c_str());
    return false;
}

}  // namespace

bool ScriveFileIntero(const std::string &percorso, const std::string &contenuto)
{
    return SostituisceFile(percorso, [&](int d) { return ScriveTutto(d, contenuto.data(), contenuto.size()); });
}

bool CopiaFile(const std::string &sorgente, const std::string &destinazione)
{
    const int origine = ::open(sorgente.c_str(), O_RDONLY | O_CLOEXEC);
    if (origine < 0) return false;
    const bool riuscito = SostituisceFile(destinazione, [&](int d) {
        char blocco[64 * 1024];
        for (;;) {
            const ssize_t letti = ::read(origine, blocco, sizeof blocco);
            if (letti == 0) return true;
            if (letti < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (!ScriveTutto(d, blocco, static_cast<size_t>(letti))) return false;
        }
    });
    ::close(origine);
    return riuscito;
}

std::optional<std::string> LeggeFileIntero(const std::string &percorso, size_t dimensioneMassima)
{
    std::ifstream file(percorso, std::ios::binary);
    if (!file) return std::nullopt;
    std::string contenuto;
    char blocco[4096];
    while (file.read(blocco, sizeof blocco) || file.gcount() > 0) {
        contenuto.append(blocco, static_cast<size_t>(file.gcount()));
        if (contenuto.size() > dimensioneMassima) return std::nullopt;
    }
    if (file.bad()) return std::nullopt;
    return contenuto;
}

bool EsisteFile(const std::string &percorso)
{
    struct stat informazioni{};
    return ::stat(percorso.c_str(), &informazioni) == 0 && S_ISREG(informazioni.st_mode);
}

}  // namespace zentavo::ponte
