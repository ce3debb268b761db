// Small-island zones.
//
// Notation: v_i the vector from corner i to the point; θ the signed angle
// between consecutive vectors; the point is inside when |Σθ| ≥ 6.28 (a full
// turn, 2π ≈ 6.2832, with a little slack).
#include "zentavo/engine/isole.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

namespace {

using Quadrilatero = std::array<PuntoGeo, 4>;

// Each zone holds the quadrilaterals tested for membership and one value per reference return
// period for ag, Fo and Tc*; VerificaIsole spreads these values over all slots, and
// ValoriDellaZona interpolates them at a chosen TR.
struct ZonaIsole {
    std::vector<Quadrilatero> quadrilateri;  // tested in this order; [0] gives the reported corners
    float ag[kNumTR], Fo[kNumTR], Tc[kNumTR];
};

// Island names for each zone, indexed by zone number minus one through IsoleDellaZona.
const char *const kIsoleDelleZone[5] = {
    "Arcipelago Toscano, Isole Egadi, Pantelleria, Sardegna, Lampedusa, Linosa, Ponza, Palmarola, Zannone",
    "Ventotene, Santo Stefano",
    "Ustica, Tremiti",
    "Alicudi, Filicudi",
    "Panarea, Stromboli, Lipari, Vulcano, Salina",
};

// Zone polygons (ED50 degrees) and values (ag in tenths of g, Fo, Tc* in s).
const ZonaIsole kZone[5] = {
    {{{{{7.8294f, 41.512f}, {10.1216f, 41.5303f}, {10.1036f, 38.6243f}, {7.8428f, 38.5976f}}},
      {{{9.8805f, 43.4469f}, {9.9218f, 43.4459f}, {9.9169f, 43.413f}, {9.8787f, 43.4098f}}},
      {{{9.773f, 43.0928f}, {9.8817f, 43.1009f}, {9.8771f, 42.9874f}, {9.7628f, 42.99f}}},
      {{{9.9814f, 42.8917f}, {10.4928f, 42.9f}, {10.4742f, 42.26f}, {9.9651f, 42.26f}}},
      {{{10.7981f, 42.4297f}, {11.0044f, 42.4272f}, {11.0045f, 42.2749f}, {10.7967f, 42.2787f}}},
      {{{11.9915f, 38.0572f}, {12.4081f, 38.0629f}, {12.4046f, 37.8734f}, {11.9825f, 37.8781f}}},
      {{{11.8751f, 36.9142f}, {12.1289f, 36.9145f}, {12.1318f, 36.6924f}, {11.8638f, 36.6969f}}},
      {{{12.4551f, 35.94f}, {12.9231f, 35.9479f}, {12.8997f, 35.4019f}, {12.2385f, 35.4117f}}},
      {{{12.7931f, 41.0146f}, {13.1471f, 41.0168f}, {13.1309f, 40.8367f}, {12.7866f, 40.843f}}}},
     {0.186f, 0.235f, 0.274f, 0.314f, 0.351f, 0.393f, 0.5f, 0.603f, 0.747f},
     {2.61f, 2.67f, 2.7f, 2.73f, 2.78f, 2.82f, 2.88f, 2.98f, 3.09f},
     {0.273f, 0.296f, 0.303f, 0.307f, 0.313f, 0.322f, 0.34f, 0.372f, 0.401f}},
    {{{{{13.3815f, 40.8222f}, {13.4783f, 40.8256f}, {13.4789f, 40.7677f}, {13.3734f, 40.7722f}}}},
     {0.239f, 0.303f, 0.347f, 0.389f, 0.43f, 0.481f, 0.6f, 0.707f, 0.852f},
     {2.61f, 2.61f, 2.61f, 2.66f, 2.69f, 2.71f, 2.92f, 3.07f, 3.27f},
     {0.245f, 0.272f, 0.298f, 0.326f, 0.366f, 0.401f, 0.476f, 0.517f, 0.564f}},
    {{{{{13.1269f, 38.7319f}, {13.2256f, 38.7323f}, {13.2224f, 38.6772f}, {13.1218f, 38.6793f}}},
      {{{15.1713f, 42.2773f}, {15.8276f, 42.2799f}, {15.8297f, 42.0375f}, {15.1691f, 42.0503f}}}},
     {0.429f, 0.554f, 0.661f, 0.776f, 0.901f, 1.056f, 1.5f, 1.967f, 2.725f},
     {2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f, 2.5f},
     {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
    {{{{{14.2985f, 38.6302f}, {14.6473f, 38.6307f}, {14.63f, 38.4847f}, {14.2929f, 38.491f}}}},
     {0.35f, 0.558f, 0.807f, 1.02f, 1.214f, 1.46f, 2.471f, 3.212f, 4.077f},
     {2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f, 2.7f},
     {0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f, 0.4f}},
    {{{{{14.7273f, 38.9074f}, {15.3799f, 38.9054f}, {15.3516f, 38.3204f}, {14.6961f, 38.3207f}}}},
     {0.618f, 0.817f, 0.983f, 1.166f, 1.354f, 1.58f, 2.2f, 2.823f, 3.746f},
     {2.45f, 2.48f, 2.51f, 2.52f, 2.56f, 2.56f, 2.58f, 2.65f, 2.76f},
     {0.287f, 0.29f, 0.294f, 0.29f, 0.29f, 0.292f, 0.306f, 0.316f, 0.324f}},
};

}  // namespace

bool PuntoInPoligono(int n, const PuntoGeo *vertici, float lon, float lat, float tolleranzaVertice,
                     float tolleranzaLato)
{
    // A point within tolleranzaVertice of some corner on both axes counts as inside before any
    // angle is measured.
    for (int i = 0; i < n; ++i)
        if (std::fabs(vertici[i].lon - lon) <= tolleranzaVertice &&
            std::fabs(vertici[i].lat - lat) <= tolleranzaVertice)
            return true;

    const float pi = static_cast<float>(kPi);
    float somma = 0.0f;
    // The signed angles around a closed polygon add up to about ±2π when the point is inside and
    // to about 0 when it is outside; the absolute value accepts both corner orders. Example: at a
    // square's centre each θ is π/2, so the sum is 2π ≈ 6.2832, which is at least 6.28.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const float xi = lon - vertici[i].lon, yi = lat - vertici[i].lat;
        const float xj = lon - vertici[j].lon, yj = lat - vertici[j].lat;
        const float rapporto = (xi * xj + yi * yj) / (std::sqrt(xi * xi + yi * yi) * std::sqrt(xj * xj + yj * yj));
        // Rounding can push the normalised dot product just past ±1, where acos would give NaN, so
        // it is clamped first.
        float theta = std::acos(std::clamp(rapporto, -1.0f, 1.0f));
        // When θ is near π the vectors to corners i and j point opposite ways, so the point lies
        // on that side; it counts as inside within tolleranzaLato.
        if (std::fabs(std::fabs(theta) - pi) <= tolleranzaLato) return true;
        // The sign of the cross product gives the turn direction of θ.
        if (xi * yj - yi * xj < 0) theta = -theta;
        somma += theta;
    }
    return std::fabs(somma) >= 6.28f;
}

int ZonaIsola(float lon, float lat)
{
    // Zones are tried from 1 to 5, and each zone's quadrilaterals in listed order; the first match
    // wins, so a point in two zones gets the lower number. The result is 0 when no zone matches.
    for (int z = 0; z < 5; ++z)
        for (const Quadrilatero &q : kZone[z].quadrilateri)
            if (PuntoInPoligono(4, q.data(), lon, lat)) return z + 1;
    return 0;
}

bool VerificaIsole(TMaglieTR &maglie, float lon, float lat)
{
    const int zona = ZonaIsola(lon, lat);
    // Outside every zone the records are left untouched.
    if (zona == 0) return false;
    const ZonaIsole &z = kZone[zona - 1];
    TGIS_MagliaTR &record0 = maglie[0];
    for (int s = 0; s < kSlotMaglia; ++s) {
        record0.Lon[s] = z.quadrilateri[0][s].lon;
        record0.Lat[s] = z.quadrilateri[0][s].lat;
        // Ids 1..4 are distinct and positive, so OrdinaMaglie keeps these corners in this order
        // when sorting ascending.
        record0.Id[s] = s + 1;
    }
    for (int k = 0; k < kNumTR; ++k)
        for (int s = 0; s < kSlotMaglia; ++s) {
            maglie[k].ag[s] = z.ag[k];
            maglie[k].Fo[s] = z.Fo[k];
            maglie[k].Tc[s] = z.Tc[k];
        }
    return true;
}

// Any number outside 1..5, including the 0 that ZonaIsola returns, gives an empty string.
const char *IsoleDellaZona(int zona) { return zona >= 1 && zona <= 5 ? kIsoleDelleZone[zona - 1] : ""; }

ValoriZona ValoriDellaZona(int zona, int32_t TR)
{
    // The zone is clamped into 1..5, so any integer indexes the table; 0 reads zone 1.
    const ZonaIsole &z = kZone[std::clamp(zona, 1, 5) - 1];
    const TRVicini v = TRRiferimentoVicini(TR);
    // At a reference return period the table's own value: the logarithmic
    // interpolation would turn 0.235 into 0.23500001 on its way through
    // log10 and back.
    const bool riferimento = TR == v.TRlo;
    const auto interpola = [&](const float (&valori)[kNumTR]) {
        return riferimento ? valori[v.idxLo] : InterpolaLogTR(TR, v.TRlo, v.TRhi, valori[v.idxLo], valori[v.idxHi]);
    };
    // ag is stored in tenths of g and is divided by 10 in extended precision before rounding.
    // Example: zone 1 at the period of index 0 gives 0.186 / 10 → 0.0186.
    return {round_to_f32(static_cast<Esteso>(interpola(z.ag)) / 10), interpola(z.Fo), interpola(z.Tc)};
}

}  // namespace zentavo::engine
