// Map figures on real data: loading the seven layers, redraws with every
// municipality shown (full extent, zoomed, panning, zooming), a redraw with
// the 10,751 grid points coloured and labelled, and the instant calculation's
// pointer moves. The install folder is ZENTAVO_INSTALL_DIR, or the folder in
// the environment variable ZENTAVO_CARTELLA; with
// ZENTAVO_IMMAGINI=<folder> the rendered pictures are also saved there.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAction>
#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>

#include "controllo/renderer_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/azioni_mappa.hpp"
#include "form/colorazione_griglia.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/opz_vis.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {
namespace {

const QSize kSchermo(1280, 900);

std::string Cartella() {
    const char *variabile = std::getenv("ZENTAVO_CARTELLA");
    std::string cartella = variabile && *variabile ? variabile : ZENTAVO_INSTALL_DIR;
    if (!cartella.empty() && cartella.back() != '/') cartella += '/';
    return cartella;
}

bool DatiPresenti(benchmark::State &stato) {
    if (std::filesystem::exists(Cartella() + kFileComuni) && std::filesystem::exists(Cartella() + engine::kNomeFileGeoDati))
        return true;
    stato.SkipWithError(("dati reali assenti in " + Cartella()).c_str());
    return false;
}

void SalvaSeRichiesto(const QImage &immagine, const char *nome) {
    const char *cartella = std::getenv("ZENTAVO_IMMAGINI");
    if (cartella && *cartella) immagine.save(QString::fromLocal8Bit(cartella) + "/" + nome);
}

// A map at screen size with the seven layers and the default options.
struct MappaReale {
    ControlloMappa mappa;
    ShapefileBase base;
    TOpzVis opz = OpzioniPredefiniteNuove();

