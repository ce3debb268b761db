// Sites per second: the batch path (grid read once, then the site
// computation per site, CSV formatting included) against one
// CalcolaParametriSismici call per site. Both run on the install folder the
// build filled (real data when present).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "zentavo/cli/lotto.hpp"
#include "zentavo/zentavo_dll.h"

namespace {

using namespace zentavo::cli;

// Sites spread over central Italy, WGS84.
std::string SitiCsv(int n)
{
    std::string csv = "lon,lat\n";
    for (int i = 0; i < n; ++i)
        csv += std::to_string(11.0 + 0.0137 * (i % 200)) + "," + std::to_string(41.5 + 0.0113 * (i / 200 % 200)) + "\n";
    return csv;
}

void LottoGrigliaCaricataUnaVolta(benchmark::State &stato)
{
    const std::string csv = SitiCsv(static_cast<int>(stato.range(0)));
    Calcolatore calcolatore(ZENTAVO_CARTELLA_INSTALLAZIONE);
    for (auto _ : stato) {
        std::istringstream in(csv);
        std::ostringstream out;
        benchmark::DoNotOptimize(EseguiLotto(calcolatore, in, out, {}).siti);
    }
    stato.SetItemsProcessed(stato.iterations() * stato.range(0));
    stato.SetLabel("siti");
}
BENCHMARK(LottoGrigliaCaricataUnaVolta)->Arg(1000)->Unit(benchmark::kMillisecond);

void EsportazionePerSito(benchmark::State &stato)
{
    int i = 0;
    for (auto _ : stato) {
        float lon = 0, lat = 0;
        ConvCoord_WGS84toED50(static_cast<float>(11.0 + 0.0137 * (i % 200)), static_cast<float>(41.5 + 0.0113 * (i / 200 % 200)),
                              &lon, &lat);
        TGIS_DatiOut rec{};
        CalcolaParametriSismici(lon, lat, 50, 2, 0, &rec);
        benchmark::DoNotOptimize(rec);
        ++i;
    }
    stato.SetItemsProcessed(stato.iterations());
    stato.SetLabel("siti");
}
BENCHMARK(EsportazionePerSito)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
