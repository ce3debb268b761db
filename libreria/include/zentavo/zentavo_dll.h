/* Calculation exports of Zentavo_dll.
 *
 * Host programs load the library at run time (dlopen/LoadLibrary) and look
 * these names up; they may also link it directly. Every export runs on the
 * caller's thread and may be called from several threads at once: the
 * exports that read the grid share the library's one engine store and run
 * one at a time, each giving exactly what it gives when called alone.
 *
 * Errors: no export lets an exception or crash cross this boundary. A call that
 * fails leaves the caller's data as documented for that call and records an
 * error for the calling thread, which ZentavoUltimoErrore returns; a call that
 * succeeds records code 0 and an empty message. */
#ifndef ZENTAVO_DLL_H
#define ZENTAVO_DLL_H

#include <stdint.h>

#include "abi.h"
#include "gis_tipi.h"
#include "stringa_condivisa.h"

ZENTAVO_EXTERN_C_BEGIN

/* Building-code selector (one byte). Only Norm_DM2008 changes a result: it
 * raises the reference period VR to at least 35 years. */
typedef uint8_t TNormativa;
enum {
    Norm_OPCM3274 = 0,
    Norm_DM1996 = 1,
    Norm_DM2005 = 2,
    Norm_EC = 3,
    Norm_None = 4,
    Norm_DM2008 = 5,
    Norm_DM2018 = 6
};

/* Error codes, as returned by ZentavoUltimoErrore. */
enum {
    ZENTAVO_OK = 0,

    /* The grid file "GeoDati.dat" beside the library. */
    ZENTAVO_ERR_GRIGLIA_MANCANTE = 101,  /* missing or cannot be opened */
    ZENTAVO_ERR_GRIGLIA_CORTA = 102,     /* shorter than 3,096,288 bytes */
    ZENTAVO_ERR_GRIGLIA_CORROTTA = 103,  /* not a valid grid: an identifier not above 0 or
                                            above 999,999, a coordinate that is not a finite
                                            number or outside ±180/±90 degrees, plane
                                            coordinates that are not the projection of the
                                            degrees, blocks that disagree on identifiers or
                                            coordinates (a shifted or mixed file), or ag,
                                            Fo, Tc* not finite and above 0 */

    /* Arguments the call cannot use. */
    ZENTAVO_ERR_PUNTATORE_NULLO = 201,   /* a required pointer is NULL */
    ZENTAVO_ERR_CLASSE_USO = 202,        /* use class outside 1..4 */
    ZENTAVO_ERR_COORDINATE = 203,        /* longitude or latitude not a finite number, or
                                            outside ±180 / ±90 degrees; for the datum
                                            conversion, a latitude beyond ±89 degrees */
    ZENTAVO_ERR_ACCELERAZIONE = 204,     /* peak acceleration not a finite number */
    ZENTAVO_ERR_SPETTRO = 205,           /* a response-spectrum input outside its domain, or
                                            an ordinate or coefficient that is not finite */
    ZENTAVO_ERR_VITA_NOMINALE = 206,     /* nominal life outside 1..100,000 years */

    /* Results that cannot be represented. */
    ZENTAVO_ERR_TEMPO_RITORNO = 301,     /* a return period overflows 32 bits */
    ZENTAVO_ERR_RISULTATO = 302,         /* a result is not a finite number */

    /* Files and data of the municipality database and other stores. */
    ZENTAVO_ERR_FILE = 401,              /* a file cannot be read or written */
    ZENTAVO_ERR_FORMATO = 402,           /* a file's content does not fit its format */

    /* The map dialog (VisualizzaDialog). */
    ZENTAVO_ERR_SCHERMO = 501,           /* no display to show the dialog on */
    ZENTAVO_ERR_DIALOGO_APERTO = 502,    /* a dialog is already open in this process */
    ZENTAVO_ERR_MODULO_DIALOGO = 503,    /* the dialog module beside the library is missing or
                                            cannot be loaded */

    ZENTAVO_ERR_INTERNO = 900            /* unexpected failure inside the library */
};

/* Return periods (years, 30..2475) of the four limit states for nominal life VN
 * (years, 1..100,000) and use class CU (low byte used, 1..4), under the 2008
 * code (VR at least 35 years). The four results are written in the order SLV,
 * SLC, SLD, SLO. All four pointers are required. A VN outside its range
 * (ZENTAVO_ERR_VITA_NOMINALE) or a CU low byte outside 1..4
 * (ZENTAVO_ERR_CLASSE_USO) fails with nothing written. */
