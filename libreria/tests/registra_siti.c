/* Writes what the library gives for a fixed, pseudo-random set of sites,
 * so that two builds of the library (Linux and Windows) can be compared byte
 * for byte. For each site, in order: the 1,535-byte record of
 * CalcolaParametriSismici2 (filled over a caller's pattern, so that the bytes
 * the export leaves alone are compared too), the error code, the return
 * period of CalcolaTempoRitornoDaPGA and the two floats of
 * ConvCoord_WGS84toED50. The library reads the "GeoDati.dat" beside it. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "carica_modulo.h"
#include "zentavo/zentavo_dll.h"

typedef void (ZENTAVO_CALL *Parametri2_t)(int32_t, float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *);
typedef int32_t (ZENTAVO_CALL *DaPGA_t)(float, float, float);
typedef void (ZENTAVO_CALL *Conv_t)(float, float, float *, float *);
typedef int32_t (ZENTAVO_CALL *UltimoErrore_t)(const char **);

/* The same numbers on every system: a 64-bit LCG, top bits only. */
static uint64_t stato = 20251101u;
static uint32_t Casuale(void)
{
    stato = stato * 6364136223846793005u + 1442695040888963407u;
    return (uint32_t)(stato >> 33);
}
/* A float in [da, a) on a 1/65536 lattice, exactly representable. */
static float Tra(float da, float a) { return da + (a - da) * (float)(Casuale() & 0xFFFF) / 65536.0f; }

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "uso: registra_siti <libreria> <numero di siti> <file di uscita>\n");
        return 2;
    }
    ZentavoModulo lib = CaricaModulo(argv[1]);
    if (!lib) {
        fprintf(stderr, "%s\n", ErroreModulo());
        return 1;
    }
    Parametri2_t parametri2 = (Parametri2_t)SimboloModulo(lib, "CalcolaParametriSismici2");
    DaPGA_t daPGA = (DaPGA_t)SimboloModulo(lib, "CalcolaTempoRitornoDaPGA");
    Conv_t conv = (Conv_t)SimboloModulo(lib, "ConvCoord_WGS84toED50");
    UltimoErrore_t ultimoErrore = (UltimoErrore_t)SimboloModulo(lib, "ZentavoUltimoErrore");
    FILE *uscita = fopen(argv[3], "wb");
    if (!parametri2 || !daPGA || !conv || !ultimoErrore || !uscita) {
        fprintf(stderr, "esportazioni mancanti o file di uscita non scrivibile\n");
        return 1;
    }
    static const int32_t vitaNominale[] = {10, 35, 50, 75, 100, 200};
    const long n = strtol(argv[2], NULL, 10);
    long riuscite = 0;
    for (long i = 0; i < n; ++i) {
        /* Italy and a margin around it: border points and islands included. */
        const float lon = Tra(6.0f, 19.0f), lat = Tra(36.0f, 47.5f);
        const int32_t normativa = (Casuale() % 4 == 0) ? Norm_DM2018 : Norm_DM2008;
        const int32_t VN = vitaNominale[Casuale() % 6], CU = 1 + (int32_t)(Casuale() % 4);
        const float pga = Tra(0.0f, 0.4f);
        TGIS_DatiOut rec;
        memset(&rec, 0xA5, sizeof rec);
        parametri2(normativa, lon, lat, VN, CU, 0, &rec);
        const int32_t errore = ultimoErrore(NULL);
        riuscite += errore == ZENTAVO_OK;
        const int32_t tr = daPGA(lon, lat, pga);
        float ed50[2] = {0, 0};
        conv(lon, lat, &ed50[0], &ed50[1]);
        fwrite(&rec, sizeof rec, 1, uscita);
        fwrite(&errore, sizeof errore, 1, uscita);
        fwrite(&tr, sizeof tr, 1, uscita);
        fwrite(ed50, sizeof ed50, 1, uscita);
    }
    ScaricaModulo(lib);
    if (fclose(uscita) != 0) return 1;
    printf("%ld siti, %ld calcolati senza errore\n", n, riuscite);
    return riuscite > 0 ? 0 : 1;
}
