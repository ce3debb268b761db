// What the command needs to draw without a display: a Qt application on the
// offscreen platform, the chart's title and the chart file with the
// command's error codes.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

#include "zentavo/cli/comando_spettri.hpp"
#include "zentavo/cli/sito_comando.hpp"
#include "zentavo/grafico_spettri/grafico_spettri.hpp"

class QGuiApplication;

namespace zentavo::cli {

// A QGuiApplication on the "offscreen" platform for the object's lifetime,
// unless one already runs in the process (the tests' own, for instance).
class ApplicazioneGrafica {
public:
    ApplicazioneGrafica();
    ~ApplicazioneGrafica();
    ApplicazioneGrafica(const ApplicazioneGrafica &) = delete;
    ApplicazioneGrafica &operator=(const ApplicazioneGrafica &) = delete;

private:
    std::unique_ptr<QGuiApplication> app_;
};

// "Spettri elastici orizzontali - Roma (suolo C, T2, ξ = 5 %)", or
// "Spettri di risposta - ..." when `soloElastici` is false.
QString TitoloGraficoSpettri(const SitoCalcolato &s, const engine::DatiSpettro &d, bool soloElastici = true);

// grafico_spettri::SalvaGrafico, its failures as ErroreZentavo(ZENTAVO_ERR_FILE).
void SalvaGraficoComando(const std::filesystem::path &percorso, const grafico_spettri::DatiGrafico &dati);

// `zentavo spettri --grafico`: the families `curve` of `t` ("elastico",
// "progetto", "verticale", "spostamento"; see --curve) at `periodi`, titled
// for the site, into `file` (PNG or SVG). Throws
// ErroreZentavo(ZENTAVO_ERR_SPETTRO) for an unknown family and for the
// displacements asked with a family in g.
void ScriveGraficoSpettriComando(const std::filesystem::path &file, const SitoCalcolato &sito,
                                 const TabellaSpettri &t, const std::vector<double> &periodi,
                                 const std::vector<std::string> &curve);

}  // namespace zentavo::cli
