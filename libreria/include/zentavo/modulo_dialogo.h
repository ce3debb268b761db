/* The contract between Zentavo_dll and its dialog module (not for hosts).
 *
 * The map dialog needs Qt and GDAL; the calculation exports need neither. So
 * the dialog lives in a module of its own, "Zentavo_dialogo.so" (".dll" on
 * Windows) beside the library, which the library loads the first time
 * VisualizzaDialog is called and keeps until the process ends. A host that
 * never opens the dialog never loads Qt or GDAL.
 *
 * The module exports two functions, looked up by name:
 *  ZentavoDialogoContratto  the contract version it was built for; the
 *                           library refuses a module whose version differs.
 *  ZentavoDialogoApri       VisualizzaDialog's work, with the same arguments
 *                           (less the ignored flag). It returns ZENTAVO_OK or
 *                           an error code of zentavo_dll.h and, on failure,
 *                           the Italian message (UTF-8, always terminated,
 *                           cut to fit) in `messaggio`. No exception leaves
 *                           it. */
#ifndef ZENTAVO_MODULO_DIALOGO_H
#define ZENTAVO_MODULO_DIALOGO_H

#include <stdint.h>

#include "zentavo/abi.h"
#include "zentavo/applicazione_ospite.h"
#include "zentavo/gis_tipi.h"
#include "zentavo/stringa_condivisa.h"

#define ZENTAVO_DIALOGO_CONTRATTO 1u

#if defined(_WIN32)
#  define ZENTAVO_DIALOGO_NOME_FILE "Zentavo_dialogo.dll"
#  define ZENTAVO_DIALOGO_API __declspec(dllexport)
#else
#  define ZENTAVO_DIALOGO_NOME_FILE "Zentavo_dialogo.so"
#  define ZENTAVO_DIALOGO_API __attribute__((visibility("default")))
#endif

ZENTAVO_EXTERN_C_BEGIN

typedef uint32_t (*ZentavoDialogoContrattoFn)(void);
typedef int32_t (*ZentavoDialogoApriFn)(ZentavoApplicazione *applicazione, int32_t tipoCostruzione,
                                        uint8_t classeUso, int32_t vitaNominale,
                                        ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati,
                                        char *messaggio, uint32_t capacitaMessaggio);

ZENTAVO_EXTERN_C_END

#endif
