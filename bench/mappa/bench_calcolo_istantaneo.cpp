// How many pointer moves the instant calculation absorbs on the real data:
// the dialog's form on the install folder (ZENTAVO_INSTALL_DIR or
// ZENTAVO_CARTELLA), "Attiva calcolo istantaneo" down, a move sent to the map
// and the pending calculation run, at positions sweeping central Italy.
// Each move finds the municipality under the pointer, searches the mesh,
// interpolates and rewrites the fields and the report.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "form/azioni_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/motore/griglia.hpp"

namespace zentavo::mappa {
namespace {

std::string Cartella() {
    const char *variabile = std::getenv("ZENTAVO_CARTELLA");
    std::string cartella = variabile && *variabile ? variabile : ZENTAVO_INSTALL_DIR;
    if (!cartella.empty() && cartella.back() != '/') cartella += '/';
    return cartella;
}

void BM_CalcoloIstantaneo(benchmark::State &stato) {
    if (!std::filesystem::exists(Cartella() + kFileComuni)) {
        stato.SkipWithError(("dati assenti in " + Cartella()).c_str());
        return;
    }
    MotoreGIS.CartellaDll = Cartella();
    auto form = std::make_unique<TFMapMain>();
    form->resize(1280, 900);
    form->show();
    QApplication::processEvents();
    form->Map->SetExtents({11.5, 41.5, 14.5, 43.5});
    form->azioni->TB_Hint->trigger();
    int passo = 0;
    for (auto _ : stato) {
        // Across the view, one pixel column after another.
        const QPointF punto(20 + passo % 1200, 100 + (passo * 7) % 700);
        ++passo;
        QMouseEvent mossa(QEvent::MouseMove, punto, form->Map->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form->Map, &mossa);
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
