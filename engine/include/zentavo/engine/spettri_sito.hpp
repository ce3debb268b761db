// The spectra of a site's four limit states, from the result record the
// engine fills (TGIS_DatiOut), and the period axis they are sampled on. Shared
// by the command, the PDF report and the dialog.
#pragma once

#include <array>
#include <vector>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/spettri.hpp"

namespace zentavo::engine {

struct SpettroStatoLimite {
    const char *nome;        // "SLO", "SLD", "SLV", "SLC"
    float TR;                // return period, years
    CoefficientiSpettro c;
};

// Report order: SLO, SLD, SLV, SLC.
using SpettriSito = std::array<SpettroStatoLimite, 4>;

// The coefficients of the four states for `d`; a message when an input is
// out of domain (see CalcolaCoefficientiSpettro), naming the state.
EsitoSpettro<SpettriSito> CalcolaSpettriSito(const TGIS_DatiOut &rec, const DatiSpettro &d);

// Periods 0, passo, 2·passo, … up to tmax [s], tmax itself always last.
// A message unless 0 < passo ≤ tmax, both finite, and the axis holds at most
// kMassimoPeriodi periods.
inline constexpr std::size_t kMassimoPeriodi = 100000;
EsitoSpettro<std::vector<double>> PeriodiSpettro(double passo, double tmax);

}  // namespace zentavo::engine
