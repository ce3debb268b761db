// A stand-in for Zentavo_dll whose exports record their arguments. Built in
// several variants, each lacking some of the library's names (PROVA_SENZA_*),
// to show how the bridge binds and what it calls.
#include <cstring>

#include "stato_prova.h"
#include "zentavo/gis_tipi.h"
#include "zentavo/stringa_condivisa.h"

// Gives each export an unmangled C name and default visibility, so it can be looked up by the
// exact name the bridge binds.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace {

// Records every call. Its error fields and chiedeHelp are inputs the exports read, so setting them
// through the pointer from ProvaStatoLibreria steers the next call.
StatoProva gStato;
int32_t gUltimoErrore = 0;
const char *gMessaggioErrore = "";

// Keeps the message empty whenever the code is 0, so a successful call leaves no message from an
// earlier failure.
void ImpostaErrore(int32_t codice, const char *messaggio)
{
    gUltimoErrore = codice;
    gMessaggioErrore = codice ? messaggio : "";
}

// Shared body of both dialog forms. argomenti records which form was called, 7 or 6, and app is
// null in the six-argument form.
[[maybe_unused]] void RegistraDialogo(int32_t argomenti, ZentavoApplicazione *app, int32_t tipo, uint8_t classe, int32_t vn,
                     uint8_t esistente, ZentavoStringa nome, TGIS_DatiOut *dati)
{
    ++gStato.chiamateDialogo;
    gStato.argomentiDialogo = argomenti;
    gStato.applicazione = app;
    gStato.tipoCostruzione = tipo;
    gStato.classeUso = classe;
    gStato.vitaNominale = vn;
    gStato.esistente = esistente;
    gStato.datiDialogo = dati;
    // Reset first, so a call with a null name leaves nothing from the previous call.
    std::memset(gStato.nomeFile, 0, sizeof gStato.nomeFile);
    gStato.lunghezzaNomeFile = -1;
    if (nome) {
        ZentavoIntestazioneStringa h;
        // The string's header sits just before its first character. memcpy reads it without
        // assuming that address is aligned for the struct.
        std::memcpy(&h, reinterpret_cast<const uint8_t *>(nome) - sizeof h, sizeof h);
        gStato.lunghezzaNomeFile = h.length;
        gStato.codePageNomeFile = h.codePage;
        gStato.elemSizeNomeFile = h.elemSize;
        // Copies the characters plus the terminator at two bytes each, and only for lengths 0 to
        // 511. For example, length 10 copies 22 bytes.
        if (h.length >= 0 && h.length < 512) std::memcpy(gStato.nomeFile, nome, (h.length + 1) * 2);
    }
    // A known value written into the caller's record shows that the dialog's output reached it.
    if (dati) dati->NumVert = PROVA_NUMVERT_DIALOGO;
    // Calls back only in the seven-argument form, where app can be non-null, and only if the test
    // set chiedeHelp.
    if (gStato.chiedeHelp && app && app->MostraHelp) app->MostraHelp(app->contesto, 0);
    // Set after the callback, so this outcome is what ZentavoUltimoErrore reports once the dialog
    // returns.
    ImpostaErrore(gStato.erroreDialogo, "File \"GeoDati.dat\" non trovato");
}

// forma is 1 for the original calculation, which records normativa as 5, and 2 for the newer one,
// which passes its own.
[[maybe_unused]] void RegistraCalcolo(int32_t forma, int32_t normativa, float lon, float lat, int32_t vn, int32_t cu,
                     int32_t riservato, TGIS_DatiOut *rec)
{
    ++gStato.chiamateCalcolo;
    gStato.formaCalcolo = forma;
    gStato.normativa = normativa;
    gStato.lonCalcolo = lon;
    gStato.latCalcolo = lat;
    gStato.vnCalcolo = vn;
    gStato.cuCalcolo = cu;
    gStato.riservatoCalcolo = riservato;
    ImpostaErrore(gStato.erroreCalcolo, "File \"GeoDati.dat\" non trovato");
    // On error it returns before writing, so rec keeps whatever the caller put there.
    if (gStato.erroreCalcolo) return;
    rec->SLV.Tr = PROVA_TR_CALCOLO;
    // Echoing the input coordinates lets a test see which coordinates reached the library.
    rec->LonSitoED50 = lon;
    rec->LatSitoED50 = lat;
}

}  // namespace

ESPORTA StatoProva *ProvaStatoLibreria() { return &gStato; }

// A null messaggio is accepted, and then only the code is returned.
ESPORTA int32_t ZentavoUltimoErrore(const char **messaggio)
{
    if (messaggio) *messaggio = gMessaggioErrore;
    return gUltimoErrore;
}

#ifndef PROVA_SENZA_VERSIONE
ESPORTA void ZentavoVersione(ZentavoStringa *) {}
#endif

#ifndef PROVA_SENZA_DIALOGO
// A library without the version export has the earlier, six-argument dialog.
#ifndef PROVA_SENZA_VERSIONE
ESPORTA void VisualizzaDialog(ZentavoApplicazione *app, int32_t tipo, uint8_t classe, int32_t vn, uint8_t esistente,
                              ZentavoStringa nome, TGIS_DatiOut *dati)
{
    RegistraDialogo(7, app, tipo, classe, vn, esistente, nome, dati);
}
#else
ESPORTA void VisualizzaDialog(int32_t tipo, uint8_t classe, int32_t vn, uint8_t esistente, ZentavoStringa nome,
                              TGIS_DatiOut *dati)
{
    RegistraDialogo(6, nullptr, tipo, classe, vn, esistente, nome, dati);
}
#endif
#endif

#ifndef PROVA_SENZA_CALCOLO
ESPORTA void CalcolaParametriSismici(float lon, float lat, int32_t vn, int32_t cu, int32_t riservato,
                                     TGIS_DatiOut *rec)
{
    RegistraCalcolo(1, 5, lon, lat, vn, cu, riservato, rec);
}
#ifndef PROVA_SENZA_CALCOLO2
ESPORTA void CalcolaParametriSismici2(int32_t normativa, float lon, float lat, int32_t vn, int32_t cu,
                                      int32_t riservato, TGIS_DatiOut *rec)
{
    RegistraCalcolo(2, normativa, lon, lat, vn, cu, riservato, rec);
}
#endif
// These exports do nothing. Their presence lets the matching slots be bound, and they disappear
// together under PROVA_SENZA_CALCOLO.
ESPORTA int32_t CalcolaTempoRitornoDaPGA(float, float, float) { return 0; }
ESPORTA void CalcolaTempiRitorno2(int32_t, int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *) {}
ESPORTA void GIS_LeggeDatabaseCoorComSize(ZentavoStringa, int32_t *) {}
ESPORTA void GIS_LeggeDatabaseCoorCom(ZentavoStringa, void *, uint8_t) {}
ESPORTA void GIS_SalvaDatabaseCoorCom(ZentavoStringa, void *) {}
#endif

// This export sits outside every PROVA_SENZA_* guard, so every build binds this slot.
ESPORTA void CalcolaTempiRitorno(int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *) {}

#ifndef PROVA_SENZA_CONVERSIONE
ESPORTA void ConvCoord_WGS84toED50(float lon, float lat, float *pLon, float *pLat)
{
    // The call is counted even when it fails. On error the output pointers are not written.
    ++gStato.chiamateConversione;
    ImpostaErrore(gStato.erroreConversione, "Coordinate non valide");
    if (gStato.erroreConversione) return;
    *pLon = lon + PROVA_SPOSTAMENTO_ED50;
    *pLat = lat + PROVA_SPOSTAMENTO_ED50;
}
#endif
