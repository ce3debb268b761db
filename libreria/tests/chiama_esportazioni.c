/* A C host program: loads the built library by path, looks every export up
 * by name through the public header's types and calls it. Prints one line per
 * check and a closing "N passed, N failed" line. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "carica_modulo.h"
#include "zentavo/zentavo_dll.h"

/* Running totals for the closing line and for the exit status. */
static int passed, failed;

static void check(int ok, const char *what)
{
    printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (ok) passed++; else failed++;
}

/* Declares name_p with the matching name_t typedef and counts a missing export as a failure. Every
   export bound below therefore needs a typedef named after it. */
#define BIND(handle, name)                                                                    \
    name##_t name##_p = (name##_t)SimboloModulo(handle, #name);                               \
    check(name##_p != NULL, "export " #name)

/* Each typedef repeats an export's signature. The pointer comes from a cast, so the compiler
   cannot catch a mismatch with the library. */
typedef void (ZENTAVO_CALL *CalcolaTempiRitorno_t)(int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *);
typedef void (ZENTAVO_CALL *CalcolaTempiRitorno2_t)(int32_t, int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *);
typedef void (ZENTAVO_CALL *CalcolaParametriSismici_t)(float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *);
typedef void (ZENTAVO_CALL *CalcolaParametriSismici2_t)(int32_t, float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *);
typedef int32_t (ZENTAVO_CALL *CalcolaTempoRitornoDaPGA_t)(float, float, float);
typedef void (ZENTAVO_CALL *ConvCoord_WGS84toED50_t)(float, float, float *, float *);
typedef void (ZENTAVO_CALL_REGISTRO *ZentavoVersione_t)(ZentavoStringa *);
typedef const char *(ZENTAVO_CALL *ZentavoVersioneTesto_t)(void);
typedef int32_t (ZENTAVO_CALL *ZentavoUltimoErrore_t)(const char **);

int main(int argc, char **argv)
{
    /* Exit status is 2 for wrong usage and 1 for a load failure or any failed check. */
    if (argc != 2) {
        fprintf(stderr, "usage: chiama_esportazioni <path of the library>\n");
        return 2;
    }
    ZentavoModulo lib = CaricaModulo(argv[1]);
    if (!lib) {
        fprintf(stderr, "%s\n", ErroreModulo());
        return 1;
    }
    BIND(lib, CalcolaTempiRitorno);
    BIND(lib, CalcolaTempiRitorno2);
    BIND(lib, CalcolaParametriSismici);
    BIND(lib, CalcolaParametriSismici2);
    BIND(lib, CalcolaTempoRitornoDaPGA);
    BIND(lib, ConvCoord_WGS84toED50);
    BIND(lib, ZentavoVersione);
    BIND(lib, ZentavoVersioneTesto);
    BIND(lib, ZentavoUltimoErrore);
    /* With any export missing, the calls below would go through a null pointer. They are skipped,
       and only the summary is printed. */
    if (failed) goto fine;

    {
        int32_t slv = 0, slc = 0, sld = 0, slo = 0;
        CalcolaTempiRitorno_p(50, 2, &slv, &slc, &sld, &slo);
        check(slv == 475 && slc == 975 && sld == 50 && slo == 30, "CalcolaTempiRitorno 50 years, class II");
        CalcolaTempiRitorno2_p(Norm_DM2018, 10, 1, &slv, &slc, &sld, &slo);
        check(slv == 66 && slc == 136 && sld == 30 && slo == 30, "CalcolaTempiRitorno2 under the 2018 code");
    }
    {
        /* Both records start zeroed, so memcmp also compares padding and any field that neither
           call writes. */
        TGIS_DatiOut a, b;
        memset(&a, 0, sizeof a);
        memset(&b, 0, sizeof b);
        CalcolaParametriSismici_p(12.21f, 41.71f, 50, 2, 0, &a);
        /* Passing NULL reads only the code of the last export on this thread. */
        check(ZentavoUltimoErrore_p(NULL) == ZENTAVO_OK, "CalcolaParametriSismici succeeds");
        check(a.NumVert == 4 && a.NumPunti[0] == 144 && a.NumPunti[3] == 155, "four vertices, ascending");
        check(a.SLV.Tr == 475.0f && a.SLO.Tr == 30.0f, "return periods in the record");
        check(fabsf(a.SLV.ag - 0.2f) < 1e-6f, "ag in g at SLV");
        CalcolaParametriSismici2_p(Norm_DM2008, 12.21f, 41.71f, 50, 2, 0, &b);
        check(memcmp(&a, &b, sizeof a) == 0, "CalcolaParametriSismici2 with the 2008 code gives the same record");
        /* A null record must not crash: the export reports ZENTAVO_ERR_PUNTATORE_NULLO with a
           non-empty message. */
        CalcolaParametriSismici_p(12.21f, 41.71f, 50, 2, 0, NULL);
        {
            const char *messaggio = NULL;
            check(ZentavoUltimoErrore_p(&messaggio) == ZENTAVO_ERR_PUNTATORE_NULLO && messaggio && *messaggio,
                  "a NULL record is refused with a message");
        }
    }
    {
        int32_t tr = CalcolaTempoRitornoDaPGA_p(12.21f, 41.71f, 0.2f);
        check(tr == 475, "CalcolaTempoRitornoDaPGA at the 475-year ag");
    }
    {
        float lon = 0, lat = 0;
        ConvCoord_WGS84toED50_p(12.5f, 42.0f, &lon, &lat);
        check(fabsf(lon - 12.500928f) < 1e-6f && fabsf(lat - 42.000988f) < 1e-6f, "ConvCoord_WGS84toED50");
    }
    {
        ZentavoStringa testo = NULL;
        ZentavoVersione_p(&testo);
        /* The shared string carries its length, 9 units here, and a terminating zero after the
           last unit. */
        check(testo != NULL && ZentavoStringaLunghezza(testo) == 9 && testo[0] == '2' && testo[9] == 0,
              "ZentavoVersione in the shared string form");
        check(strcmp(ZentavoVersioneTesto_p(), "2025.11.1") == 0, "ZentavoVersioneTesto");
    }
/* Also reached after a missing export, so the library is always unloaded and the totals always
   printed. */
fine:
    ScaricaModulo(lib);
    printf("%d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
