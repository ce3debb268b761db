/*
 * Derives the four limit-state spectra of a site and builds the periods at which they are sampled.
 * The site data are checked once. Coefficients are then computed in SLO, SLD, SLV, SLC order, and
 * the first failure is returned with that state's name in front. Periods are evenly spaced from 0
 * and always end exactly at tmax.
 */
#include "zentavo/engine/spettri_sito.hpp"

#include <cmath>
#include <string>

namespace zentavo::engine {

EsitoSpettro<SpettriSito> CalcolaSpettriSito(const TGIS_DatiOut &rec, const DatiSpettro &d)
{
    struct Stato {
        const char *nome;
        // A pointer to a member, so one loop can read each state's parameters from the record.
        TGIS_ParZS TGIS_DatiOut::*parametri;
    };
    static constexpr Stato kStati[] = {{"SLO", &TGIS_DatiOut::SLO},
                                       {"SLD", &TGIS_DatiOut::SLD},
                                       {"SLV", &TGIS_DatiOut::SLV},
                                       {"SLC", &TGIS_DatiOut::SLC}};
    // Site data out of domain are no fault of any one state.
    if (std::string errore = VerificaDatiSpettro(d); !errore.empty()) return errore;
    SpettriSito spettri{};
    for (std::size_t i = 0; i < spettri.size(); ++i) {
        const TGIS_ParZS p = rec.*kStati[i].parametri;  // a copy: the record is packed
        auto c = CalcolaCoefficientiSpettro({p.ag, p.Fo, p.Tc_s}, d);
        // For example, a bad ag in SLV returns "SLV: Parametri non validi…", and the states after
        // it are skipped.
        if (auto *errore = std::get_if<std::string>(&c)) return std::string(kStati[i].nome) + ": " + *errore;
        spettri[i] = {kStati[i].nome, p.Tr, std::get<CoefficientiSpettro>(c)};
    }
    return spettri;
}

EsitoSpettro<std::vector<double>> PeriodiSpettro(double passo, double tmax)
{
    if (!(std::isfinite(passo) && std::isfinite(tmax) && passo > 0 && passo <= tmax))
        return std::string("Periodi non validi: servono un passo e un periodo massimo finiti, con 0 < passo <= "
                           "periodo massimo (s)");
    // The small allowance keeps tmax = k·passo from gaining a near-duplicate
    // last period through rounding of the quotient.
    const double intervalli = std::floor(tmax / passo + 1e-9);
    // The loop gives intervalli + 1 periods, and tmax may add one more, so +2 counts the worst
    // case.
    if (intervalli + 2 > static_cast<double>(kMassimoPeriodi))
        return std::string("Troppi periodi: al massimo ") + std::to_string(kMassimoPeriodi) +
               " (aumentare il passo)";
    std::vector<double> periodi;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(intervalli); ++i)
        periodi.push_back(static_cast<double>(i) * passo);
    // For passo 0.1 and tmax 4.05, intervalli is 40 and the last period is about 4.0, so 4.05 is
    // appended. For tmax 4, the last value 40·0.1 is just overwritten with 4.
    if (tmax - periodi.back() > 1e-9 * tmax) periodi.push_back(tmax);
    else periodi.back() = tmax;
    return periodi;
}

}  // namespace zentavo::engine
