// Site computation: search, island test, return periods, interpolation,
// scaling of ag from tenths of g to g, and the sorted vertices.
//
// Departure from the original design: the record is filled in a copy and
// handed over only when every value the computation wrote is a finite number.
// The grid check at loading keeps NaN and infinities out of the inputs; this
// last check keeps them out of the caller's record whatever their source.
#include "zentavo/motore/calcolo_sito.hpp"

#include <cmath>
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
