// What a whole run of the command costs, start-up included, next to a
// program doing the same work on the engine alone (programma_solo_motore),
// measured in the same run: CPU time and peak resident memory of each child
// process (median of the runs), and the ratios.
//
// Usage: zentavo_bench_avvio [runs]   (15 by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Misura {
    double cpuMs = 0;
    double rssMb = 0;
    bool riuscito = false;
};

// One run of the program with its output thrown away.
Misura Esegue(const std::vector<std::string> &argomenti)
{
    std::vector<char *> argv;
    for (const std::string &a : argomenti) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // the child must not print what is buffered here
    const pid_t figlio = fork();
    if (figlio == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Misura m;
    int stato = 0;
    rusage uso{};
    if (figlio < 0 || wait4(figlio, &stato, 0, &uso) != figlio) return m;
    m.riuscito = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    m.cpuMs = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
              static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-3;
    m.rssMb = static_cast<double>(uso.ru_maxrss) / 1024.0;
    return m;
}

Misura Mediana(const std::vector<std::string> &argomenti, int volte)
{
    std::vector<double> cpu, rss;
    for (int i = 0; i < volte; ++i) {
        const Misura m = Esegue(argomenti);
        if (!m.riuscito) return m;
        cpu.push_back(m.cpuMs);
        rss.push_back(m.rssMb);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(rss.begin(), rss.end());
    return {cpu[cpu.size() / 2], rss[rss.size() / 2], true};
}

}  // namespace

int main(int argc, char **argv)
{
    const int volte = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string cartella = ZENTAVO_CARTELLA_INSTALLAZIONE;
    struct Caso {
        const char *nome;
        std::vector<std::string> argomenti;
        double obiettivo;  // times the engine-only program; 0: none
    };
    const std::vector<Caso> casi = {
        {"solo motore (riferimento)", {PROGRAMMA_SOLO_MOTORE, cartella}, 0},
        {"zentavo parametri --lon --lat",
         {ZENTAVO_ESEGUIBILE, "parametri", "--lon", "12.5", "--lat", "41.9", "--cartella", cartella}, 2},
        {"zentavo parametri --comune Roma", {ZENTAVO_ESEGUIBILE, "parametri", "--comune", "Roma", "--cartella", cartella}, 3},
        {"zentavo --versione", {ZENTAVO_ESEGUIBILE, "--versione"}, 0},
    };
    std::printf("Esecuzioni intere in un processo nuovo, mediana di %d prove\n", volte);
    double riferimento = 0;
    bool riuscito = true;
    for (const Caso &caso : casi) {
        const Misura m = Mediana(caso.argomenti, volte);
        if (!m.riuscito) {
            std::printf("%-34s NON riuscito (codice d'uscita diverso da 0)\n", caso.nome);
            riuscito = false;
            continue;
        }
        if (riferimento == 0) riferimento = m.cpuMs;
        std::printf("%-34s CPU %7.1f ms   memoria massima %6.1f MB", caso.nome, m.cpuMs, m.rssMb);
        if (caso.obiettivo > 0)
            std::printf("   %.2fx il riferimento (obiettivo <= %.0fx)", m.cpuMs / riferimento, caso.obiettivo);
        std::printf("\n");
    }
    return riuscito ? 0 : 1;
}
