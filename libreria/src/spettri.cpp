// C export of the response spectra (zentavo_spettri.h) over the engine's
// spectrum module. The ordinates are computed into a buffer of our own and
// copied out only when every period was valid, so a failed call leaves the
// caller's arrays as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "zentavo/engine/spettri.hpp"
#include "ultimo_errore.hpp"
#include "zentavo/zentavo_dll.h"

using namespace zentavo;
using namespace zentavo::libreria;

namespace {

[[noreturn]] void ErroreSpettro(const std::string &messaggio) { throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, messaggio); }

// Converts and checks the site part of the C data. Both categories are refused here, before any
// computation.
engine::DatiSpettro DatiDaC(const ZentavoDatiSpettro &d)
{
    // SuoloDaTesto takes text, so the code becomes a one-letter string. Codes outside 0..127 skip
    // the parse and are refused.
    const char lettera[] = {static_cast<char>(d.suolo), 0};
    const auto suolo = d.suolo >= 0 && d.suolo < 128 ? engine::SuoloDaTesto(lettera) : std::nullopt;
    if (!suolo) ErroreSpettro("Categoria di suolo non valida: ammesse 'A', 'B', 'C', 'D', 'E'");
    if (d.topografia < 1 || d.topografia > 4)
        ErroreSpettro("Categoria topografica non valida: ammesse 1..4 (T1..T4)");
    // Topographic categories 1..4 become the engine's 0-based values, so T1 is 0 and T4 is 3.
    return {*suolo, static_cast<engine::CategoriaTopografica>(d.topografia - 1), d.hSuH, d.smorzamento, d.q, d.qVerticale};
}

engine::TipoSpettro TipoDaC(int32_t tipo)
{
    // The range runs from ZENTAVO_SPETTRO_ELASTICO_ORIZZONTALE to
    // ZENTAVO_SPETTRO_SPOSTAMENTO_ELASTICO inclusive. The cast keeps the number, so each C
    // constant is taken as the engine's value.
    if (tipo < ZENTAVO_SPETTRO_ELASTICO_ORIZZONTALE || tipo > ZENTAVO_SPETTRO_SPOSTAMENTO_ELASTICO)
        ErroreSpettro("Tipo di spettro non valido: " + std::to_string(tipo));
    return static_cast<engine::TipoSpettro>(tipo);
}

}  // namespace

extern "C" {

ZENTAVO_API void ZENTAVO_CALL ZentavoSpettro(const ZentavoDatiSpettro *dati, int32_t tipo, const double *periodi,
                                             int32_t n, double *ordinate, ZentavoCoefficientiSpettro *coefficienti)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(dati, "dati");
        if (n < 0) ErroreSpettro("Numero di periodi negativo: " + std::to_string(n));
        // With n equal to 0, both arrays may be null, and nothing is read from or written to them.
        if (n > 0) {
            RichiedePuntatore(periodi, "periodi");
            RichiedePuntatore(ordinate, "ordinate");
        }
        const engine::TipoSpettro t = TipoDaC(tipo);
        // Either the coefficients or an error text comes back, and the text becomes
        // ZENTAVO_ERR_SPETTRO.
        auto esito = engine::CalcolaCoefficientiSpettro({dati->ag, dati->Fo, dati->TcS}, DatiDaC(*dati));
        if (auto *errore = std::get_if<std::string>(&esito)) ErroreSpettro(*errore);
        const engine::CoefficientiSpettro &c = std::get<engine::CoefficientiSpettro>(esito);
        std::vector<double> valori(static_cast<std::size_t>(n));
        if (n > 0) {
            // An empty string means every period was valid. Otherwise valori is dropped and
            // ordinate keeps its old values.
            const std::string errore = engine::CalcolaSpettro(c, t, {periodi, valori.size()}, valori);
            if (!errore.empty()) ErroreSpettro(errore);
            std::copy(valori.begin(), valori.end(), ordinate);
        }
        // This output is optional and is written last, so any earlier failure leaves it untouched
        // too.
        if (coefficienti) *coefficienti = {c.S, c.Ss, c.St, c.Cc, c.eta, c.TB, c.TC, c.TD, c.Fv};
    });
}

}  // extern "C"
