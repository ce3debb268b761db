/*
 * Loads the dynamic library whose folder is the registry value pathZentavo, and fills the global
 * table LibreriaGIS with its exports. CaricaLibreriaGIS empties the table first, so any early
 * return leaves no handle and no bound function. An export the library lacks leaves its slot null,
 * since dlsym returns null for it. ScaricaLibreriaGIS closes the handle and empties the table
 * again.
 */
#include "zentavo/bridge/libreria_gis.hpp"

#include <dlfcn.h>

#include <string>

#include "zentavo/bridge/registro.hpp"

namespace zentavo::bridge {

TLibreriaGIS LibreriaGIS;

namespace {

template <class Slot>
void Lega(void *handle, Slot &slot, const char *nome)
{
    slot = reinterpret_cast<Slot>(dlsym(handle, nome));
}

}  // namespace

void CaricaLibreriaGIS()
{
    LibreriaGIS = TLibreriaGIS{};
    const std::string cartella = LeggeStringaRegistro(RadiceRegistro::HKEY_LOCAL_MACHINE, kChiaveNorvel, "pathZentavo");
    if (cartella.empty()) return;

    // The file name is appended as it stands: the value must end in "/".
    void *handle = dlopen((cartella + kNomeFileLibreria).c_str(), RTLD_NOW | RTLD_LOCAL);
    // A library that cannot be opened, or an empty folder value above, leaves the table as emptied
    // at the start.
    if (!handle) return;
    LibreriaGIS.handle = handle;

    Lega(handle, LibreriaGIS.ZentavoVersione, "ZentavoVersione");
    Lega(handle, LibreriaGIS.VisualizzaDialog, "VisualizzaDialog");
    // The same exported symbol fills both dialog slots, so either one is null exactly when the
    // other is.
    Lega(handle, LibreriaGIS.VisualizzaDialogPrecedente, "VisualizzaDialog");
    Lega(handle, LibreriaGIS.CalcolaParametriSismici, "CalcolaParametriSismici");
    Lega(handle, LibreriaGIS.CalcolaParametriSismici2, "CalcolaParametriSismici2");
    Lega(handle, LibreriaGIS.CalcolaTempoRitornoDaPGA, "CalcolaTempoRitornoDaPGA");
    Lega(handle, LibreriaGIS.CalcolaTempiRitorno, "CalcolaTempiRitorno");
    Lega(handle, LibreriaGIS.CalcolaTempiRitorno2, "CalcolaTempiRitorno2");
    Lega(handle, LibreriaGIS.GIS_LeggeDatabaseCoorComSize, "GIS_LeggeDatabaseCoorComSize");
    Lega(handle, LibreriaGIS.GIS_LeggeDatabaseCoorCom, "GIS_LeggeDatabaseCoorCom");
    Lega(handle, LibreriaGIS.GIS_SalvaDatabaseCoorCom, "GIS_SalvaDatabaseCoorCom");
    Lega(handle, LibreriaGIS.ConvCoord_WGS84toED50, "ConvCoord_WGS84toED50");
    Lega(handle, LibreriaGIS.ZentavoUltimoErrore, "ZentavoUltimoErrore");
}

void ScaricaLibreriaGIS()
{
    // Without a handle this only resets the table, so calling it twice or before any load does
    // nothing more.
    if (LibreriaGIS.handle) dlclose(LibreriaGIS.handle);
    LibreriaGIS = TLibreriaGIS{};
}

}  // namespace zentavo::bridge
