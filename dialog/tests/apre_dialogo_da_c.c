/* A plain C host with no Qt of its own: it loads Zentavo_dll by path, opens
 * the map dialog with fixed work data on a site whose ED50 longitude is
 * missing, and checks what it gets back once someone closes the dialog
 * without confirming: the call returns, no error, the ED50 pair completed,
 * the host's C locale as it was.
 *
 * With "errore" the library stands in a folder without municipality files:
 * the call must return with the file error, after the library's own message
 * box, and leave the record exactly as it was.
 *
 * usage: apre_dialogo_da_c LIBRERIA [errore] */
#include <dlfcn.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>

#include "zentavo/visualizza_dialog.h"
#include "zentavo/zentavo_dll.h"

typedef void(ZENTAVO_CALL *TVisualizzaDialog)(ZentavoApplicazione *, int32_t, uint8_t, int32_t, uint8_t,
                                              ZentavoStringa, TGIS_DatiOut *);
typedef int32_t(ZENTAVO_CALL *TUltimoErrore)(const char **);
typedef void(ZENTAVO_CALL *TConvCoord)(float, float, float *, float *);

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 3 && strcmp(argv[2], "errore") == 0)) {
        fprintf(stderr, "uso: apre_dialogo_da_c LIBRERIA [errore]\n");
        return 2;
    }
    const int attesoErrore = argc == 3;
    void *libreria = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!libreria) {
        fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    /* The POSIX idiom for turning dlsym's object pointer into a function pointer. */
    TVisualizzaDialog visualizza = NULL;
    TUltimoErrore ultimoErrore = NULL;
    TConvCoord conv = NULL;
    *(void **)(&visualizza) = dlsym(libreria, "VisualizzaDialog");
    *(void **)(&ultimoErrore) = dlsym(libreria, "ZentavoUltimoErrore");
    *(void **)(&conv) = dlsym(libreria, "ConvCoord_WGS84toED50");
    if (!visualizza || !ultimoErrore || !conv) {
        fprintf(stderr, "esportazioni mancanti\n");
        return 1;
    }

    TGIS_DatiOut dati;
    memset(&dati, 0, sizeof dati);
    dati.LonSito = 12.5f;
    dati.LatSito = 41.9f;
    dati.LatSitoED50 = 40.0f;
    dati.TipoRic = GIS_TIPORIC_COORDINATE;
    const char *localePrima = setlocale(LC_ALL, NULL);
    char localeOspite[64];
    snprintf(localeOspite, sizeof localeOspite, "%s", localePrima ? localePrima : "");

    printf("dialogo aperto\n");
    fflush(stdout);
    visualizza(NULL, 2, 3, 100, 0, NULL, &dati);
    printf("dialogo chiuso\n");

    int errori = 0;
    const char *messaggio = NULL;
    const int32_t codice = ultimoErrore(&messaggio);
    if (attesoErrore) {
        TGIS_DatiOut prima;
        memset(&prima, 0, sizeof prima);
        prima.LonSito = 12.5f;
        prima.LatSito = 41.9f;
        prima.LatSitoED50 = 40.0f;
        prima.TipoRic = GIS_TIPORIC_COORDINATE;
        if (codice != ZENTAVO_ERR_FILE) {
            fprintf(stderr, "atteso l'errore %d, avuto %d: %s\n", ZENTAVO_ERR_FILE, (int)codice, messaggio);
            ++errori;
        }
        if (memcmp(&prima, &dati, sizeof dati) != 0) {
            fprintf(stderr, "il record è cambiato\n");
            ++errori;
        }
        printf("%s\n", errori ? "FALLITO" : "OK");
        return errori ? 1 : 0;
    }
    if (codice != ZENTAVO_OK) {
        fprintf(stderr, "errore %d: %s\n", (int)codice, messaggio);
        ++errori;
    }
    float lon = 0, lat = 0;
    conv(12.5f, 41.9f, &lon, &lat);
    if (dati.LonSitoED50 != lon || dati.LatSitoED50 != lat) {
        fprintf(stderr, "ED50 non completate: %f %f invece di %f %f\n", dati.LonSitoED50, dati.LatSitoED50, lon, lat);
        ++errori;
    }
    if (dati.TipoRic != GIS_TIPORIC_COORDINATE || dati.NumVert != 0) {
        fprintf(stderr, "il record è cambiato oltre le coordinate ED50\n");
        ++errori;
    }
    const char *localeDopo = setlocale(LC_ALL, NULL);
    if (!localeDopo || strcmp(localeDopo, localeOspite) != 0) {
        fprintf(stderr, "locale cambiato: %s -> %s\n", localeOspite, localeDopo ? localeDopo : "(null)");
        ++errori;
    }
    printf("%s\n", errori ? "FALLITO" : "OK");
    return errori ? 1 : 0;
}
