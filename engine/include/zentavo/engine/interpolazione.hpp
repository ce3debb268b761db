// Interpolation of ag, Fo and Tc* at the site (D.M. 14/01/2008, Allegato A):
// linear in log(value)–log(TR) between the two bracketing reference return
// periods, then the inverse-distance mean of the mesh vertices.
#pragma once

#include <array>
#include <cstdint>

#include "zentavo/gis_tipi.h"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

// Sorts every record's vertex slots by record 0's identifiers: slots with a
// positive identifier first, ascending (or descending), then the cleared
// slots (identifier 0 or below) in their original order. All nine records
// are permuted alike, so they list the same vertices in the same order and
// the first NumVert slots are the distinct vertices. NumVert, VN and CU do
// not move.
void OrdinaMaglie(bool decrescente, TMaglieTR &records);

// The slot order OrdinaMaglie gives: slot s of the sorted records is slot
// ordine[s] of the unsorted ones.
using OrdineSlot = std::array<int, kSlotMaglia>;
OrdineSlot OrdineMaglie(bool decrescente, const TGIS_MagliaTR &record0);
void PermutaMaglie(const OrdineSlot &ordine, TMaglieTR &records);
void PermutaMaglia(const OrdineSlot &ordine, TGIS_MagliaTR &record);

struct TRVicini {
    int idxLo, idxHi;     // 0..8
    int32_t TRlo, TRhi;   // years
};

struct IndiceRif {
    int indice;           // 0..8
    int32_t TRlimitato;   // TR clamped to 30..2475
};

IndiceRif IndiceTRRif(int32_t TR);
TRVicini TRRiferimentoVicini(int32_t TR);

// Value at TR on the straight line through (TRlo, vLo) and (TRhi, vHi) in
// log10–log10 scale; vLo at or below 30 years, vHi at or above 2475.
float InterpolaLogTR(int32_t TR, int32_t TRlo, int32_t TRhi, float vLo, float vHi);

// One mesh record interpolated at TR: ag, Fo, Tc of every slot, Lon and Lat
// copied from record idxLo.
TGIS_MagliaTR InterpolaMaglia(const TMaglieTR &records, int32_t TR, int32_t TRlo, int32_t TRhi,
                              int idxLo, int idxHi);

// Haversine great-circle distance (m) on a sphere whose radius is the
// ellipsoid's geocentric radius at the site latitude (A = 6378135 m,
// B = 6356750 m). Arguments in degrees.
float DistanzaGeodetica(float latSito, float lonSito, float latVertice, float lonVertice);

// What DistanzaGeodetica needs of the site alone (its latitude's
// cosine and the sphere's radius), computed once per site.
struct SitoGeodetico {
    float lat, lon;   // degrees
    Esteso cosPhi;    // cosine of the latitude
    float raggio;     // m
};
SitoGeodetico PreparaSitoGeodetico(float latSito, float lonSito);
float DistanzaGeodetica(const SitoGeodetico &sito, float latVertice, float lonVertice);
// The cosine of a vertex's latitude (degrees) as DistanzaGeodetica takes it:
// it depends on the vertex alone, so a table of the grid points keeps it.
Esteso CosenoLatitudine(float lat);
float DistanzaGeodetica(const SitoGeodetico &sito, float latVertice, float lonVertice, Esteso cosLatVertice);

// The weighting of MediaPesataDistanze with the n distances (m) given.
float MediaPesata(int n, const float distanze[4], const float valori[4]);

// Inverse-distance weighted mean of the first n values (n ≤ 4). A site that
// coincides with a vertex (distance 0) takes that vertex's value.
float MediaPesataDistanze(int n, const float lons[4], const float lats[4], const float valori[4],
                          float lon, float lat);

// The fill of InterpolaParametri from mesh records already sorted
// (OrdinaMaglie) and interpolated at the states' return periods: M[i] for
// TR[i], states in the order SLV, SLC, SLD, SLO; n distinct vertices. Each
// vertex position's distance from the site is computed once.
// With `coseni`, (*coseni)[i][s] is CosenoLatitudine(M[i].Lat[s]).
using CoseniMaglie = Esteso[4][kSlotMaglia];
void ParametriDaMaglie(int n, const TGIS_MagliaTR (&M)[4], const int32_t (&TR)[4], const SitoGeodetico &sito,
                       TGIS_DatiOut &out, const CoseniMaglie *coseni = nullptr);

// Fills the four TGIS_ParZS of `out` (ag still in tenths of g) and the
// per-vertex tables agPunti (÷ 9.806), FoPunti, Tc_sPunti, for the states'
// return periods. The records are not changed (a sorted copy is used).
void InterpolaParametri(const TMaglieTR &records, int32_t TR_SLV, int32_t TR_SLC, float lon, float lat,
                        int32_t TR_SLD, int32_t TR_SLO, TGIS_DatiOut &out);

}  // namespace zentavo::engine
