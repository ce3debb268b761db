// GDAL made ready once per process for the command's modules that use it.
#pragma once

namespace zentavo::cli {

// Registers GDAL's drivers and silences its own printed messages: ours are
// thrown as one Italian error, with GDAL's last message appended. Safe to call
// from several threads; the work is done once.
void RegistraGdal();

}  // namespace zentavo::cli