ZENTAVO_API void ZENTAVO_CALL CalcolaTempiRitorno(int32_t VN, int32_t CU,
    int32_t *pTR_SLV, int32_t *pTR_SLC, int32_t *pTR_SLD, int32_t *pTR_SLO);

/* As CalcolaTempiRitorno, with the building code chosen by the caller (low
 * byte of normativa, a TNormativa). */
ZENTAVO_API void ZENTAVO_CALL CalcolaTempiRitorno2(int32_t normativa, int32_t VN, int32_t CU,
    int32_t *pTR_SLV, int32_t *pTR_SLC, int32_t *pTR_SLD, int32_t *pTR_SLO);

/* Seismic parameters of the site (lon, lat: ED50 decimal degrees, finite,
 * within ±180 and ±90) for nominal life VN (years, 1..100,000) and use class
 * CU (1..4), under the 2008 code. riservato is accepted and never read. A
 * site at sea or outside Italy within those ranges is computed from the grid
 * points the search finds: NumVert says how many. rec is the caller's record: the call writes
 * NumVert, SLV/SLC/SLD/SLO, LonPunti, LatPunti, NumPunti, LonSitoED50,
 * LatSitoED50, agPunti, FoPunti and Tc_sPunti, and leaves every other byte as
 * the caller set it. Reads "GeoDati.dat" from the library's folder on every
 * call. On failure rec is untouched. Coordinates, VN or CU outside their
 * ranges (ZENTAVO_ERR_COORDINATE, ZENTAVO_ERR_VITA_NOMINALE,
 * ZENTAVO_ERR_CLASSE_USO), a grid file that is not a valid grid
 * (ZENTAVO_ERR_GRIGLIA_CORROTTA) and a result that is not a finite number
 * (ZENTAVO_ERR_RISULTATO) are failures. */
ZENTAVO_API void ZENTAVO_CALL CalcolaParametriSismici(float lon, float lat, int32_t VN, int32_t CU,
    int32_t riservato, TGIS_DatiOut *rec);

/* As CalcolaParametriSismici, with the building code in the low byte of
 * normativa. */
ZENTAVO_API void ZENTAVO_CALL CalcolaParametriSismici2(int32_t normativa, float lon, float lat,
    int32_t VN, int32_t CU, int32_t riservato, TGIS_DatiOut *rec);

/* Return period (years, 30..2475) at which the site (ED50 degrees, finite,
 * within ±180 and ±90, else ZENTAVO_ERR_COORDINATE) reaches the
 * peak ground acceleration pga (g); 0 for a pga of zero or below (within
 * 0.000005 g). Returns 0 on failure as well (among others a grid holding
 * values that are not valid, or an ag around the site that is not a finite
 * number): ZentavoUltimoErrore tells the two apart. */
ZENTAVO_API int32_t ZENTAVO_CALL CalcolaTempoRitornoDaPGA(float lon, float lat, float pga);

/* WGS84 to ED50 (Molodensky), decimal degrees, longitude first. Both result
 * pointers are required; both coordinates must be finite, within ±180 and
 * ±90, and the latitude within ±89 (the formula divides by the latitude's
 * cosine and fails near the poles), else ZENTAVO_ERR_COORDINATE. On failure
 * nothing is written. */
ZENTAVO_API void ZENTAVO_CALL ConvCoord_WGS84toED50(float lon, float lat,
    float *pLonED50, float *pLatED50);

/* Sets *testo to the library version "2025.11.1" as a constant shared string
 * (reference count -1: never released). The caller's previous string, if any,
 * is not released by the library. The register convention on 32-bit Windows
 * (abi.h): the address of the caller's string variable in EAX. */
#ifdef ZENTAVO_CALL_REGISTRO
ZENTAVO_API void ZENTAVO_CALL_REGISTRO ZentavoVersione(ZentavoStringa *testo);
#endif

/* The version as a plain NUL-terminated ASCII text, valid for the library's
 * lifetime. */
ZENTAVO_API const char *ZENTAVO_CALL ZentavoVersioneTesto(void);

/* Error of the last export called on this thread: the code (ZENTAVO_OK after
 * a successful call) and, when messaggio is not NULL, an Italian message in
 * UTF-8 ("" after a successful call), valid until the next export called on
 * this thread. Does not change the recorded error itself. */
ZENTAVO_API int32_t ZENTAVO_CALL ZentavoUltimoErrore(const char **messaggio);

/* Response spectra of D.M. 14/01/2008 (§3.2.3): declared in their own
 * header, exported by this library. */
#include "zentavo_spettri.h"

ZENTAVO_EXTERN_C_END

#endif
