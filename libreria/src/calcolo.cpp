// C exports of the calculation engine. Each one null-checks its pointers,
// runs its body through EseguiEsportazione (no exception crosses the C
// boundary) and records the outcome for ZentavoUltimoErrore.
//
// The exports that read the grid share the engine's one store (the grid
// re-read on every call, the mesh, the index): they hold AccessoMotore for
// the whole call, so calls from several host threads run one after another
// and each gets exactly what it would get alone.
#include <cfenv>
#include <cmath>
#include <mutex>
#include <string>

#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/engine/tr_da_pga.hpp"
#include "ultimo_errore.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/zentavo_dll.h"

using namespace zentavo;
using namespace zentavo::libreria;

namespace {

// Library initialisation: the install folder is the library's own, and
// floating-point exceptions stay masked (invalid operations give NaN or
// infinities, never a trap), as every caller of the engine expects.
struct InizializzazioneLibreria {
    InizializzazioneLibreria()
    {
        engine::ImpostaCartellaDll();
        std::feholdexcept(&ambiente);
        std::feupdateenv(&ambiente);
    }
    std::fenv_t ambiente{};
} gInizializzazione;

std::mutex gAccessoMotore;

// Held from the grid's reading to the last use of the mesh.
std::unique_lock<std::mutex> AccessoMotore() { return std::unique_lock(gAccessoMotore); }

void TempiRitorno(uint8_t normativa, int32_t VN, int32_t CU, int32_t *pTR_SLV, int32_t *pTR_SLC,
                  int32_t *pTR_SLD, int32_t *pTR_SLO)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(pTR_SLV, "pTR_SLV");
        RichiedePuntatore(pTR_SLC, "pTR_SLC");
        RichiedePuntatore(pTR_SLD, "pTR_SLD");
        RichiedePuntatore(pTR_SLO, "pTR_SLO");
        engine::RichiedeOpera(VN, static_cast<uint8_t>(CU));
        if (engine::CalcolaTRStatiLimite(normativa, VN, static_cast<uint8_t>(CU), *pTR_SLV, *pTR_SLC, *pTR_SLD,
                                 *pTR_SLO) == engine::EsitoTR::Overflow)
            throw engine::ErroreZentavo(ZENTAVO_ERR_TEMPO_RITORNO,
                                "Tempo di ritorno oltre il limite degli interi a 32 bit (VN = " +
                                    std::to_string(VN) + ")");
    });
}

// "2025.11.1" in the shared string form, a constant (reference count −1).
struct StringaVersione {
    ZentavoIntestazioneStringa intestazione;
    ZentavoCarattere testo[10];
};
const StringaVersione kVersione = {
    {ZENTAVO_STRINGA_CODEPAGE, ZENTAVO_STRINGA_ELEMSIZE, ZENTAVO_STRINGA_COSTANTE, 9},
    {u'2', u'0', u'2', u'5', u'.', u'1', u'1', u'.', u'1', 0}};
static_assert(offsetof(StringaVersione, testo) == sizeof(ZentavoIntestazioneStringa));

}  // namespace

extern "C" {

ZENTAVO_API void ZENTAVO_CALL CalcolaTempiRitorno(int32_t VN, int32_t CU, int32_t *pTR_SLV, int32_t *pTR_SLC,
                                                  int32_t *pTR_SLD, int32_t *pTR_SLO)
{
    TempiRitorno(Norm_DM2008, VN, CU, pTR_SLV, pTR_SLC, pTR_SLD, pTR_SLO);
}

ZENTAVO_API void ZENTAVO_CALL CalcolaTempiRitorno2(int32_t normativa, int32_t VN, int32_t CU, int32_t *pTR_SLV,
                                                   int32_t *pTR_SLC, int32_t *pTR_SLD, int32_t *pTR_SLO)
{
    TempiRitorno(static_cast<uint8_t>(normativa), VN, CU, pTR_SLV, pTR_SLC, pTR_SLD, pTR_SLO);
}

ZENTAVO_API void ZENTAVO_CALL CalcolaParametriSismici2(int32_t normativa, float lon, float lat, int32_t VN,
                                                       int32_t CU, int32_t /*riservato*/, TGIS_DatiOut *rec)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(rec, "rec");
        engine::RichiedeCoordinateGeografiche(lon, lat);
        engine::RichiedeOpera(VN, CU);
        const auto accesso = AccessoMotore();
        engine::CaricaGeoDati();
        engine::CalcolaSito(engine::MotoreGIS, static_cast<uint8_t>(normativa), lon, lat, VN, CU, *rec,
                            &engine::MotoreGIS.Tabella);
    });
}

ZENTAVO_API void ZENTAVO_CALL CalcolaParametriSismici(float lon, float lat, int32_t VN, int32_t CU,
                                                      int32_t riservato, TGIS_DatiOut *rec)
{
    CalcolaParametriSismici2(Norm_DM2008, lon, lat, VN, CU, riservato & 0xFF, rec);
}

ZENTAVO_API int32_t ZENTAVO_CALL CalcolaTempoRitornoDaPGA(float lon, float lat, float pga)
{
    return EseguiEsportazione(0, [&] {
        engine::RichiedeCoordinateGeografiche(lon, lat);
        if (!std::isfinite(pga))
            throw engine::ErroreZentavo(ZENTAVO_ERR_ACCELERAZIONE, "Accelerazione non valida: deve essere un numero finito");
        const auto accesso = AccessoMotore();
        engine::CaricaGeoDati();
        engine::CercaMaglia(engine::MotoreGIS, lon, lat);
        const float P = engine::round_to_f32(static_cast<engine::Esteso>(pga) * 10);
        const auto TR = engine::TRDaPGA(engine::MotoreGIS.MaglieTR, P, lon, lat);
        if (!TR)
            throw engine::ErroreZentavo(ZENTAVO_ERR_RISULTATO,
                                "Tempo di ritorno non calcolabile per l'accelerazione indicata: il risultato "
                                "o i valori di ag intorno al sito non sono numeri finiti");
        return *TR;
    });
}

ZENTAVO_API void ZENTAVO_CALL ConvCoord_WGS84toED50(float lon, float lat, float *pLonED50, float *pLatED50)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(pLonED50, "pLonED50");
        RichiedePuntatore(pLatED50, "pLatED50");
        engine::RichiedeCoordinateConvertibili(lon, lat);
        const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(lon, lat);
        *pLonED50 = ed50.lon;
        *pLatED50 = ed50.lat;
    });
}

ZENTAVO_API void ZENTAVO_CALL_REGISTRO ZentavoVersione(ZentavoStringa *testo)
{
    EseguiEsportazione([&] { *RichiedePuntatore(testo, "testo") = kVersione.testo; });
}

ZENTAVO_API const char *ZENTAVO_CALL ZentavoVersioneTesto(void)
{
    AzzeraUltimoErrore();
    return kVersioneZentavo;
}

ZENTAVO_API int32_t ZENTAVO_CALL ZentavoUltimoErrore(const char **messaggio) { return LeggeUltimoErrore(messaggio); }

}  // extern "C"
