// `zentavo spettri`: the response spectra of a site's four limit states as a
// table, CSV or JSON, and optionally as a chart file.
#pragma once

#include <array>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/sito_comando.hpp"
#include "zentavo/engine/spettri_sito.hpp"

namespace zentavo::cli {

struct ArgomentiSpettri {
    ArgomentiSito sito;
    std::string suolo = "A", topografia = "T1";
    engine::DatiSpettro spettro;            // suolo and topografia are read from the texts above
    double passo = 0.01, tmax = 4.0;  // periods [s]
    Formato formato = Formato::Testo;
    std::filesystem::path grafico;  // .png or .svg; empty for none
    std::vector<std::string> curve = {"elastico"};  // the chart's families (--curve)
};
int ComandoSpettri(const ArgomentiSpettri &a, std::ostream &uscita);

// The texts of the soil and topography options as the engine's categories,
// in `d`; throws ErroreZentavo(ZENTAVO_ERR_SPETTRO) for any other letter and
// for a field of `d` out of its domain (VerificaDatiSpettro).
engine::DatiSpettro DatiSpettroDaTesto(const std::string &suolo, const std::string &topografia, engine::DatiSpettro d);

// The ordinates of one limit state at every period. The design spectra are
// those of the ultimate limit states only (SLV, SLC): empty for SLO and SLD,
// whose checks use the elastic spectra.
struct OrdinateStato {
    std::vector<double> Se, Sve, Sd, Sdv, SDe;
};
struct TabellaSpettri {
    engine::DatiSpettro dati;
    engine::SpettriSito spettri;
    std::vector<double> periodi;
    std::array<OrdinateStato, 4> ordinate;  // SLO, SLD, SLV, SLC
};
TabellaSpettri CalcolaTabellaSpettri(const TGIS_DatiOut &rec, const engine::DatiSpettro &d, std::vector<double> periodi);

// CalcolaSpettriSito, or ErroreZentavo(ZENTAVO_ERR_SPETTRO) with its message.
engine::SpettriSito SpettriComando(const TGIS_DatiOut &rec, const engine::DatiSpettro &d);

// PeriodiSpettro, or ErroreZentavo(ZENTAVO_ERR_SPETTRO) with its message.
std::vector<double> PeriodiComando(double passo, double tmax);

// The three outputs of the command.
// `note`: lines said under the heading (the return periods the grid's range clamped).
void ScriveSpettriTesto(const TabellaSpettri &t, const SitoCalcolato &s, std::ostream &uscita,
                        const std::vector<std::string> &note = {});
void ScriveSpettriCsv(const TabellaSpettri &t, std::ostream &uscita);
// With `opera`, each state's TR_calcolato: its return period before the grid's clamp.
void ScriveSpettriJson(const TabellaSpettri &t, const SitoCalcolato &s, std::ostream &uscita,
                       const DatiOpera *opera = nullptr);

}  // namespace zentavo::cli
