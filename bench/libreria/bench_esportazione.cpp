// What one CalcolaParametriSismici call costs a host, printed as ratios to a
// plain read of the same "GeoDati.dat" measured in the same run (the export
// re-reads the file on every call, so the read is its floor):
// - a call with the file unchanged since the previous one, against open +
//   one read of the whole file into a page-aligned buffer already in use +
//   close;
// - the first call after loading the library, against the first read of a
//   fresh process into a fresh buffer. Each of these runs in its own child
//   process, so that nothing of an earlier run is in memory.
// Medians of the runs. The grid is the install folder's (real data when the
// build has it), next to a copy of the library in a temporary folder.
//
// Usage: bench_esportazione [runs]   (300 calls, a tenth of that first calls)
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "zentavo/zentavo_dll.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDimensione = 3096288;
using Esportazione = decltype(&CalcolaParametriSismici);

double AdessoUs()
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A buffer for the plain read, starting at a page boundary: the system copies
// a file's cached pages into page-aligned memory fastest, and the library
// reads its slices there too, so the reference is the fastest plain read
// (with the malloc'd start, 16 bytes past a boundary, it is about 3 % slower).
struct Libera {
    void operator()(unsigned char *p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char[], Libera>;
Buffer NuovoBuffer()
{
    constexpr std::size_t kPagina = 4096;
    return Buffer(static_cast<unsigned char *>(std::aligned_alloc(kPagina, (kDimensione + kPagina - 1) / kPagina * kPagina)));
}

// Open, one read of the whole file, close; false when it read short.
bool LetturaSemplice(const fs::path &file, unsigned char *buffer)
{
    const int fd = open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    std::size_t letti = 0;
    while (letti < kDimensione) {
        const ssize_t n = read(fd, buffer + letti, kDimensione - letti);
        if (n <= 0) break;
        letti += static_cast<std::size_t>(n);
    }
    close(fd);
    return letti == kDimensione;
}

Esportazione CaricaEsportazione(const fs::path &libreria)
{
    void *modulo = dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL);
    return modulo ? reinterpret_cast<Esportazione>(dlsym(modulo, "CalcolaParametriSismici")) : nullptr;
}

bool Calcola(Esportazione calcola)
{
    TGIS_DatiOut rec{};
    calcola(12.4964f, 41.9028f, 50, 2, 0, &rec);
    return rec.NumVert > 0;
}

// Runs `misura` in a child process and returns what it measured (µs), or
// a negative value when it failed.
template <class Misura>
double InUnFiglio(Misura misura)
{
    int tubo[2];
    if (pipe(tubo) != 0) return -1;
    const pid_t figlio = fork();
    if (figlio == 0) {
        close(tubo[0]);
        const double us = misura();
        const ssize_t scritti = write(tubo[1], &us, sizeof us);
        _exit(scritti == sizeof us ? 0 : 1);
    }
    close(tubo[1]);
    double us = -1;
    if (figlio < 0 || read(tubo[0], &us, sizeof us) != sizeof us) us = -1;
    close(tubo[0]);
    if (figlio > 0) waitpid(figlio, nullptr, 0);
    return us;
}

void Stampa(const char *cosa, double us, const char *riferimento, double usRiferimento, double obiettivo)
{
    std::printf("%-42s %8.1f us   %-36s %8.1f us   rapporto %5.2f (obiettivo <= %.1f)\n", cosa, us, riferimento,
                usRiferimento, us / usRiferimento, obiettivo);
}

}  // namespace

int main(int argc, char **argv)
{
    const int chiamate = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const fs::path cartella = fs::temp_directory_path() / ("zentavo_bench_esportazione_" + std::to_string(getpid()));
    fs::create_directories(cartella);
    const fs::path griglia = cartella / "GeoDati.dat";
    const fs::path libreria = cartella / "Zentavo_dll.so";
    fs::copy_file(fs::path(ZENTAVO_CARTELLA_INSTALLAZIONE) / "GeoDati.dat", griglia);
    fs::copy_file(LIBRERIA, libreria);
    int esito = 0;

    const Buffer buffer = NuovoBuffer();
    const Esportazione calcola = CaricaEsportazione(libreria);
    if (!calcola || !Calcola(calcola) || !buffer || !LetturaSemplice(griglia, buffer.get())) {
        std::printf("FALLITO: libreria %s o griglia %s non utilizzabili\n", libreria.c_str(), griglia.c_str());
        esito = 1;
    } else {
        // Interleaved, so that both see the same machine.
        std::vector<double> esportazione, lettura;
        for (int i = 0; i < chiamate; ++i) {
            double t = AdessoUs();
            Calcola(calcola);
            esportazione.push_back(AdessoUs() - t);
            t = AdessoUs();
            LetturaSemplice(griglia, buffer.get());
            lettura.push_back(AdessoUs() - t);
        }
        Stampa("chiamata, file invariato", Mediana(esportazione), "lettura semplice", Mediana(lettura), 1.5);

        std::vector<double> prima, primaLettura;
        for (int i = 0; i < std::max(5, chiamate / 10); ++i) {
            prima.push_back(InUnFiglio([&] {
                const Esportazione nuova = CaricaEsportazione(libreria);
                if (!nuova) return -1.0;
                const double t = AdessoUs();
                return Calcola(nuova) ? AdessoUs() - t : -1.0;
            }));
            primaLettura.push_back(InUnFiglio([&] {
                const double t = AdessoUs();
                const Buffer nuovo = NuovoBuffer();
                return nuovo && LetturaSemplice(griglia, nuovo.get()) ? AdessoUs() - t : -1.0;
            }));
        }
        if (*std::min_element(prima.begin(), prima.end()) < 0 ||
            *std::min_element(primaLettura.begin(), primaLettura.end()) < 0) {
            std::printf("FALLITO: una prima chiamata o una prima lettura non è riuscita\n");
            esito = 1;
        } else {
            Stampa("prima chiamata dopo il caricamento", Mediana(prima), "prima lettura, buffer nuovo",
                   Mediana(primaLettura), 2.0);
        }
    }
    std::error_code ignorato;
    fs::remove_all(cartella, ignorato);
    return esito;
}
