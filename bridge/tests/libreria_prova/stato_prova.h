/* What the stand-in library records of the calls it receives, and how a test
 * steers it. The test reaches the record through the export
 * ProvaStatoLibreria of the same loaded library. */
#ifndef ZENTAVO_STATO_PROVA_H
#define ZENTAVO_STATO_PROVA_H

#include <stdint.h>

#include "zentavo/applicazione_ospite.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct StatoProva {
    /* VisualizzaDialog */
    int32_t chiamateDialogo;
    int32_t argomentiDialogo; /* 7 (current form) or 6 (earlier form) */
    ZentavoApplicazione *applicazione;
    int32_t tipoCostruzione;
    uint8_t classeUso;
    int32_t vitaNominale;
    uint8_t esistente;
    int32_t lunghezzaNomeFile;   /* from the string's header; -1 for the null pointer */
    uint16_t codePageNomeFile;
    uint16_t elemSizeNomeFile;
    uint16_t nomeFile[512];      /* the code units, NUL included */
    const void *datiDialogo;
    /* Set by the test: the dialog asks for help (context 0) before returning. */
    int32_t chiedeHelp;
    /* Set by the test: the errors the dialog, the calculation and the datum
     * conversion report through ZentavoUltimoErrore. Each call replaces the
     * last error, as the library's exports do. */
    int32_t erroreDialogo;
    int32_t erroreCalcolo;
    int32_t erroreConversione;

    /* CalcolaParametriSismici / CalcolaParametriSismici2 */
    int32_t chiamateCalcolo;
    int32_t formaCalcolo; /* 1 or 2 */
    int32_t normativa;
    float lonCalcolo, latCalcolo;
    int32_t vnCalcolo, cuCalcolo, riservatoCalcolo;

    /* ConvCoord_WGS84toED50 */
    int32_t chiamateConversione;
} StatoProva;

/* The stand-in's datum shift: easy to recognise, not a real one. */
#define PROVA_SPOSTAMENTO_ED50 0.5f
/* What the stand-in's dialog writes into the record it is given. */
#define PROVA_NUMVERT_DIALOGO 4
/* What the stand-in's calculation writes: SLV.Tr. */
#define PROVA_TR_CALCOLO 475.0f

typedef StatoProva *(*TProvaStatoLibreria)(void);

#ifdef __cplusplus
}
#endif

#endif
