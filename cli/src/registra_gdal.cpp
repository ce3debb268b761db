/*
 * Registers every GDAL driver and silences GDAL's error printing, only once per process, whichever
 * thread calls first.
 */
#include "zentavo/cli/registra_gdal.hpp"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace zentavo::cli {

void RegistraGdal()
{
    static std::once_flag fatto;
    std::call_once(fatto, [] {
        GDALAllRegister();
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
}

}  // namespace zentavo::cli
