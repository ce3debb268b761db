/* Response-spectrum export of Zentavo_dll: the spectra of D.M. 14/01/2008
 * §3.2.3 (elastic, design and displacement) of one limit state, from its ag,
 * Fo and Tc*. Included by zentavo_dll.h; errors go through
 * ZentavoUltimoErrore as for every other export. Pure computation: reads no
 * file, keeps no state, and may be called from any thread. */
#ifndef ZENTAVO_SPETTRI_H
#define ZENTAVO_SPETTRI_H

#include <stdint.h>

#include "abi.h"

ZENTAVO_EXTERN_C_BEGIN

/* Which spectrum ZentavoSpettro computes. */
enum {
    ZENTAVO_SPETTRO_ELASTICO_ORIZZONTALE = 0,  /* Se(T) [g] */
    ZENTAVO_SPETTRO_ELASTICO_VERTICALE = 1,    /* Sve(T) [g] */
    ZENTAVO_SPETTRO_PROGETTO_ORIZZONTALE = 2,  /* Sd(T) [g] with q, never below 0.2·ag */
    ZENTAVO_SPETTRO_PROGETTO_VERTICALE = 3,    /* Sd(T) [g] with qVerticale, never below 0.2·ag */
    ZENTAVO_SPETTRO_SPOSTAMENTO_ELASTICO = 4   /* SDe(T) [m] */
};

/* Inputs of one limit state's spectrum. */
typedef struct ZentavoDatiSpettro {
    double ag;            /* ag/g, finite and > 0 */
    double Fo;            /* finite and > 0 */
    double TcS;           /* Tc* [s], finite and > 0 */
    int32_t suolo;        /* subsoil category, the character 'A'..'E' */
    int32_t topografia;   /* topographic category 1..4 (T1..T4) */
    double hSuH;          /* h/H of the site on the slope, 0 (base) .. 1 (top) */
    double smorzamento;   /* viscous damping ξ in percent, > 0 (usually 5) */
    double q;             /* behaviour factor of the horizontal design spectrum, >= 1 */
    double qVerticale;    /* behaviour factor of the vertical design spectrum, >= 1 */
} ZentavoDatiSpettro;
ZENTAVO_STATIC_ASSERT(sizeof(ZentavoDatiSpettro) == 64, "ZentavoDatiSpettro is 64 bytes");

/* Coefficients and characteristic periods of the spectra. */
typedef struct ZentavoCoefficientiSpettro {
    double S, Ss, St;     /* total, stratigraphic and topographic amplification */
    double Cc;            /* TC = Cc·Tc* */
    double eta;           /* η = √(10/(5+ξ)), at least 0.55 */
    double TB, TC, TD;    /* corners of the horizontal spectrum [s] */
    double Fv;            /* amplification of the vertical spectrum */
} ZentavoCoefficientiSpettro;
ZENTAVO_STATIC_ASSERT(sizeof(ZentavoCoefficientiSpettro) == 72, "ZentavoCoefficientiSpettro is 72 bytes");

/* The ordinates of spectrum `tipo` (a ZENTAVO_SPETTRO_ value) at the n
 * periods (seconds, each finite and >= 0) of `periodi`, written into
 * `ordinate`. The caller owns both arrays; they must hold n doubles and are
 * only required when n > 0 (n < 0 is an error). `coefficienti`, when not
 * NULL, receives the coefficients. `dati` is required. On failure
 * (ZENTAVO_ERR_SPETTRO for an input outside its domain, or for finite inputs
 * so large that a coefficient or an ordinate is not a finite number, with a
 * message naming it) neither `ordinate` nor `coefficienti` is written. */
ZENTAVO_API void ZENTAVO_CALL ZentavoSpettro(const ZentavoDatiSpettro *dati, int32_t tipo, const double *periodi,
    int32_t n, double *ordinate, ZentavoCoefficientiSpettro *coefficienti);

ZENTAVO_EXTERN_C_END

#endif
