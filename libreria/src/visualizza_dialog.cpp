// The map dialog export: the dialog itself lives in a module of its own
// (modulo_dialogo.hpp says why); this front loads it and carries its outcome
// to ZentavoUltimoErrore.
#include "zentavo/visualizza_dialog.h"

#include <string>

#include "modulo_dialogo.hpp"
#include "ultimo_errore.hpp"
#include "zentavo/engine/errore.hpp"

using namespace zentavo;
using namespace zentavo::libreria;

ZENTAVO_API void ZENTAVO_CALL VisualizzaDialog(ZentavoApplicazione *applicazione, int32_t tipoCostruzione,
                                               uint8_t classeUso, int32_t vitaNominale, uint8_t /*esistente*/,
                                               ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati)
{
    EseguiEsportazione([&] {
        RichiedePuntatore(dati, "dati");
        const ZentavoDialogoApriFn apri = ApriDialogoDelModulo();
        char messaggio[2048] = {};
        const int32_t codice = apri(applicazione, tipoCostruzione, classeUso, vitaNominale, nomeFileImmagine,
                                    dati, messaggio, sizeof messaggio);
        messaggio[sizeof messaggio - 1] = '\0';
        if (codice != ZENTAVO_OK) throw engine::ErroreZentavo(codice, messaggio);
    });
}
