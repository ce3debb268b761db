#include "zentavo/archivio/file_binario.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {
namespace {

[[noreturn]] void ErroreFile(const std::string &azione, const std::filesystem::path &percorso, int codiceErrno)
{
    throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile " + azione + " il file \"" + TestoPercorso(percorso) +
                                              "\": " + std::strerror(codiceErrno));
}

}  // namespace

std::string TestoPercorso(const std::filesystem::path &percorso)
{
    const auto u8 = percorso.u8string();
    return std::string(u8.begin(), u8.end());
}

std::vector<uint8_t> LeggeFileIntero(const std::filesystem::path &percorso, std::uintmax_t massimo)
{
    // A folder opens as a stream on some systems and then claims an absurd
    // size; it is named for what it is instead.
    std::error_code codice;
    if (std::filesystem::is_directory(percorso, codice))
        throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile leggere il file \"" + TestoPercorso(percorso) +
                                                  "\": al suo posto c'è una cartella");
    // ifstream does not promise to set errno; cleared first so a failure
    // never reports the cause of some earlier, unrelated call.
    errno = 0;
    std::ifstream file(percorso, std::ios::binary | std::ios::ate);
    if (!file) ErroreFile("aprire", percorso, errno ? errno : ENOENT);
    const std::streamoff dimensione = file.tellg();
    if (dimensione < 0) ErroreFile("leggere", percorso, EIO);
    if (static_cast<std::uintmax_t>(dimensione) > massimo)
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Il file \"" + TestoPercorso(percorso) + "\" è troppo grande (" +
                                                     std::to_string(dimensione) + " byte)");
    std::vector<uint8_t> dati(static_cast<std::size_t>(dimensione));
    file.seekg(0);
    file.read(reinterpret_cast<char *>(dati.data()), dimensione);
    if (file.gcount() != dimensione) ErroreFile("leggere", percorso, EIO);
    return dati;
}

std::filesystem::path ScriveTemporaneo(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati)
{
    // A name of its own for every write (process number and a counter,
    // created exclusively): two programs saving the same file at once, or a
    // temporary left by a crash, never write into each other's file.
    static std::atomic<unsigned> contatore{0};
    std::filesystem::path temporaneo;
    int fd = -1;
    for (int tentativo = 0; fd < 0 && tentativo < 100; ++tentativo) {
        temporaneo = percorso;
        temporaneo += "." + std::to_string(::getpid()) + "." + std::to_string(contatore++) + ".tmp";
        fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) ErroreFile("creare", temporaneo, errno);
    std::size_t scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(fd, dati.data() + scritti, dati.size() - scritti);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            std::remove(temporaneo.c_str());
            ErroreFile("scrivere", temporaneo, e);
        }
        scritti += static_cast<std::size_t>(n);
    }
    const int esitoSync = ::fsync(fd);
    const int erroreSync = errno;
    if (::close(fd) != 0 || esitoSync != 0) {
        const int e = esitoSync != 0 ? erroreSync : errno;
        std::remove(temporaneo.c_str());
        ErroreFile("scrivere", temporaneo, e);
    }
    return temporaneo;
}

void SostituisceFile(const std::filesystem::path &temporaneo, const std::filesystem::path &percorso)
{
    if (std::rename(temporaneo.c_str(), percorso.c_str()) != 0) {
        const int e = errno;
        std::remove(temporaneo.c_str());
        ErroreFile("sostituire", percorso, e);
    }
}

void ScriveFileAtomico(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati)
{
    SostituisceFile(ScriveTemporaneo(percorso, dati), percorso);
}

}  // namespace zentavo
