// Site computation: search, island test, return periods, interpolation,
// scaling of ag from tenths of g to g, and the sorted vertices.
//
// Departure from the original design: the record is filled in a copy and
// handed over only when every value the computation wrote is a finite number.
// The grid check at loading keeps NaN and infinities out of the inputs; this
// last check keeps them out of the caller's record whatever their source.
#include "zentavo/engine/calcolo_sito.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {

namespace {

// The tables sit at odd offsets of the packed record: each float is copied
// out byte by byte, never read through a float pointer.
bool TuttiFiniti(const void *valori, int n)
{
    const auto *byte = static_cast<const unsigned char *>(valori);
    for (int i = 0; i < n; ++i) {
        float v;
        std::memcpy(&v, byte + i * sizeof v, sizeof v);
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

bool RisultatoFinito(const TGIS_DatiOut &rec)
{
    for (const TGIS_ParZS *stato : {&rec.SLV, &rec.SLC, &rec.SLD, &rec.SLO})
        if (!std::isfinite(stato->ag) || !std::isfinite(stato->Fo) || !std::isfinite(stato->Tc_s) ||
            !std::isfinite(stato->Tr))
            return false;
    return TuttiFiniti(rec.LonPunti, kSlotMaglia) && TuttiFiniti(rec.LatPunti, kSlotMaglia) &&
           std::isfinite(rec.LonSitoED50) && std::isfinite(rec.LatSitoED50) &&
           TuttiFiniti(&rec.agPunti[0][0], kSlotMaglia * 4) && TuttiFiniti(&rec.FoPunti[0][0], kSlotMaglia * 4) &&
           TuttiFiniti(&rec.Tc_sPunti[0][0], kSlotMaglia * 4);
}

std::array<int32_t, 4> TempiRitornoSito(uint8_t normativa, int32_t VN, int32_t CU)
{
    RichiedeOpera(VN, CU, "Dati dell'opera non validi: ");
    std::array<int32_t, 4> TR = {};
    if (CalcolaTRStatiLimite(normativa, VN, static_cast<uint8_t>(CU), TR[0], TR[1], TR[2], TR[3]) ==
        EsitoTR::Overflow)
        throw ErroreZentavo(ZENTAVO_ERR_TEMPO_RITORNO,
                            "Tempo di ritorno oltre il limite degli interi a 32 bit (VN = " +
                                std::to_string(VN) + ")");
    return TR;
}

namespace {

// Whether the search writes record 0 alone: the table then serves the rest.
bool RecordRidotti(const AmbienteCalcolo &a) { return a.soloRecord0 && a.tabella; }

}  // namespace

NodiMaglia CercaMagliaSito(const AmbienteCalcolo &a, float lon, float lat)
{
    const bool soloRecord0 = RecordRidotti(a);
    NodiMaglia nodi = CercaMaglia(a.griglia, a.indice, a.maglie, lon, lat, a.perPunto, soloRecord0);
    if (ContaVerticiDistinti(a.maglie[0]) > 2) return nodi;
    // An island's values are the zone's, not the grid points', and its
    // records come from all nine.
    if (soloRecord0) CopiaRecordRestanti(a.griglia, a.perPunto, a.maglie, nodi);
    if (VerificaIsole(a.maglie, lon, lat)) nodi.fill(-1);
    return nodi;
}

bool FuoriGriglia(const AmbienteCalcolo &a, const NodiMaglia &nodi)
{
    // CercaMagliaSito marks an island's site with nodes -1.
    return a.maglie[0].NumVert <= 2 && nodi[0] >= 0;
}

void CompletaSito(const AmbienteCalcolo &a, const NodiMaglia &nodi, const std::array<int32_t, 4> &TR, float lon,
                  float lat, TGIS_DatiOut &destinazione)
{
    TGIS_DatiOut rec = destinazione;
    const int32_t tempi[4] = {TR[0], TR[1], TR[2], TR[3]};
    int colonne[4];
    bool tuttiDallaTabella = true;
    for (int stato = 0; stato < 4; ++stato) {
        colonne[stato] = a.tabella && nodi[0] >= 0 ? a.tabella->Colonna(tempi[stato]) : -1;
        tuttiDallaTabella = tuttiDallaTabella && colonne[stato] >= 0;
    }
    // Records 1..8 the search left out (an island has them already) are
    // needed for a period interpolated here.
    const bool ridotti = RecordRidotti(a) && nodi[0] >= 0;
    if (ridotti && !tuttiDallaTabella) CopiaRecordRestanti(a.griglia, a.perPunto, a.maglie, nodi);
    // Sorted once: the interpolation sorts a copy of the records the same
    // way, and sorting sorted records changes nothing.
    const OrdineSlot ordine = OrdineMaglie(false, a.maglie[0]);
    if (ridotti && tuttiDallaTabella)
        PermutaMaglia(ordine, a.maglie[0]);
    else
        PermutaMaglie(ordine, a.maglie);
    const int n = std::clamp(a.maglie[0].NumVert, 0, kSlotMaglia);

    TGIS_MagliaTR M[4];
    // The table keeps the cosine of each point's latitude with its values; a
    // state interpolated here leaves the distances to compute theirs.
    CoseniMaglie coseni;
    ValoriNodo dallaTabella[4][kSlotMaglia];
    if (a.tabella && nodi[0] >= 0) {
        int punti[kSlotMaglia];
        for (int s = 0; s < kSlotMaglia; ++s) punti[s] = nodi[ordine[s]];
        a.tabella->ValoriMaglia(colonne, punti, dallaTabella);
    }
    for (int stato = 0; stato < 4; ++stato) {
        if (colonne[stato] < 0) {
            const TRVicini v = TRRiferimentoVicini(tempi[stato]);
            M[stato] = InterpolaMaglia(a.maglie, tempi[stato], v.TRlo, v.TRhi, v.idxLo, v.idxHi);
            continue;
        }
        for (int s = 0; s < kSlotMaglia; ++s) {
            const ValoriNodo &valori = dallaTabella[stato][s];
            M[stato].ag[s] = valori.ag;
            M[stato].Fo[s] = valori.Fo;
            M[stato].Tc[s] = valori.Tc;
            M[stato].Lon[s] = valori.Lon;
            M[stato].Lat[s] = valori.Lat;
            coseni[stato][s] = valori.cosLat;
        }
    }
    ParametriDaMaglie(n, M, tempi, PreparaSitoGeodetico(lat, lon), rec, tuttiDallaTabella ? &coseni : nullptr);
    for (TGIS_ParZS *stato : {&rec.SLC, &rec.SLD, &rec.SLO, &rec.SLV})
        stato->ag = round_to_f32(static_cast<Esteso>(stato->ag) / 10);
    rec.LonSitoED50 = lon;
    rec.LatSitoED50 = lat;

    const TGIS_MagliaTR &record0 = a.maglie[0];
    for (int s = 0; s < kSlotMaglia; ++s) {
        rec.NumPunti[s] = record0.Id[s];
        rec.LonPunti[s] = record0.Lon[s];
        rec.LatPunti[s] = record0.Lat[s];
    }
    rec.NumVert = record0.NumVert;

    if (!RisultatoFinito(rec))
        throw ErroreZentavo(ZENTAVO_ERR_RISULTATO,
                            "Risultato non calcolabile: i parametri del sito non sono numeri finiti "
                            "(valori della griglia non utilizzabili intorno al sito)");
    destinazione = rec;
}

void CalcolaSito(TMotoreGIS &motore, uint8_t normativa, float lon, float lat, int32_t VN, int32_t CU,
                 TGIS_DatiOut &destinazione, TabellaNodi *tabella)
{
    motore.Indice.Aggiorna(motore.GrigliaGeoDati[0]);
    const AmbienteCalcolo a{motore.GrigliaGeoDati, &motore.Indice, motore.MaglieTR, tabella};
    const NodiMaglia nodi = CercaMagliaSito(a, lon, lat);
    CompletaSito(a, nodi, TempiRitornoSito(normativa, VN, CU), lon, lat, destinazione);
}

}  // namespace zentavo::engine
