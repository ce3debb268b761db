/* The result record that crosses between Zentavo_dll and every caller.
 *
 * Its byte layout is an interface: packed, little-endian, 32-bit IEEE floats
 * and 32-bit signed integers, 1,535 bytes in all. Callers allocate the record
 * and own it; the library only reads and writes it during a call.
 *
 * Limit states stand in the order SLV, SLC, SLD, SLO inside the record and in
 * every per-vertex table (index 0..3); reports show SLO, SLD, SLV, SLC. */
#ifndef ZENTAVO_GIS_TIPI_H
#define ZENTAVO_GIS_TIPI_H

#include <stddef.h>
#include <stdint.h>

#include "abi.h"

ZENTAVO_EXTERN_C_BEGIN

#pragma pack(push, 1)

/* Parameters of one limit state at the site. */
typedef struct TGIS_ParZS {
    float ag;           /* peak ground acceleration on rock, g */
    float Fo;           /* maximum spectral amplification factor */
    float Tc_s;         /* Tc*, seconds */
    float Tr;           /* return period in years (an integer held as a float) */
    uint8_t persi[100]; /* reserve, carries no information */
} TGIS_ParZS;

/* One value per mesh vertex (vertex k is element k). */
typedef float TGIS_vetPSingle[4];
typedef int32_t TGIS_vetPInteger[4];

/* Limit-state index inside the per-vertex tables. */
enum { GIS_SLV = 0, GIS_SLC = 1, GIS_SLD = 2, GIS_SLO = 3 };

/* How the site was chosen (the dialog's mode plus one). */
enum {
    GIS_TIPORIC_NON_IMPOSTATO = 0,
    GIS_TIPORIC_COORDINATE = 1,
    GIS_TIPORIC_LOCALITA = 2,
    GIS_TIPORIC_UTENTE = 3
};

typedef struct TGIS_DatiOut {
    int32_t NumVert;            /* distinct grid vertices found around the site (1..4) */
    TGIS_ParZS SLV;
    TGIS_ParZS SLC;
    TGIS_ParZS SLD;
    TGIS_ParZS SLO;
    TGIS_vetPSingle LonPunti;   /* vertex longitude, ED50 */
    TGIS_vetPSingle LatPunti;   /* vertex latitude, ED50 */
    float LonSito;              /* site longitude, WGS84 */
    float LatSito;              /* site latitude, WGS84 */
    uint8_t NomeLoc[26];        /* length byte (0..25) + Windows-1252 characters */
    uint8_t TipoRic;            /* GIS_TIPORIC_* */
    TGIS_vetPInteger NumPunti;  /* grid-point identifier per vertex; 0 = repeated vertex */
    float LonSitoED50;
    float LatSitoED50;
    float agPunti[4][4];        /* [vertex][state], vertex ag divided by 9.806 */
    float FoPunti[4][4];        /* [vertex][state] */
    float Tc_sPunti[4][4];      /* [vertex][state], seconds */
    float alt;                  /* altitude above sea level, metres */
    float distCosta;            /* distance from the coast, km (m when 1 km or less) */
    uint8_t ED50;               /* 1 when the user entered ED50 coordinates */
    uint8_t nomeLoc_new[101];   /* length byte (0..100) + Windows-1252 characters */
    uint8_t persi[674];         /* reserve up to the end of the record */
} TGIS_DatiOut;

#pragma pack(pop)

ZENTAVO_STATIC_ASSERT(sizeof(TGIS_ParZS) == 116, "TGIS_ParZS is 116 bytes");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_ParZS, Fo) == 4, "TGIS_ParZS.Fo");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_ParZS, Tc_s) == 8, "TGIS_ParZS.Tc_s");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_ParZS, Tr) == 12, "TGIS_ParZS.Tr");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_ParZS, persi) == 16, "TGIS_ParZS.persi");
ZENTAVO_STATIC_ASSERT(sizeof(TGIS_vetPSingle) == 16, "TGIS_vetPSingle is 16 bytes");
ZENTAVO_STATIC_ASSERT(sizeof(TGIS_vetPInteger) == 16, "TGIS_vetPInteger is 16 bytes");

ZENTAVO_STATIC_ASSERT(sizeof(TGIS_DatiOut) == 1535, "TGIS_DatiOut is 1,535 bytes");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, NumVert) == 0, "NumVert");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, SLV) == 4, "SLV");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, SLC) == 120, "SLC");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, SLD) == 236, "SLD");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, SLO) == 352, "SLO");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LonPunti) == 468, "LonPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LatPunti) == 484, "LatPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LonSito) == 500, "LonSito");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LatSito) == 504, "LatSito");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, NomeLoc) == 508, "NomeLoc");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, TipoRic) == 534, "TipoRic");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, NumPunti) == 535, "NumPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LonSitoED50) == 551, "LonSitoED50");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, LatSitoED50) == 555, "LatSitoED50");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, agPunti) == 559, "agPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, FoPunti) == 623, "FoPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, Tc_sPunti) == 687, "Tc_sPunti");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, alt) == 751, "alt");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, distCosta) == 755, "distCosta");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, ED50) == 759, "ED50");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, nomeLoc_new) == 760, "nomeLoc_new");
ZENTAVO_STATIC_ASSERT(offsetof(TGIS_DatiOut, persi) == 861, "persi");

ZENTAVO_EXTERN_C_END

#endif
