// What a batch site costs by where it lies, printed as ratios to a site
// inside the grid measured in the same run: sites spread uniformly over the
// grid's land (a survey), sites at sea within the grid's extent, sites far
// outside it (the rest of the world). The whole batch path runs in this
// process (CSV in, the default shape out, one thread), on the install
// folder's grid; CPU time of the process per site, best of three runs.
//
// Usage: zentavo_bench_fuori_griglia [sites per case]   (100,000 by default)
#include <ctime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "zentavo/cli/lotto.hpp"

namespace {

using namespace zentavo::cli;

double SecondiCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Grid's extent in ED50 degrees, a little wider than the points.
constexpr float kLonMin = 6.5f, kLonMax = 18.6f, kLatMin = 35.4f, kLatMax = 47.1f;

// `n` sites (ED50) drawn by `estrae` that `tiene` keeps, as a CSV.
template <class Estrae, class Tiene>
std::string Siti(long n, Estrae estrae, Tiene tiene)
{
    std::string csv = "id,lon,lat\n";
    char riga[64];
    for (long i = 0; i < n;) {
        const CoordED50 s = estrae();
        if (!tiene(s)) continue;
        std::snprintf(riga, sizeof riga, "%ld,%.5f,%.5f\n", ++i, static_cast<double>(s.lon), static_cast<double>(s.lat));
        csv += riga;
    }
    return csv;
}

// CPU seconds per site of the batch on `csv`, best of three.
double CostoPerSito(Calcolatore &calcolatore, const std::string &csv, long n)
{
    OpzioniLotto opzioni;
    opzioni.ed50 = true;
    double migliore = 1e300;
    for (int prova = 0; prova < 3; ++prova) {
        std::istringstream in(csv);
        std::ostringstream out;
        const double inizio = SecondiCpu();
        EseguiLotto(calcolatore, in, out, opzioni);
        migliore = std::min(migliore, SecondiCpu() - inizio);
    }
    return migliore / static_cast<double>(n);
}

}  // namespace

int main(int argc, char **argv)
{
    const long n = argc > 1 ? std::max(1000L, std::atol(argv[1])) : 100000;
    Calcolatore calcolatore(ZENTAVO_CARTELLA_INSTALLAZIONE);
    CalcoloSiti classifica(calcolatore);
    const DatiOpera opera;
    auto inGriglia = [&](CoordED50 s) {
        TGIS_DatiOut rec;
        return classifica.CalcolaInGriglia(s, opera, rec);
    };

    std::mt19937_64 caso(24);
    std::uniform_real_distribution<float> lonEstensione(kLonMin, kLonMax), latEstensione(kLatMin, kLatMax);
    std::uniform_real_distribution<float> lonMondo(-179.9f, 179.9f), latMondo(-89.9f, 89.9f);
    auto nellEstensione = [&] { return CoordED50{lonEstensione(caso), latEstensione(caso)}; };
    auto nelMondo = [&] { return CoordED50{lonMondo(caso), latMondo(caso)}; };
    auto lontano = [](CoordED50 s) {
        return s.lon < kLonMin - 5 || s.lon > kLonMax + 5 || s.lat < kLatMin - 5 || s.lat > kLatMax + 5;
    };

    const std::string terra = Siti(n, nellEstensione, inGriglia);
    const std::string mare = Siti(n, nellEstensione, [&](CoordED50 s) { return !inGriglia(s); });
    const std::string fuori = Siti(n, nelMondo, [&](CoordED50 s) { return lontano(s) && !inGriglia(s); });

    const double usTerra = CostoPerSito(calcolatore, terra, n) * 1e6;
    std::printf("%ld siti per caso, un thread, formato breve\n", n);
    std::printf("%-36s %7.2f us/sito  %9.0f siti/s-cpu\n", "in griglia, sparsi sulla terra", usTerra, 1e6 / usTerra);
    for (const auto &[nome, csv] : {std::pair{"in mare nell'estensione della griglia", &mare},
                                    std::pair{"lontano dalla griglia", &fuori}}) {
        const double us = CostoPerSito(calcolatore, *csv, n) * 1e6;
        std::printf("%-36s %7.2f us/sito  rapporto al sito in griglia %5.2f (obiettivo <= 1.0)\n", nome, us,
                    us / usTerra);
    }
    return 0;
}
