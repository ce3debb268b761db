// Batch throughput at scale, printed as figures: sites per CPU-second of the
// site computation alone (grid in memory, records discarded) and of the whole
// `zentavo lotto` command (CSV in and out, a file written) in its one-row-per-
// site shape and its long shape, with 1 and 2
// threads, for 100,000 and 1,000,000 sites, and the command's peak resident
// memory, then the goals' ratios (the command against the computation alone
// and against 200,000 sites per CPU-second, two threads against one). The
// command runs as a child process, so its CPU time and peak
// memory are its own (getrusage of the child). A run of the command that
// fails prints why instead of figures, and the program then ends with 1.
//
// Usage: zentavo_bench_lotto_scala [number of sites ...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/engine/datum.hpp"

namespace {

using namespace zentavo;
using namespace zentavo::cli;
namespace fs = std::filesystem;

double SecondiCpu(const rusage &u)
{
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double Adesso()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sites (ED50) a few km off the grid's points, spread over all of Italy; a
// few fall in the sea and fail as in real lists.
std::vector<CoordED50> Siti(const engine::TGrigliaGeoDati &griglia, long n)
{
    std::vector<CoordED50> siti;
    siti.reserve(static_cast<std::size_t>(n));
    unsigned long stato = 12345;
    auto caso = [&] {
        stato = stato * 6364136223846793005UL + 1442695040888963407UL;
        return static_cast<double>(stato >> 11) / 9007199254740992.0;
    };
    for (long i = 0; i < n; ++i) {
        const int punto = static_cast<int>(caso() * engine::kPuntiGriglia);
        siti.push_back({static_cast<float>(griglia[0].Lon[punto] + (caso() - 0.5) * 0.08),
                        static_cast<float>(griglia[0].Lat[punto] + (caso() - 0.5) * 0.08)});
    }
    return siti;
}

void ScriveIngresso(const fs::path &file, const std::vector<CoordED50> &siti)
{
    std::ofstream f(file);
    f << "id,lon,lat\n";
    char riga[64];
    for (std::size_t i = 0; i < siti.size(); ++i) {
        std::snprintf(riga, sizeof riga, "%zu,%.5f,%.5f\n", i + 1, static_cast<double>(siti[i].lon),
                      static_cast<double>(siti[i].lat));
        f << riga;
    }
}

// Sites per CPU-second and per second of wall time.
struct Ritmo {
    double cpu = 0, parete = 0;
};

// The site computation alone, split over `nThread` threads.
Ritmo SoloCalcolo(const Calcolatore &calcolatore, const std::vector<CoordED50> &siti, int nThread)
{
    rusage prima{}, dopo{};
    getrusage(RUSAGE_SELF, &prima);
    const double inizio = Adesso();
    std::vector<std::jthread> thread;
    for (int t = 0; t < nThread; ++t)
        thread.emplace_back([&, t] {
            CalcoloSiti calcolo(calcolatore);
            const DatiOpera opera;
            for (std::size_t i = static_cast<std::size_t>(t); i < siti.size(); i += static_cast<std::size_t>(nThread)) {
                try {
                    const TGIS_DatiOut rec = calcolo.Calcola(siti[i], opera);
                    asm volatile("" : : "r"(&rec) : "memory");
                } catch (const std::exception &) {
                }
            }
        });
    thread.clear();
    const double parete = Adesso() - inizio;
    getrusage(RUSAGE_SELF, &dopo);
    const double cpu = SecondiCpu(dopo) - SecondiCpu(prima);
    const double n = static_cast<double>(siti.size());
    std::printf("calcolo  %8zu siti  %d thread  cpu %7.3f s  parete %7.3f s  %9.0f siti/s-cpu  %9.0f siti/s\n",
                siti.size(), nThread, cpu, parete, n / cpu, n / parete);
    return {n / cpu, n / parete};
}

// Why the child did not run the batch through, or nothing. A batch with
// sites it could not compute ends with status 1 too (some of these sites lie
// in the sea), so status 1 counts as a failure only when the output file is
// missing: the command renames it into place at the very end of the batch.
std::optional<std::string> Fallimento(int esito, const fs::path &uscita, const fs::path &errori)
{
    std::string motivo;
    if (WIFSIGNALED(esito))
        motivo = "segnale " + std::to_string(WTERMSIG(esito));
    else if (!WIFEXITED(esito) || WEXITSTATUS(esito) > 1)
        motivo = "uscita " + std::to_string(WIFEXITED(esito) ? WEXITSTATUS(esito) : -1);
    else if (!fs::exists(uscita))
        motivo = "uscita " + std::to_string(WEXITSTATUS(esito)) + " senza file dei risultati";
    else
        return std::nullopt;
    std::ifstream messaggi(errori);
    std::string riga;
    if (std::getline(messaggi, riga)) motivo += ": " + riga;
    return motivo;
}

// The whole command on a file, as a child process; nothing when it failed.
std::optional<Ritmo> Comando(const fs::path &ingresso, const fs::path &uscita, const fs::path &errori, long n, int nThread,
             const char *forma)
{
    const std::string thread = std::to_string(nThread);
    fs::remove(uscita);
    const double inizio = Adesso();
    const pid_t figlio = fork();
    if (figlio == 0) {
        std::freopen(errori.c_str(), "w", stderr);
        execl(ZENTAVO_ESEGUIBILE, "zentavo", "lotto", "--cartella", ZENTAVO_CARTELLA_INSTALLAZIONE, "--ed50",
              "--thread", thread.c_str(), "--formato", forma, "-i", ingresso.c_str(), "-o", uscita.c_str(),
              static_cast<char *>(nullptr));
        std::fprintf(stderr, "exec di %s: %s\n", ZENTAVO_ESEGUIBILE, std::strerror(errno));
        std::fflush(stderr);  // _exit flushes nothing
        _exit(127);
    }
    int esito = 0;
    rusage u{};
    if (figlio < 0 || wait4(figlio, &esito, 0, &u) != figlio) {
        std::printf("lotto %-6s %8ld siti  %d thread  FALLITO: %s\n", forma, n, nThread, std::strerror(errno));
        return std::nullopt;
    }
    const double parete = Adesso() - inizio;
    const double cpu = SecondiCpu(u);
    if (const auto motivo = Fallimento(esito, uscita, errori)) {
        std::printf("lotto %-6s %8ld siti  %d thread  FALLITO (%s)\n", forma, n, nThread, motivo->c_str());
        std::fflush(stdout);
        return std::nullopt;
    }
    std::printf("lotto %-6s %8ld siti  %d thread  cpu %7.3f s  parete %7.3f s  %9.0f siti/s-cpu  %9.0f siti/s  "
                "RSS max %6.1f MB\n",
                forma, n, nThread, cpu, parete, static_cast<double>(n) / cpu, static_cast<double>(n) / parete,
                static_cast<double>(u.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    return Ritmo{static_cast<double>(n) / cpu, static_cast<double>(n) / parete};
}

}  // namespace

int main(int argc, char **argv)
{
    std::vector<long> quanti;
    for (int i = 1; i < argc; ++i) quanti.push_back(std::atol(argv[i]));
    if (quanti.empty()) quanti = {100000, 1000000};

    const Calcolatore calcolatore(ZENTAVO_CARTELLA_INSTALLAZIONE);
    zentavo::prova::CartellaTemporanea cartella;
    std::printf("core: %u\n", std::thread::hardware_concurrency());
    const fs::path uscita = cartella.percorso() / "risultati.csv";
    const fs::path errori = cartella.percorso() / "errori.txt";
    bool fallite = false;
    for (const long n : quanti) {
        const std::vector<CoordED50> siti = Siti(calcolatore.Griglia(), n);
        const Ritmo calcolo = SoloCalcolo(calcolatore, siti, 1);
        SoloCalcolo(calcolatore, siti, 2);
        const fs::path ingresso = cartella.percorso() / "siti.csv";
        ScriveIngresso(ingresso, siti);
        std::optional<Ritmo> breve[2];
        for (const char *forma : {"breve", "lungo"})
            for (const int t : {1, 2}) {
                const std::optional<Ritmo> ritmo = Comando(ingresso, uscita, errori, n, t, forma);
                if (!ritmo) fallite = true;
                if (std::string(forma) == "breve") breve[t - 1] = ritmo;
            }
        // The figures of the batch's goals, as ratios measured in this run.
        if (breve[0] && breve[1])
            std::printf("rapporti %8ld siti: lotto breve 1 thread / solo calcolo 1 thread %.2f; lotto breve 1 "
                        "thread / 200000 siti/s-cpu %.2f (obiettivo >= 1.0); lotto breve 2 thread / 1 thread, "
                        "parete, %.2f (obiettivo >= 1.8 a macchina libera)\n",
                        n, breve[0]->cpu / calcolo.cpu, breve[0]->cpu / 200000.0, breve[1]->parete / breve[0]->parete);
        std::fflush(stdout);
    }
    return fallite ? 1 : 0;
}