    MappaReale() {
        mappa.resize(kSchermo);
        mappa.SetBackColor(RGBWin(153, 217, 234));
        CaricaLayer(mappa, Cartella(), opz, VisibilitaIniziale{}, base);
        mappa.ZoomToMaxExtents();
    }
};

void BM_CaricaSetteLayer(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    for (auto _ : stato) {
        MappaReale mappa;
        benchmark::DoNotOptimize(mappa.base.sf_COM->NumShapes());
    }
}
BENCHMARK(BM_CaricaSetteLayer)->Unit(benchmark::kMillisecond);

// Every municipality shown: at full extent (0), zoomed on central Italy (1)
// and on Rome's surroundings (2), the same view drawn again each time as when
// the window is repainted. Case 3, the reference for case 0: full extent with
// every municipal outline, as before the level of detail.
void BM_RidisegnoTuttiIComuni(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    m.mappa.SetLayerVisible(kLayerComuni, true);
    if (stato.range(0) == 1) m.mappa.SetExtents({11.5, 41.5, 14.5, 43.5});
    if (stato.range(0) == 2) m.mappa.SetExtents({12.2, 41.7, 12.8, 42.1});
    ImpostazioniMappa imp = m.mappa.Impostazioni();
    if (stato.range(0) == 3) imp.layers[kLayerComuni].bordiSecondoScala = false;
    QImage immagine = ImmagineMappa(imp);  // as on screen, drawn once before
    for (auto _ : stato) {
        immagine = ImmagineMappa(imp);
        benchmark::DoNotOptimize(immagine.constBits());
    }
    const char *nomi[] = {"comuni.png", "comuni-zoom.png", "comuni-roma.png", "comuni-senza-dettaglio.png"};
    SalvaSeRichiesto(immagine, nomi[stato.range(0)]);
}
BENCHMARK(BM_RidisegnoTuttiIComuni)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Panning on central Italy: every redraw shows a view moved by 40 pixels.
// Case 0 as on screen, where a pan draws only the strip it uncovers and
// moves the rest of the last picture (StratiPrecedenti); case 1 draws the
// moved view whole, as if no picture were kept.
void BM_RidisegnoComuniSpostando(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    m.mappa.SetLayerVisible(kLayerComuni, true);
    m.mappa.SetExtents({11.5, 41.5, 14.5, 43.5});
    ImpostazioniMappa imp = m.mappa.Impostazioni();
    QImage immagine = ImmagineMappa(imp);
    int passo = 0;
    for (auto _ : stato) {
        imp.vista.SpostaPixel(QPointF(++passo % 8 < 4 ? 40 : -40, 0));
        if (stato.range(0) == 1) imp.stratiPrecedenti = std::make_shared<StratiPrecedenti>();
        immagine = ImmagineMappa(imp);
        benchmark::DoNotOptimize(immagine.constBits());
    }
    SalvaSeRichiesto(immagine, stato.range(0) == 1 ? "comuni-spostati-interi.png" : "comuni-spostati.png");
}
BENCHMARK(BM_RidisegnoComuniSpostando)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first full-extent redraw after the layers are read, when nothing drawn
// before can be reused.
void BM_PrimoRidisegnoComuni(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    m.mappa.SetLayerVisible(kLayerComuni, true);
    for (auto _ : stato) {
        stato.PauseTiming();
        ImpostazioniMappa imp = m.mappa.Impostazioni();
        for (auto &layer : imp.layers) layer.percorsi = std::make_shared<PercorsiSemplificati>();
        stato.ResumeTiming();
        benchmark::DoNotOptimize(ImmagineMappa(imp).constBits());
    }
}
BENCHMARK(BM_PrimoRidisegnoComuni)->Unit(benchmark::kMillisecond);

// Zooming in and out by wheel steps from the full extent: every redraw is at
// a scale the previous few redraws did not use.
void BM_RidisegnoComuniZoomando(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    m.mappa.SetLayerVisible(kLayerComuni, true);
    ImpostazioniMappa imp = m.mappa.Impostazioni();
    const Estensione intera = imp.vista.EstensioneVisibile();
    ImmagineMappa(imp);
    int passo = 0;
    for (auto _ : stato) {
        imp.vista.ImpostaEstensione(intera);
        imp.vista.ZoomAttorno({12.5, 42.0}, std::pow(0.8, passo++ % 8));
        benchmark::DoNotOptimize(ImmagineMappa(imp).constBits());
    }
}
BENCHMARK(BM_RidisegnoComuniZoomando)->Unit(benchmark::kMillisecond);

void BM_ColoraGriglia(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    engine::LeggeGeoDati(Cartella() + engine::kNomeFileGeoDati, engine::MotoreGIS.GrigliaGeoDati);
    ColoriClassiT colori{};
    RangeColoriT confini{};
    for (auto _ : stato) ColoraGrigliaLayer(m.mappa, kLayerGriglia, engine::MotoreGIS.GrigliaGeoDati[6], m.opz, true, colori, confini);
}
BENCHMARK(BM_ColoraGriglia)->Unit(benchmark::kMillisecond);

// The grid coloured for 475 years with its labels shown: at full extent and
// zoomed on central Italy, where the labels become readable.
void BM_RidisegnoGrigliaEtichettata(benchmark::State &stato) {
    if (!DatiPresenti(stato)) return;
    MappaReale m;
    engine::LeggeGeoDati(Cartella() + engine::kNomeFileGeoDati, engine::MotoreGIS.GrigliaGeoDati);
    ColoriClassiT colori{};
    RangeColoriT confini{};
    ColoraGrigliaLayer(m.mappa, kLayerGriglia, engine::MotoreGIS.GrigliaGeoDati[6], m.opz, true, colori, confini);
    m.mappa.SetLayerVisible(kLayerGriglia, true);
    if (stato.range(0) == 1) m.mappa.SetExtents({12.8, 41.9, 13.8, 42.6});
    QImage immagine = ImmagineMappa(m.mappa.Impostazioni());
    for (auto _ : stato) {
        immagine = ImmagineMappa(m.mappa.Impostazioni());
        benchmark::DoNotOptimize(immagine.constBits());
    }
    SalvaSeRichiesto(immagine, stato.range(0) == 1 ? "griglia-zoom.png" : "griglia.png");
}
BENCHMARK(BM_RidisegnoGrigliaEtichettata)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// How many pointer moves the instant calculation absorbs: the dialog's form,
// "Attiva calcolo istantaneo" down, a move sent to the map and the pending
// calculation run, at positions sweeping central Italy. Each move finds the
// municipality under the pointer, searches the mesh, interpolates and
// rewrites the fields and the report.
void BM_CalcoloIstantaneo(benchmark::State &stato) {
    if (!std::filesystem::exists(Cartella() + kFileComuni)) {
        stato.SkipWithError(("dati assenti in " + Cartella()).c_str());
        return;
    }
    engine::MotoreGIS.CartellaDll = Cartella();
    auto form = std::make_unique<TFMapMain>();
    form->resize(1280, 900);
    form->show();
    QApplication::processEvents();
    form->Mappa().SetExtents({11.5, 41.5, 14.5, 43.5});
    form->Azioni().TB_Hint->trigger();
    int passo = 0;
    for (auto _ : stato) {
        // Across the view, one pixel column after another.
        const QPointF punto(20 + passo % 1200, 100 + (passo * 7) % 700);
        ++passo;
        QMouseEvent mossa(QEvent::MouseMove, punto, form->Mappa().mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&form->Mappa(), &mossa);
        QApplication::processEvents();  // the coalesced calculation runs here
    }
    stato.counters["mosse/s"] = benchmark::Counter(static_cast<double>(stato.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalcoloIstantaneo)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace zentavo::mappa

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
