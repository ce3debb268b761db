/* The map dialog export of Zentavo_dll.
 *
 * VisualizzaDialog shows the map dialog modally and returns when the user
 * closes it. The caller passes what it already knows of the construction and
 * the site; on confirmation ("CHIUDI" or "OK") the dialog writes the chosen
 * site and its seismic parameters into `dati` and a picture of the map (BMP)
 * into `nomeFileImmagine`.
 *
 *  applicazione      the caller's application object (help requests go back
 *                    to it); may be NULL.
 *  tipoCostruzione   1 "Opere provvisorie", 2 "Opere ordinarie", 3 "Grandi
 *                    opere"; 0 = not given.
 *  classeUso         1..4 = "I".."IV"; 0 = not given.
 *  vitaNominale      nominal life in years; 0 = not given. Any of these three
 *                    not zero fixes the work data (the dialog shows them
 *                    disabled, with "OK" and "ANNULLA"); all three zero is the
 *                    free mode (editable work data, "CHIUDI" only).
 *  esistente         existing-construction flag: accepted and ignored.
 *  nomeFileImmagine  picture file, shared string form; NULL or empty = none.
 *  dati              read at entry (site, TipoRic, names), written back on
 *                    confirmation. Without confirmation only missing ED50
 *                    coordinates (either exactly 0) are filled from the WGS84
 *                    ones. NomeLoc, agPunti, FoPunti, Tc_sPunti and the
 *                    reserve bytes are never written.
 *
 * Ownership: the caller owns `dati`, the string and the application object;
 * the library keeps no reference after the call.
 * Threads: call it on the caller's GUI thread (the thread of its
 * QApplication, when it has one). Without a QApplication the library makes
 * one for the call and ends it before returning; it needs a display then
 * (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM).
 * Errors: nothing crosses this boundary. A failure before the dialog is shown
 * (grid, municipality files or map layers missing, no display) leaves `dati`
 * untouched and is readable with ZentavoUltimoErrore; when the library made
 * the Qt application for the call it also shows the message in a message box
 * (a Qt host shows it itself, as Zentavo_App does). A picture or outline
 * file that cannot be written on closing is told to the person in the dialog;
 * the confirmed record is still written back and the call succeeds. */
#ifndef ZENTAVO_VISUALIZZA_DIALOG_H
#define ZENTAVO_VISUALIZZA_DIALOG_H

#include <stdint.h>

#include "zentavo/abi.h"
#include "zentavo/applicazione_ospite.h"
#include "zentavo/gis_tipi.h"
#include "zentavo/stringa_condivisa.h"

ZENTAVO_EXTERN_C_BEGIN

ZENTAVO_API void ZENTAVO_CALL VisualizzaDialog(ZentavoApplicazione *applicazione, int32_t tipoCostruzione,
                                               uint8_t classeUso, int32_t vitaNominale, uint8_t esistente,
                                               ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati);

ZENTAVO_EXTERN_C_END

#endif
