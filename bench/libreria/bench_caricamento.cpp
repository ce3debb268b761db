// What loading Zentavo_dll costs a host that only calculates, printed as
// figures and as ratios to a library made of the calculation exports alone
// (the engine-only reference), measured in the same run: CPU time of the
// load, resident memory it adds, shared objects it brings in, and whether any
// of them is Qt or GDAL. Each load runs in a fresh child process, so that
// nothing is loaded before it; the median of the runs is printed. Loading the
// dialog module as well is shown for comparison (what the first
// VisualizzaDialog call adds).
//
// Usage: bench_caricamento [runs]   (15 by default)
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Misura {
    double cpuMs = 0;
    double rssMb = 0;
    int oggetti = 0;
    bool qt = false;
    bool gdal = false;
    bool riuscito = false;
};

double MsCpu()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-3;
}

double MbResidenti()
{
    long pagine = 0, residenti = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pagine, &residenti) != 2) residenti = 0;
        std::fclose(f);
    }
    return static_cast<double>(residenti) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Oggetti {
    int numero = 0;
    bool qt = false;
    bool gdal = false;
};

Oggetti OggettiCaricati()
{
    Oggetti oggetti;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *dati) {
            auto &o = *static_cast<Oggetti *>(dati);
            ++o.numero;
            const char *nome = info->dlpi_name ? info->dlpi_name : "";
            if (std::strstr(nome, "libQt")) o.qt = true;
            if (std::strstr(nome, "libgdal")) o.gdal = true;
            return 0;
        },
        &oggetti);
    return oggetti;
}

// Loads the libraries in a child process and reports what that cost.
Misura MisuraNelFiglio(const std::vector<std::string> &librerie)
{
    int tubo[2];
    if (pipe(tubo) != 0) return {};
    std::fflush(stdout);  // the child must not print what is buffered here
    const pid_t figlio = fork();
    if (figlio == 0) {
        close(tubo[0]);
        Misura m;
        const Oggetti prima = OggettiCaricati();
        const double rssPrima = MbResidenti();
        const double cpuPrima = MsCpu();
        m.riuscito = true;
        for (const std::string &libreria : librerie)
            if (!dlopen(libreria.c_str(), RTLD_NOW | RTLD_LOCAL)) {
                std::fprintf(stderr, "%s\n", dlerror());
                m.riuscito = false;
            }
        m.cpuMs = MsCpu() - cpuPrima;
        m.rssMb = MbResidenti() - rssPrima;
        const Oggetti dopo = OggettiCaricati();
        m.oggetti = dopo.numero - prima.numero;
        m.qt = dopo.qt;
        m.gdal = dopo.gdal;
        const bool scritto = write(tubo[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(scritto ? 0 : 1);
    }
    close(tubo[1]);
    Misura m;
    const bool letto = figlio > 0 && read(tubo[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
    close(tubo[0]);
    int stato = 0;
    if (figlio > 0) waitpid(figlio, &stato, 0);
    if (!letto || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) m.riuscito = false;
    return m;
}

// The median of `volte` loads, field by field.
Misura Mediana(const std::vector<std::string> &librerie, int volte)
{
    std::vector<Misura> misure;
    for (int i = 0; i < volte; ++i) {
        misure.push_back(MisuraNelFiglio(librerie));
        if (!misure.back().riuscito) return misure.back();
    }
    auto mediana = [&](auto campo) {
        std::vector<double> valori;
        for (const Misura &m : misure) valori.push_back(campo(m));
        std::nth_element(valori.begin(), valori.begin() + valori.size() / 2, valori.end());
        return valori[valori.size() / 2];
    };
    Misura m = misure.front();
    m.cpuMs = mediana([](const Misura &x) { return x.cpuMs; });
    m.rssMb = mediana([](const Misura &x) { return x.rssMb; });
    m.oggetti = static_cast<int>(mediana([](const Misura &x) { return static_cast<double>(x.oggetti); }));
    return m;
}

bool Stampa(const char *nome, const Misura &m)
{
    if (!m.riuscito) {
        std::printf("%-36s caricamento NON riuscito\n", nome);
        return false;
    }
    std::printf("%-36s CPU %7.2f ms   RSS +%6.1f MB   oggetti condivisi +%3d   Qt: %s   GDAL: %s\n", nome, m.cpuMs,
                m.rssMb, m.oggetti, m.qt ? "sì" : "no", m.gdal ? "sì" : "no");
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    const int volte = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::printf("Caricamento in un processo nuovo, mediana di %d prove\n", volte);

    const Misura riferimento = Mediana({RIFERIMENTO}, volte);
    const Misura libreria = Mediana({LIBRERIA}, volte);
    bool riuscito = Stampa("libreria di solo motore (riferimento)", riferimento);
    riuscito = Stampa("Zentavo_dll", libreria) && riuscito;
#ifdef MODULO_DIALOGO
    Stampa("Zentavo_dll + modulo della mappa", Mediana({LIBRERIA, MODULO_DIALOGO}, volte));
#endif
    if (!riuscito) return 1;

    // Sub-millisecond differences are noise; the ratios use at least 0.1 ms
    // and 0.1 MB below the line.
    const double rapportoCpu = libreria.cpuMs / std::max(riferimento.cpuMs, 0.1);
    const double rapportoRss = std::max(libreria.rssMb, 0.1) / std::max(riferimento.rssMb, 0.1);
    std::printf("Zentavo_dll / riferimento: tempo %.2fx, RSS %.2fx (obiettivo <= 1.5x); Qt o GDAL caricati: %s\n",
                rapportoCpu, rapportoRss, libreria.qt || libreria.gdal ? "SÌ" : "no");
    return 0;
}
