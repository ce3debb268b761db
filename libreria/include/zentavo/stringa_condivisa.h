/* The shared string form used for every text that crosses the library
 * boundary (folder names, file names, the version text).
 *
 * A string is a pointer to the first UTF-16 code unit of a NUL-terminated
 * text. Immediately before that unit stand, from the lowest address up:
 *   offset -12  uint16  code page (1200, UTF-16)
 *   offset -10  uint16  element size (2)
 *   offset  -8  int32   reference count (-1: a constant, never released)
 *   offset  -4  int32   length in code units (without the NUL)
 * The null pointer is the empty string. The library reads string arguments and
 * copies what it keeps; it never releases a caller's string. */
#ifndef ZENTAVO_STRINGA_CONDIVISA_H
#define ZENTAVO_STRINGA_CONDIVISA_H

#include <stdint.h>

#include "abi.h"

ZENTAVO_EXTERN_C_BEGIN

typedef uint16_t ZentavoCarattere; /* one UTF-16 code unit */
typedef const ZentavoCarattere *ZentavoStringa;

#pragma pack(push, 1)
typedef struct ZentavoIntestazioneStringa {
    uint16_t codePage;   /* 1200 */
    uint16_t elemSize;   /* 2 */
    int32_t refCount;    /* -1 for constants */
    int32_t length;      /* code units, NUL excluded */
} ZentavoIntestazioneStringa;
#pragma pack(pop)

ZENTAVO_STATIC_ASSERT(sizeof(ZentavoIntestazioneStringa) == 12, "string header is 12 bytes");

enum { ZENTAVO_STRINGA_CODEPAGE = 1200, ZENTAVO_STRINGA_ELEMSIZE = 2,
       ZENTAVO_STRINGA_COSTANTE = -1 };

/* Length in code units of a shared string; 0 for the null pointer. */
static inline int32_t ZentavoStringaLunghezza(ZentavoStringa s)
{
    if (!s) return 0;
    return ((const ZentavoIntestazioneStringa *)(const void *)((const uint8_t *)s - 12))->length;
}

ZENTAVO_EXTERN_C_END

#endif
