// Cost of the spectra of one site: the coefficients of its four limit states
// and each state's spectrum at 400 periods (0..4 s in hundredths, the
// command's default axis less its last point), for the horizontal elastic
// spectrum alone and for all five kinds the command writes.
#include <benchmark/benchmark.h>

#include <vector>

#include "zentavo/engine/spettri_sito.hpp"

namespace {

using namespace zentavo;

TGIS_DatiOut RecordSito()
{
    TGIS_DatiOut rec{};
    const float valori[4][4] = {{0.261f, 2.364f, 0.347f, 475}, {0.334f, 2.4f, 0.364f, 975},
                                {0.104f, 2.332f, 0.281f, 50}, {0.079f, 2.4f, 0.272f, 30}};
    TGIS_ParZS *stati[] = {&rec.SLV, &rec.SLC, &rec.SLD, &rec.SLO};
    for (int i = 0; i < 4; ++i) {
        TGIS_ParZS p{};
        p.ag = valori[i][0];
        p.Fo = valori[i][1];
        p.Tc_s = valori[i][2];
        p.Tr = valori[i][3];
        *stati[i] = p;
    }
    return rec;
}

std::vector<double> Periodi400()
{
    std::vector<double> t(400);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<double>(i) * 0.01;
    return t;
}

void Spettri(benchmark::State &stato, std::vector<engine::TipoSpettro> tipi)
{
    const TGIS_DatiOut rec = RecordSito();
    const std::vector<double> periodi = Periodi400();
    std::vector<double> ordinate(periodi.size());
    engine::DatiSpettro d{engine::CategoriaSuolo::C, engine::CategoriaTopografica::T2, 1.0, 5.0, 4.0, 1.5};
    for (auto _ : stato) {
        const auto spettri = std::get<engine::SpettriSito>(engine::CalcolaSpettriSito(rec, d));
        for (const engine::SpettroStatoLimite &s : spettri)
            for (engine::TipoSpettro tipo : tipi) {
                engine::CalcolaSpettro(s.c, tipo, periodi, ordinate);
                benchmark::DoNotOptimize(ordinate.data());
            }
        // A different site each time, as far as the coefficients can tell.
        d.smorzamento = d.smorzamento > 9 ? 5.0 : d.smorzamento + 0.01;
    }
    stato.counters["ordinate/s"] = benchmark::Counter(
        static_cast<double>(stato.iterations() * 4 * tipi.size() * periodi.size()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(Spettri, quattro_elastici_orizzontali, {engine::TipoSpettro::ElasticoOrizzontale})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Spettri, cinque_tipi_del_comando,
                  {engine::TipoSpettro::ElasticoOrizzontale, engine::TipoSpettro::ElasticoVerticale, engine::TipoSpettro::ProgettoOrizzontale,
                   engine::TipoSpettro::ProgettoVerticale, engine::TipoSpettro::SpostamentoElastico})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
