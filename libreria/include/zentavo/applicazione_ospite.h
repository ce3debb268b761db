/* The caller's application object, as a host program hands it to the map
 * dialog (first argument of VisualizzaDialog, current form).
 *
 * The library uses it for one thing only: while its dialog is open, every help
 * request made in the dialog is forwarded to the caller, which shows its own
 * help (the library never opens a help file itself). A host without help may
 * pass NULL instead of an object; the dialog then tells the user that help is
 * not available from there.
 *
 * Ownership: the caller owns the object and keeps it alive for the whole
 * VisualizzaDialog call; the library keeps no reference afterwards. The
 * callback runs on the caller's thread, inside the dialog's modal loop. */
#ifndef ZENTAVO_APPLICAZIONE_OSPITE_H
#define ZENTAVO_APPLICAZIONE_OSPITE_H

#include <stdint.h>

#include "zentavo/abi.h"

ZENTAVO_EXTERN_C_BEGIN

typedef struct ZentavoApplicazione {
    /* Opaque to the library: handed back unchanged to MostraHelp. */
    void *contesto;
    /* Show the caller's help at the given help context (the dialog always asks
     * for context 0, the help index). May be NULL: the request is ignored. */
    void (ZENTAVO_CALL *MostraHelp)(void *contesto, int32_t contestoHelp);
} ZentavoApplicazione;

ZENTAVO_EXTERN_C_END

#endif
