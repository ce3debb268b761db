/*
 * Draws response-spectrum charts to files for the command line. ApplicazioneGrafica makes sure a
 * Qt GUI application exists, on the display-less offscreen platform, for as long as the object
 * lives. ScriveGraficoSpettriComando checks the requested curve families, starts that application,
 * builds the title with TitoloGraficoSpettri and saves the chart. SalvaGraficoComando turns a
 * runtime_error from the chart writer into a file error.
 */
#include "zentavo/cli/grafica_comando.hpp"

#include <QGuiApplication>

#include <algorithm>
#include <stdexcept>

#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// QGuiApplication keeps references to argc and argv for its lifetime.
int gArgc = 3;
// The arguments "-platform offscreen" are held in writable global arrays because QGuiApplication
// takes char** and keeps using them after construction.
char gNome[] = "zentavo", gOpzione[] = "-platform", gPiattaforma[] = "offscreen";
// The null entry terminates argv after the three arguments that gArgc counts.
char *gArgv[] = {gNome, gOpzione, gPiattaforma, nullptr};

}  // namespace

// If an application already exists, app_ stays empty and that application is reused and left
// alone. Only an application created here is owned and later destroyed.
ApplicazioneGrafica::ApplicazioneGrafica()
{
    // The command draws into files only: the offscreen platform needs no
    // display, so the chart comes out the same on a server and a desktop.
    // Its start-up notices (a missing XDG_RUNTIME_DIR on a server, for one)
    // are no concern of a command whose standard error carries only its own
    // one-line errors.
    if (QGuiApplication::instance()) return;
    // The empty handler silences Qt's messages only while the application is being built. The
    // previous handler is restored right after.
    const QtMessageHandler precedente = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    app_ = std::make_unique<QGuiApplication>(gArgc, gArgv);
    qInstallMessageHandler(precedente);
}

// Destroying app_ ends the application this object created, if it created one.
ApplicazioneGrafica::~ApplicazioneGrafica() = default;

// Names the town when one is known. Otherwise it shows the ED50 coordinates to 4 decimals. The
// damping is printed with at most 3 significant digits.
QString TitoloGraficoSpettri(const SitoCalcolato &s, const engine::DatiSpettro &d, bool soloElastici)
{
    const QString luogo = s.dati.comune.empty()
                              ? QStringLiteral("lon %1°, lat %2° (ED50)").arg(s.dati.sito.lon, 0, 'f', 4).arg(s.dati.sito.lat, 0, 'f', 4)
                              : QString::fromStdString(s.dati.comune);
    return QStringLiteral("%1 - %2 (suolo %3, %4, ξ = %5 %)")
        .arg(soloElastici ? QStringLiteral("Spettri elastici orizzontali") : QStringLiteral("Spettri di risposta"), luogo, QLatin1String(engine::NomeSuolo(d.suolo)), QLatin1String(engine::NomeTopografia(d.topografia)))
        .arg(d.smorzamento, 0, 'g', 3);
}

void SalvaGraficoComando(const std::filesystem::path &percorso, const grafico_spettri::DatiGrafico &dati)
{
    // Only std::runtime_error is converted. Any other exception passes through unchanged.
    try {
        grafico_spettri::SalvaGrafico(percorso, dati);
    } catch (const std::runtime_error &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

void ScriveGraficoSpettriComando(const std::filesystem::path &file, const SitoCalcolato &sito,
                                 const TabellaSpettri &t, const std::vector<double> &periodi,
                                 const std::vector<std::string> &curve)
{
    std::vector<grafico_spettri::FamigliaCurve> famiglie;
    for (const std::string &nome : curve) {
        const auto famiglia = grafico_spettri::FamigliaDaTesto(nome);
        // Each name must map to a family. Otherwise the error lists the four accepted words.
        if (!famiglia)
            throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, "Curva \"" + nome +
                                                                  "\" sconosciuta: usare elastico, progetto, verticale o "
                                                                  "spostamento");
        famiglie.push_back(*famiglia);
    }
    // With no curves requested, the elastic spectrum is drawn.
    if (famiglie.empty()) famiglie.push_back(grafico_spettri::FamigliaCurve::Elastico);
    const bool spostamento =
        std::find(famiglie.begin(), famiglie.end(), grafico_spettri::FamigliaCurve::Spostamento) != famiglie.end();
    // Displacement is in metres and the other families are in g, so displacement cannot share a
    // chart with them.
    if (spostamento && famiglie.size() > 1)
        throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO,
                                    "Curva \"spostamento\" (in metri) da disegnare da sola, senza gli spettri in g");
    // Created only after the names are checked, so a bad name fails before Qt starts. It lives
    // until the chart is saved.
    ApplicazioneGrafica applicazione;
    // Only a chart of the elastic family alone gets the "Spettri elastici orizzontali" title.
    const bool soloElastici = famiglie.size() == 1 && famiglie[0] == grafico_spettri::FamigliaCurve::Elastico;
    const QString titolo = TitoloGraficoSpettri(sito, t.dati, soloElastici);
    SalvaGraficoComando(file, grafico_spettri::GraficoFamiglie(t.spettri, famiglie, periodi, titolo));
}

}  // namespace zentavo::cli
