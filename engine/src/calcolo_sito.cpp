// Site computation: search, island test, return periods, interpolation,
// scaling of ag from tenths of g to g, and the sorted vertices.
//
// Departure from the original design: the record is filled in a copy and
// handed over only when every value the computation wrote is a finite number.
// The grid check at loading keeps NaN and infinities out of the inputs; this
// last check keeps them out of the caller's record whatever their source.
#include "zentavo/motore/calcolo_sito.hpp"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/interpolazione.hpp"
#include "zentavo/motore/isole.hpp"
#include "zentavo/motore/precisione.hpp"
#include "zentavo/motore/ricerca_maglia.hpp"
#include "zentavo/motore/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {

namespace {

// The record is packed and its vertex arrays are misaligned in it: each float
// is copied out of its bytes, never read through a float pointer (undefined
// behaviour that clang's alignment check reports).
bool TuttiFiniti(const TGIS_DatiOut &rec, std::size_t posizione, std::size_t n)
{
    const auto *byte = reinterpret_cast<const unsigned char *>(&rec) + posizione;
    for (std::size_t i = 0; i < n; ++i) {
        float valore;
        std::memcpy(&valore, byte + i * sizeof valore, sizeof valore);
        if (!std::isfinite(valore)) return false;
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
    return TuttiFiniti(rec, offsetof(TGIS_DatiOut, LonPunti), kSlotMaglia) &&
           TuttiFiniti(rec, offsetof(TGIS_DatiOut, LatPunti), kSlotMaglia) &&
           std::isfinite(rec.LonSitoED50) && std::isfinite(rec.LatSitoED50) &&
           TuttiFiniti(rec, offsetof(TGIS_DatiOut, agPunti), kSlotMaglia * 4) &&
           TuttiFiniti(rec, offsetof(TGIS_DatiOut, FoPunti), kSlotMaglia * 4) &&
           TuttiFiniti(rec, offsetof(TGIS_DatiOut, Tc_sPunti), kSlotMaglia * 4);
}

void CalcolaSito(TMotoreGIS &motore, uint8_t normativa, float lon, float lat, int32_t VN, int32_t CU,
                 TGIS_DatiOut &destinazione)
{
    TGIS_DatiOut rec = destinazione;
    CercaMaglia(motore, lon, lat);
    if (ContaVerticiDistinti(motore.MaglieTR[0]) <= 2) VerificaIsole(motore, lon, lat);

    if (CU < 0 || CU > 255)
        throw ErroreZentavo(ZENTAVO_ERR_CLASSE_USO,
                            "Classe d'uso fuori intervallo (0..255): " + std::to_string(CU));

    int32_t TR[4] = {};
    if (CalcolaTRStatiLimite(normativa, VN, static_cast<uint8_t>(CU), TR[0], TR[1], TR[2], TR[3]) ==
        EsitoTR::Overflow)
        throw ErroreZentavo(ZENTAVO_ERR_TEMPO_RITORNO,
                            "Tempo di ritorno oltre il limite degli interi a 32 bit (VN = " +
                                std::to_string(VN) + ")");

    InterpolaParametri(motore.MaglieTR, TR[0], TR[1], lon, lat, TR[2], TR[3], rec);
    for (TGIS_ParZS *stato : {&rec.SLC, &rec.SLD, &rec.SLO, &rec.SLV})
        stato->ag = round_to_f32(static_cast<Esteso>(stato->ag) / 10);
    rec.LonSitoED50 = lon;
    rec.LatSitoED50 = lat;

    OrdinaMaglie(false, motore.MaglieTR);
    const TGIS_MagliaTR &record0 = motore.MaglieTR[0];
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

}  // namespace zentavo
