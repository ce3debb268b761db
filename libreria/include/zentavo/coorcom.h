/* The municipality coordinates database of Zentavo_dll: the record of one
 * municipality, the table handle, and the exports that read and write the
 * pair of files "CoorCom2.dat" (index) and "CoorCom.dat" (columns).
 *
 * Short strings (Nome, Reg, Prov) are 256-byte blocks: a length byte (0..255)
 * and that many Windows-1252 characters; the bytes after the text carry no
 * meaning and are stored as they are.
 *
 * Threads: every export runs on the caller's thread; the files are opened for
 * the length of one call and closed before it returns, also on failure.
 * Errors: no export lets an exception or crash cross this boundary. A failed
 * call records its error for ZentavoUltimoErrore (zentavo_dll.h) and leaves the
 * caller's count and table exactly as they were. */
#ifndef ZENTAVO_COORCOM_H
#define ZENTAVO_COORCOM_H

#include <stddef.h>
#include <stdint.h>

#include "zentavo/abi.h"
#include "zentavo/stringa_condivisa.h"

ZENTAVO_EXTERN_C_BEGIN

#pragma pack(push, 1)

/* One municipality, 792 bytes, little-endian. */
typedef struct TCoordComune {
    uint8_t Nome[256];   /* municipality name, short string */
    float Lon;           /* reference point, WGS84 decimal degrees */
    float Lat;
    uint8_t Reg[256];    /* region name, short string */
    uint8_t Prov[256];   /* province name, short string */
    float Alt;           /* altitude of the reference point, metres above sea
                            level; NaN when unknown (never read it as 0 m) */
    int32_t Id_sf_COM;   /* shape number (from 0) in Shape/comuni2010/com2010_s.shp */
    int32_t Id_sf_PROV;  /* shape number in Shape/province2010/prov2010_s.shp */
    int32_t Id_sf_REG;   /* shape number in Shape/regioni2010/reg2010_s.shp */
} TCoordComune;

/* The 8 bytes that stand just before record 0 of a non-empty table. */
typedef struct TIntestazioneCoorCom {
    int32_t refCount;    /* reference count */
    int32_t length;      /* number of records */
} TIntestazioneCoorCom;

#pragma pack(pop)

ZENTAVO_STATIC_ASSERT(sizeof(TCoordComune) == 792, "TCoordComune is 792 bytes");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Nome) == 0, "Nome");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Lon) == 256, "Lon");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Lat) == 260, "Lat");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Reg) == 264, "Reg");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Prov) == 520, "Prov");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Alt) == 776, "Alt");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Id_sf_COM) == 780, "Id_sf_COM");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Id_sf_PROV) == 784, "Id_sf_PROV");
ZENTAVO_STATIC_ASSERT(offsetof(TCoordComune, Id_sf_REG) == 788, "Id_sf_REG");
ZENTAVO_STATIC_ASSERT(sizeof(TIntestazioneCoorCom) == 8, "table header is 8 bytes");

/* The table handle (a dynamic array): NULL for an empty table, otherwise the
 * address of record 0, with a TIntestazioneCoorCom in the 8 bytes before it.
 *
 * Who frees what:
 *  - A table the library allocated (GIS_NuovoDatabaseCoorCom, or
 *    GIS_LeggeDatabaseCoorCom with resize set) belongs to the caller from then
 *    on, and is released only with GIS_LiberaDatabaseCoorCom. Never pass it to
 *    free(), delete or the host run time's array release.
 *  - A table the caller allocated itself stays the caller's: the library
 *    reads and writes its records in place and never frees, moves or resizes
 *    it. GIS_LeggeDatabaseCoorCom with resize set therefore refuses such a
 *    table when its length differs from the file's count; size it from
 *    GIS_LeggeDatabaseCoorComSize or pass an empty (NULL) handle instead. */
typedef TCoordComune *TCoordComuni;

/* Number of records of a table handle (0 for NULL). */
static inline int32_t GIS_LunghezzaDatabaseCoorCom(TCoordComuni tabella)
{
    if (!tabella) return 0;
    return ((const TIntestazioneCoorCom *)(const void *)((const uint8_t *)tabella - 8))->length;
}

/* Error code of a call that was given a table it must not resize or free
 * (one the library did not allocate). Other failures use the codes of
 * zentavo_dll.h: ZENTAVO_ERR_FILE (401) for a file that cannot be opened, read
 * or written, ZENTAVO_ERR_FORMATO (402) for a file whose count does not fit
 * its size, ZENTAVO_ERR_PUNTATORE_NULLO (201) for a missing pointer. */
enum { ZENTAVO_ERR_TABELLA_ESTRANEA = 411 };

/* The folder argument: shared string (UTF-16) naming the folder that holds
 * both files; the file names are appended to it (a missing final "/" is
 * added; the empty string means the current directory). */

/* *count := N, the number of municipalities "CoorCom2.dat" declares, after
 * checking that the file really holds N index entries. */
ZENTAVO_API void ZENTAVO_CALL GIS_LeggeDatabaseCoorComSize(ZentavoStringa cartella, int32_t *count);

/* Reads the database into *tabella. resize (low byte, 0 or 1):
 *  - set: the table gets exactly N records, all read from the files; when
 *    its length was not N already, the library allocates (see above);
 *  - clear: the table keeps its length L, which must not exceed N; its L
 *    records receive the first L municipalities of the files.
 * Both files are checked against N before anything is written to the table. */
ZENTAVO_API void ZENTAVO_CALL GIS_LeggeDatabaseCoorCom(ZentavoStringa cartella, TCoordComuni *tabella,
                                                       uint8_t resize);

/* Writes both files from the table (*tabella may be NULL: an empty database).
 * Each file is written to a temporary file and renamed over the old one, so a
 * failure leaves the previous file intact. */
ZENTAVO_API void ZENTAVO_CALL GIS_SalvaDatabaseCoorCom(ZentavoStringa cartella, const TCoordComuni *tabella);

/* *tabella := a new library table of n zeroed records (NULL for n = 0),
 * reference count 1. The previous handle is not released. */
ZENTAVO_API void ZENTAVO_CALL GIS_NuovoDatabaseCoorCom(int32_t n, TCoordComuni *tabella);

/* Releases a table the library allocated and sets *tabella to NULL. A NULL
 * pointer or handle is accepted and does nothing. A table the library did not
 * allocate is left alone and the call fails with ZENTAVO_ERR_TABELLA_ESTRANEA. */
ZENTAVO_API void ZENTAVO_CALL GIS_LiberaDatabaseCoorCom(TCoordComuni *tabella);

ZENTAVO_EXTERN_C_END

#endif
