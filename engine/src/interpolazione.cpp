// Parameter interpolation.
//
// Notation: T[0..8] the reference return periods; TRlo, TRhi the two that
// bracket a state's TR; M the mesh record interpolated at TR; d the distance
// of a vertex from the site. Rounding points are marked with round_to_f32.
//
// Departures from the literal method, both mending faults:
// - Vertex order. The search clears repeated identifiers in record 0 only; a
//   per-record sort over the first NumVert slots then orders record 0 by the
//   cleared identifiers and records 1..8 by the real ones, so a repeated point
//   could be weighted twice and a real vertex dropped. OrdinaMaglie instead
//   permutes every record by record 0's identifiers, cleared slots last: the
//   first NumVert slots are the distinct vertices, in every record alike.
// - A site exactly on a vertex (d = 0) takes the vertex's value, the limit of
//   the weighting, instead of dividing by zero.
#include "zentavo/engine/interpolazione.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>

#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::engine {

namespace {

template <class T>
void Permuta(T (&campo)[kSlotMaglia], const OrdineSlot &ordine)
{
    T copia[kSlotMaglia];
    std::copy(std::begin(campo), std::end(campo), copia);
    for (int s = 0; s < kSlotMaglia; ++s) campo[s] = copia[ordine[s]];
}

// Geocentric radius at the site (m), single precision as the method states.
float RaggioTerrestre(Esteso phiSito, Esteso cosPhiSito)
{
    const Esteso A = 6378135.0f;
    const Esteso B = 6356750.0f;
    const Esteso c = cosPhiSito;
    const Esteso s = std::sin(phiSito);
    const float numeratore = round_to_f32((A * B * c) * (A * B * c));
    const float denominatore = round_to_f32((A * c) * (A * c) + (B * s) * (B * s));
    return round_to_f32(std::sqrt(static_cast<Esteso>(numeratore) / denominatore));
}

Esteso InRadianti(float gradi) { return static_cast<Esteso>(gradi) / 180 * kPi; }

}  // namespace

OrdineSlot OrdineMaglie(bool decrescente, const TGIS_MagliaTR &record0)
{
    const auto prima = [&](int a, int b) {
        const int32_t ida = record0.Id[a], idb = record0.Id[b];
        const bool verticeA = ida > 0, verticeB = idb > 0;
        if (verticeA != verticeB) return verticeA;  // distinct vertices before cleared slots
        if (!verticeA) return false;                // cleared slots keep their order
        return decrescente ? ida > idb : ida < idb;
    };
    // A stable insertion sort of the four slots: the order std::stable_sort
    // gives, without the buffer it allocates on every call.
    OrdineSlot ordine;
    std::iota(ordine.begin(), ordine.end(), 0);
    for (int i = 1; i < kSlotMaglia; ++i) {
        const int slot = ordine[i];
        int j = i;
        for (; j > 0 && prima(slot, ordine[j - 1]); --j) ordine[j] = ordine[j - 1];
        ordine[j] = slot;
    }
    return ordine;
}

void PermutaMaglia(const OrdineSlot &ordine, TGIS_MagliaTR &record)
{
    Permuta(record.Id, ordine);
    Permuta(record.Lon, ordine);
    Permuta(record.Lat, ordine);
    Permuta(record.ag, ordine);
    Permuta(record.Fo, ordine);
    Permuta(record.Tc, ordine);
}

void PermutaMaglie(const OrdineSlot &ordine, TMaglieTR &records)
{
    for (TGIS_MagliaTR &record : records) PermutaMaglia(ordine, record);
}

void OrdinaMaglie(bool decrescente, TMaglieTR &records) { PermutaMaglie(OrdineMaglie(decrescente, records[0]), records); }

IndiceRif IndiceTRRif(int32_t TR)
{
    const int32_t limitato = TR <= kTRMin ? kTRMin : (TR >= kTRMax ? kTRMax : TR);
    const auto trovato = std::find(kTempiRitornoRif.begin(), kTempiRitornoRif.end(), TR);
    int indice = 0;
    if (trovato != kTempiRitornoRif.end())
        indice = static_cast<int>(trovato - kTempiRitornoRif.begin());
    else if (TR >= kTRMax)
        indice = kNumTR - 1;
    return {indice, limitato};
}

