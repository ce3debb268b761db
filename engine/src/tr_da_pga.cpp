// Return period from peak acceleration.
//
// Notation: ag_k the site's ag (tenths of g) at reference period T[k]; the first
// k whose ag_k reaches P brackets P between ag_(k−1) and ag_k.
//
// Departure from the literal method (a mended fault): the weighting takes the
// slots whose record-0 identifier is positive, in slot order, instead of the
// first NumVert slots, which could include a repeated vertex and miss a real
// one. With no repeated vertex the two are the same. A site ag that is not a
// finite number above 0 (no distinct vertex, or grid values that are not
// valid) gives no result instead of the 2475 years a NaN comparison led to.
#include "zentavo/engine/tr_da_pga.hpp"

#include <cmath>

#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::engine {

int ConfrontaConTolleranza(float a, float b)
{
    const Esteso differenza = static_cast<Esteso>(a) - b;
    if (std::fabs(differenza) <= 0.00005L) return 0;
    return differenza < 0 ? -1 : 1;
}

std::optional<int32_t> TRInversoLog(int32_t T2, int32_t T1, float P, float A2, float A1)
{
    const float X = round_to_f32(std::log10(static_cast<Esteso>(P)));
    const float E = round_to_f32((X - std::log10(static_cast<Esteso>(A2))) *
                                 std::log10(static_cast<Esteso>(T1) / T2) /
                                 std::log10(static_cast<Esteso>(A1) / A2));
    const float R = round_to_f32(std::pow(10.0L, static_cast<Esteso>(E)));
    return round_half_even_i32(static_cast<Esteso>(T2) * R);
}

std::optional<int32_t> TRDaPGA(const TMaglieTR &records, float P, float lon, float lat)
{
    return TRDaPGAConCampo(records, P, lon, lat).TR;
}

EsitoTRDaPGA TRDaPGAConCampo(const TMaglieTR &records, float P, float lon, float lat)
{
    // Slots of the distinct vertices, in the order the search left them.
    int slot[kSlotMaglia];
    int n = 0;
    for (int s = 0; s < kSlotMaglia; ++s)
        if (records[0].Id[s] > 0) slot[n++] = s;

    auto agSito = [&](int k) {
        float lons[4], lats[4], ag[4];
        for (int i = 0; i < n; ++i) {
            lons[i] = records[k].Lon[slot[i]];
            lats[i] = records[k].Lat[slot[i]];
            ag[i] = records[k].ag[slot[i]];
        }
        return MediaPesataDistanze(n, lons, lats, ag, lon, lat);
    };

    if (ConfrontaConTolleranza(P, 0.0f) <= 0) return {0, CampoPGA::Sotto};
    // All nine first: a NaN compares as "above" every P, so a site whose ag is
    // not a number would otherwise answer 2475 years as if it were valid.
    float agTR[kNumTR];
    for (int k = 0; k < kNumTR; ++k) {
        agTR[k] = agSito(k);
        if (!(std::isfinite(agTR[k]) && agTR[k] > 0)) return {};
    }
    if (const int rispettoAlPrimo = ConfrontaConTolleranza(P, agTR[0]); rispettoAlPrimo <= 0)
        return {kTRMin, rispettoAlPrimo < 0 ? CampoPGA::Sotto : CampoPGA::Entro};
    for (int k = 1; k < kNumTR; ++k)
        if (ConfrontaConTolleranza(P, agTR[k]) <= 0)
            return {TRInversoLog(kTempiRitornoRif[k], kTempiRitornoRif[k - 1], P, agTR[k], agTR[k - 1])};
    return {kTRMax, CampoPGA::Oltre};
}

}  // namespace zentavo::engine
