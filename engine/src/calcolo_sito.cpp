// Site computation: search, island test, return periods, interpolation,
// scaling of ag from tenths of g to g, and the sorted vertices.
#include "zentavo/motore/calcolo_sito.hpp"

#include <string>

#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/interpolazione.hpp"
#include "zentavo/motore/isole.hpp"
#include "zentavo/motore/precisione.hpp"
#include "zentavo/motore/ricerca_maglia.hpp"
#include "zentavo/motore/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {

void CalcolaSito(TMotoreGIS &motore, uint8_t normativa, float lon, float lat, int32_t VN, int32_t CU,
                 TGIS_DatiOut &rec)
{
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
}

}  // namespace zentavo