TRVicini TRRiferimentoVicini(int32_t TR)
{
    if (TR <= kTRMin || TR >= kTRMax) {
        const IndiceRif rif = IndiceTRRif(TR);
        return {rif.indice, rif.indice, rif.TRlimitato, rif.TRlimitato};
    }
    int lo = 0;
    for (int i = 0; i < kNumTR - 1; ++i)
        if (kTempiRitornoRif[i] <= TR) lo = i;
    return {lo, lo + 1, kTempiRitornoRif[lo], kTempiRitornoRif[lo + 1]};
}

float InterpolaLogTR(int32_t TR, int32_t TRlo, int32_t TRhi, float vLo, float vHi)
{
    if (TR <= kTRMin) return vLo;
    if (TR >= kTRMax) return vHi;
    const Esteso inverso = 1 / std::log10(static_cast<Esteso>(TRhi) / TRlo);
    const float e = round_to_f32(std::log10(static_cast<Esteso>(vLo)) +
                                 std::log10(static_cast<Esteso>(vHi) / vLo) *
                                     std::log10(static_cast<Esteso>(TR) / TRlo) * inverso);
    return round_to_f32(std::pow(10.0L, static_cast<Esteso>(e)));
}

TGIS_MagliaTR InterpolaMaglia(const TMaglieTR &records, int32_t TR, int32_t TRlo, int32_t TRhi,
                              int idxLo, int idxHi)
{
    const TGIS_MagliaTR &lo = records[idxLo];
    const TGIS_MagliaTR &hi = records[idxHi];
    TGIS_MagliaTR m;
    // A slot whose two values repeat an earlier slot's bit for bit (the four
    // corners of an island, a repeated vertex) takes that slot's result: the
    // same call would give the same bits.
    auto interpola = [&](const float (&vLo)[kSlotMaglia], const float (&vHi)[kSlotMaglia], float (&v)[kSlotMaglia],
                         int s) {
        for (int t = 0; t < s; ++t)
            if (std::bit_cast<uint32_t>(vLo[t]) == std::bit_cast<uint32_t>(vLo[s]) &&
                std::bit_cast<uint32_t>(vHi[t]) == std::bit_cast<uint32_t>(vHi[s])) {
                v[s] = v[t];
                return;
            }
        v[s] = InterpolaLogTR(TR, TRlo, TRhi, vLo[s], vHi[s]);
    };
    for (int s = 0; s < kSlotMaglia; ++s) {
        interpola(lo.ag, hi.ag, m.ag, s);
        interpola(lo.Fo, hi.Fo, m.Fo, s);
        interpola(lo.Tc, hi.Tc, m.Tc, s);
        m.Lon[s] = lo.Lon[s];
        m.Lat[s] = lo.Lat[s];
    }
    return m;
}

SitoGeodetico PreparaSitoGeodetico(float latSito, float lonSito)
{
    const Esteso phiSito = InRadianti(latSito);
    const Esteso cosPhi = std::cos(phiSito);
    return {latSito, lonSito, cosPhi, RaggioTerrestre(phiSito, cosPhi)};
}

Esteso CosenoLatitudine(float lat) { return std::cos(InRadianti(lat)); }

float DistanzaGeodetica(const SitoGeodetico &sito, float latVertice, float lonVertice)
{
    return DistanzaGeodetica(sito, latVertice, lonVertice, CosenoLatitudine(latVertice));
}

float DistanzaGeodetica(const SitoGeodetico &sito, float latVertice, float lonVertice, Esteso cosLatVertice)
{
    const float dPhi = round_to_f32((static_cast<Esteso>(latVertice) - sito.lat) / 180 * kPi);
    const float dLambda = round_to_f32((static_cast<Esteso>(lonVertice) - sito.lon) / 180 * kPi);
    const Esteso sinPhi = std::sin(static_cast<Esteso>(dPhi) / 2);
    const Esteso sinLambda = std::sin(static_cast<Esteso>(dLambda) / 2);
    const float h = round_to_f32(sinPhi * sinPhi +
                                 sito.cosPhi * cosLatVertice * sinLambda * sinLambda);
    const float c = round_to_f32(2 * std::atan2(std::sqrt(static_cast<Esteso>(h)),
                                                std::sqrt(1 - static_cast<Esteso>(h))));
    return round_to_f32(static_cast<Esteso>(sito.raggio) * c);
}

