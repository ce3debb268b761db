// Cost of one calculation: the export as a host program calls it (grid file
// re-read every call) beside the plain read of the same file (bytes into a
// buffer, nothing else) and the engine's read (LeggeGeoDati: read, check,
// store); search + interpolation on a grid already in memory; the mesh search
// alone, indexed and scanning every point. The grid is a synthetic lattice of
// the real size over Italy: the costs do not depend on the values.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <filesystem>

#include "griglia_prova.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/scrittura_griglia.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace {

using namespace zentavo;

std::vector<engine::PuntoRiferimento> ReticoloItalia()
{
    auto punti = prova::Reticolo(6.5f, 36.5f, 0.1f, 121, 89, 1, [](int c, int r) {
        return prova::ValoriCrescenti(1.0f + 0.001f * static_cast<float>(c + r));
    });
    punti.resize(engine::kPuntiGriglia);
    return punti;
}

struct Ambiente {
    prova::CartellaTemporanea cartella;
    void *libreria = nullptr;
    decltype(&CalcolaParametriSismici) parametri = nullptr;

    Ambiente()
    {
        engine::ScriveGeoDati((cartella.percorso() / "GeoDati.dat").string(), *engine::CostruisceGriglia(ReticoloItalia()));
        std::filesystem::copy_file(ZENTAVO_DLL_PATH, cartella.percorso() / "Zentavo_dll.so");
        libreria = dlopen((cartella.percorso() / "Zentavo_dll.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        parametri = reinterpret_cast<decltype(parametri)>(dlsym(libreria, "CalcolaParametriSismici"));
    }
    ~Ambiente() { dlclose(libreria); }
};

Ambiente &Condiviso()
{
    static Ambiente ambiente;
    return ambiente;
}

void CalcolaParametriSismiciEsportazione(benchmark::State &stato)
{
    Ambiente &a = Condiviso();
    TGIS_DatiOut rec{};
    for (auto _ : stato) {
        a.parametri(12.4964f, 41.9028f, 50, 2, 0, &rec);
        benchmark::DoNotOptimize(rec);
    }
}
BENCHMARK(CalcolaParametriSismiciEsportazione)->Unit(benchmark::kMicrosecond);

void LetturaFileGriglia(benchmark::State &stato)
{
    Ambiente &a = Condiviso();
    auto griglia = std::make_unique<engine::TGrigliaGeoDati>();
    const std::string percorso = (a.cartella.percorso() / "GeoDati.dat").string();
    for (auto _ : stato) {
        engine::LeggeGeoDati(percorso, *griglia);
        benchmark::DoNotOptimize(griglia->front().Id[0]);
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations()) * static_cast<int64_t>(engine::kDimensioneGeoDati));
}
BENCHMARK(LetturaFileGriglia)->Unit(benchmark::kMicrosecond);

void LetturaSempliceFile(benchmark::State &stato)
{
    Ambiente &a = Condiviso();
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(engine::kDimensioneGeoDati);
    for (auto _ : stato) {
        file::FileInLettura lettore(a.cartella.percorso() / "GeoDati.dat");
        benchmark::DoNotOptimize(lettore.Legge(buffer.get(), engine::kDimensioneGeoDati));
    }
    stato.SetBytesProcessed(static_cast<int64_t>(stato.iterations()) * static_cast<int64_t>(engine::kDimensioneGeoDati));
}
BENCHMARK(LetturaSempliceFile)->Unit(benchmark::kMicrosecond);

// The checks a changed file goes through (values, then structure: blocks
// compared, one projection per point); an unchanged file skips them.
void VerificaGrigliaCambiata(benchmark::State &stato)
{
    const auto griglia = engine::CostruisceGriglia(ReticoloItalia());
    for (auto _ : stato) {
        engine::VerificaGeoDati(*griglia, "La griglia");
        benchmark::DoNotOptimize(griglia->front().Id[0]);
    }
}
BENCHMARK(VerificaGrigliaCambiata)->Unit(benchmark::kMicrosecond);

// Sites 0.013° apart along a parallel through central Italy.
void RicercaMaglia(benchmark::State &stato, bool indicizzata)
{
    const auto griglia = engine::CostruisceGriglia(ReticoloItalia());
    engine::IndiceMaglia indice;
    indice.Aggiorna((*griglia)[0]);
    auto maglie = std::make_unique<engine::TMaglieTR>();
    float lon = 12.0f;
    for (auto _ : stato) {
        benchmark::DoNotOptimize(engine::CercaMaglia(*griglia, indicizzata ? &indice : nullptr, *maglie, lon, 41.9f));
        lon = lon > 13.0f ? 12.0f : lon + 0.013f;
    }
}
BENCHMARK_CAPTURE(RicercaMaglia, Indicizzata, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RicercaMaglia, Scansione, false)->Unit(benchmark::kMicrosecond);

void RicercaEInterpolazione(benchmark::State &stato)
{
    auto motore = std::make_unique<engine::TMotoreGIS>();
    motore->GrigliaGeoDati = *engine::CostruisceGriglia(ReticoloItalia());
    TGIS_DatiOut rec{};
    float lon = 12.0f;
    for (auto _ : stato) {
        engine::CalcolaSito(*motore, Norm_DM2008, lon, 41.9f, 50, 2, rec);
        lon = lon > 13.0f ? 12.0f : lon + 0.013f;  // a different site each time
        benchmark::DoNotOptimize(rec);
    }
}
BENCHMARK(RicercaEInterpolazione)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
