// A stand-in for the dialog module: it answers as the real one would without
// showing anything, so that the library's side of the contract is tested
// without Qt. A construction type of 1 makes it fail like a host without a
// display; otherwise it "confirms" the site with the nominal life as altitude.
#include <cstring>

#include "zentavo/modulo_dialogo.h"
#include "zentavo/zentavo_dll.h"

#ifndef CONTRATTO_PROVA
#define CONTRATTO_PROVA ZENTAVO_DIALOGO_CONTRATTO
#endif

extern "C" {

ZENTAVO_DIALOGO_API uint32_t ZentavoDialogoContratto(void) { return CONTRATTO_PROVA; }

ZENTAVO_DIALOGO_API int32_t ZentavoDialogoApri(ZentavoApplicazione *, int32_t tipoCostruzione, uint8_t,
                                               int32_t vitaNominale, ZentavoStringa, TGIS_DatiOut *dati,
                                               char *messaggio, uint32_t capacitaMessaggio)
{
    if (tipoCostruzione == 1) {
        std::strncpy(messaggio, "Nessuno schermo (modulo di prova)", capacitaMessaggio - 1);
        messaggio[capacitaMessaggio - 1] = '\0';
        return ZENTAVO_ERR_SCHERMO;
    }
    dati->alt = static_cast<float>(vitaNominale);
    return ZENTAVO_OK;
}

}  // extern "C"