float DistanzaGeodetica(float latSito, float lonSito, float latVertice, float lonVertice)
{
    return DistanzaGeodetica(PreparaSitoGeodetico(latSito, lonSito), latVertice, lonVertice);
}

float MediaPesata(int n, const float distanze[4], const float valori[4])
{
    float num = 0.0f;
    float den = 0.0f;
    for (int i = 0; i < n; ++i) {
        const float d = distanze[i];
        if (d == 0.0f) return valori[i];
        num = round_to_f32(num + static_cast<Esteso>(valori[i]) / d);
        den = round_to_f32(den + 1 / static_cast<Esteso>(d));
    }
    return round_to_f32(static_cast<Esteso>(num) / den);
}

float MediaPesataDistanze(int n, const float lons[4], const float lats[4], const float valori[4],
                          float lon, float lat)
{
    const SitoGeodetico sito = PreparaSitoGeodetico(lat, lon);
    float distanze[4];
    for (int i = 0; i < n; ++i) distanze[i] = DistanzaGeodetica(sito, lats[i], lons[i]);
    return MediaPesata(n, distanze, valori);
}

void ParametriDaMaglie(int n, const TGIS_MagliaTR (&M)[4], const int32_t (&TR)[4], const SitoGeodetico &sito,
                       TGIS_DatiOut &out, const CoseniMaglie *coseni)
{
    // Records of different return periods normally list the same vertex
    // positions: each position's distance is computed once, compared by its
    // bits so that nothing but an identical input is reused.
    struct Distanza {
        float lon, lat, d;
        bool nota = false;
    } note[kSlotMaglia];
    auto uguale = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };

    TGIS_ParZS *stati[4] = {&out.SLV, &out.SLC, &out.SLD, &out.SLO};
    for (int stato = 0; stato < 4; ++stato) {
        const TGIS_MagliaTR &m = M[stato];
        float distanze[kSlotMaglia];
        for (int i = 0; i < n; ++i) {
            Distanza &nota = note[i];
            if (!nota.nota || !uguale(nota.lon, m.Lon[i]) || !uguale(nota.lat, m.Lat[i]))
                nota = {m.Lon[i], m.Lat[i],
                        DistanzaGeodetica(sito, m.Lat[i], m.Lon[i],
                                          coseni ? (*coseni)[stato][i] : CosenoLatitudine(m.Lat[i])),
                        true};
            distanze[i] = nota.d;
        }
        stati[stato]->ag = MediaPesata(n, distanze, m.ag);
        stati[stato]->Fo = MediaPesata(n, distanze, m.Fo);
        stati[stato]->Tc_s = MediaPesata(n, distanze, m.Tc);
        stati[stato]->Tr = static_cast<float>(TR[stato]);
        for (int v = 0; v < kSlotMaglia; ++v) {
            out.agPunti[v][stato] = round_to_f32(static_cast<Esteso>(m.ag[v]) / 9.806L);
            out.FoPunti[v][stato] = m.Fo[v];
            out.Tc_sPunti[v][stato] = m.Tc[v];
        }
    }
}

void InterpolaParametri(const TMaglieTR &records, int32_t TR_SLV, int32_t TR_SLC, float lon, float lat,
                        int32_t TR_SLD, int32_t TR_SLO, TGIS_DatiOut &out)
{
    TMaglieTR ordinate = records;
    OrdinaMaglie(false, ordinate);
    const int n = std::clamp(ordinate[0].NumVert, 0, kSlotMaglia);

    const int32_t tempi[4] = {TR_SLV, TR_SLC, TR_SLD, TR_SLO};
    TGIS_MagliaTR M[4];
    for (int stato = 0; stato < 4; ++stato) {
        const TRVicini v = TRRiferimentoVicini(tempi[stato]);
        M[stato] = InterpolaMaglia(ordinate, tempi[stato], v.TRlo, v.TRhi, v.idxLo, v.idxHi);
    }
    ParametriDaMaglie(n, M, tempi, PreparaSitoGeodetico(lat, lon), out);
}

}  // namespace zentavo::engine
