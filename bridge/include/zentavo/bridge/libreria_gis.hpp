// Run-time binding of Zentavo_dll for host programs.
//
// A host does not link the library: at start-up it reads the library's folder
// from the registry value "pathZentavo" (HKEY_LOCAL_MACHINE\Software\Norvel),
// loads that folder + "Zentavo_dll.so" and looks its entries up by name into
// the one process-wide table LibreriaGIS. An empty slot means "not
// available"; callers test a slot before every call.
//
// Threading: bind once on the main thread before other threads exist; then the
// table is only read.
#pragma once

#include <stdint.h>

#include "zentavo/abi.h"
#include "zentavo/applicazione_ospite.h"
#include "zentavo/gis_tipi.h"
#include "zentavo/stringa_condivisa.h"

// One municipality of the coordinates table; the bridge only passes handles
// to such tables (a pointer to record 0) and never looks inside.
struct TCoordComune;

namespace zentavo::bridge {

inline constexpr const char *kNomeFileLibreria = "Zentavo_dll.so";

// Entry signatures as callers declare them (argument order of the exports).
// Byte arguments are 0/1 flags or small numbers.
using TZentavoVersione = void(ZENTAVO_CALL_REGISTRO *)(ZentavoStringa *testo);
using TVisualizzaDialog = void(ZENTAVO_CALL *)(ZentavoApplicazione *applicazione, int32_t tipoCostruzione,
                                                uint8_t classeUso, int32_t vitaNominale, uint8_t esistente,
                                                ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati);
// The same export under its earlier form, without the application object.
using TVisualizzaDialogPrecedente = void(ZENTAVO_CALL *)(int32_t tipoCostruzione, uint8_t classeUso,
                                                         int32_t vitaNominale, uint8_t esistente,
                                                         ZentavoStringa nomeFileImmagine, TGIS_DatiOut *dati);
using TCalcolaParametriSismici = void(ZENTAVO_CALL *)(float lon, float lat, int32_t VN, int32_t CU,
                                                      int32_t riservato, TGIS_DatiOut *rec);
using TCalcolaParametriSismici2 = void(ZENTAVO_CALL *)(int32_t normativa, float lon, float lat, int32_t VN,
                                                       int32_t CU, int32_t riservato, TGIS_DatiOut *rec);
using TCalcolaTempoRitornoDaPGA = int32_t(ZENTAVO_CALL *)(float lon, float lat, float pga);
using TCalcolaTempiRitorno = void(ZENTAVO_CALL *)(int32_t VN, int32_t CU, int32_t *pTR_SLV, int32_t *pTR_SLC,
                                                  int32_t *pTR_SLD, int32_t *pTR_SLO);
using TCalcolaTempiRitorno2 = void(ZENTAVO_CALL *)(int32_t normativa, int32_t VN, int32_t CU, int32_t *pTR_SLV,
                                                   int32_t *pTR_SLC, int32_t *pTR_SLD, int32_t *pTR_SLO);
using TGIS_LeggeDatabaseCoorComSize = void(ZENTAVO_CALL *)(ZentavoStringa cartella, int32_t *numero);
using TGIS_LeggeDatabaseCoorCom = void(ZENTAVO_CALL *)(ZentavoStringa cartella, TCoordComune **tabella,
                                                       uint8_t ridimensiona);
using TGIS_SalvaDatabaseCoorCom = void(ZENTAVO_CALL *)(ZentavoStringa cartella, TCoordComune *const *tabella);
using TConvCoord_WGS84toED50 = void(ZENTAVO_CALL *)(float lon, float lat, float *pLonED50, float *pLatED50);
using TZentavoUltimoErrore = int32_t(ZENTAVO_CALL *)(const char **messaggio);

struct TLibreriaGIS {
    void *handle = nullptr;  // null while no library is loaded

    // The twelve entries, in the order they are looked up.
    TZentavoVersione ZentavoVersione = nullptr;  // only its presence matters
    TVisualizzaDialog VisualizzaDialog = nullptr;
    TVisualizzaDialogPrecedente VisualizzaDialogPrecedente = nullptr;  // same address as VisualizzaDialog
    TCalcolaParametriSismici CalcolaParametriSismici = nullptr;
    TCalcolaParametriSismici2 CalcolaParametriSismici2 = nullptr;
    TCalcolaTempoRitornoDaPGA CalcolaTempoRitornoDaPGA = nullptr;
    TCalcolaTempiRitorno CalcolaTempiRitorno = nullptr;
    TCalcolaTempiRitorno2 CalcolaTempiRitorno2 = nullptr;
    TGIS_LeggeDatabaseCoorComSize GIS_LeggeDatabaseCoorComSize = nullptr;
    TGIS_LeggeDatabaseCoorCom GIS_LeggeDatabaseCoorCom = nullptr;
    TGIS_SalvaDatabaseCoorCom GIS_SalvaDatabaseCoorCom = nullptr;
    TConvCoord_WGS84toED50 ConvCoord_WGS84toED50 = nullptr;

    // Looked up after the twelve: how the library reports a failed call.
    TZentavoUltimoErrore ZentavoUltimoErrore = nullptr;
};

extern TLibreriaGIS LibreriaGIS;

// Fills LibreriaGIS: every slot null first, then, when "pathZentavo" names a
// folder holding a loadable library, every export found. Shows only the
// registry's messages; a library that cannot be loaded leaves all slots null
// (the caller decides what an empty slot means for the user).
void CaricaLibreriaGIS();

// Frees the library and empties the table, so no slot is left pointing into
// unmapped code.
void ScaricaLibreriaGIS();

}  // namespace zentavo::bridge
