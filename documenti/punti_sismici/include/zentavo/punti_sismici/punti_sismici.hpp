// The seismic points workbook "PuntiSismici.xls": the whole reference grid,
// one row per grid point and reference return period (96,759 rows), in two
// blocks of columns (points 1..5,556 from column A, the rest from column K),
// each under its header "Tempo, Id, X, Y, Lon, Lat, ag, F0, Tc*". ag stays in
// tenths of g, as the grid stores it. The file is an Office Open XML
// workbook (the 2007 format) under the name the dialog has always used.
#pragma once

#include <filesystem>

#include "zentavo/engine/griglia.hpp"

namespace zentavo::punti_sismici {

inline constexpr const char *kNomePuntiSismici = "PuntiSismici.xls";
// The command's default: a name whose extension says what the file holds.
inline constexpr const char *kNomePuntiSismiciXlsx = "PuntiSismici.xlsx";

// Writes the workbook through a temporary file renamed over `percorso`, so a
// failure leaves a previous workbook intact; a link is followed to the file
// it names, a device or a pipe (/dev/null, /dev/stdout) receives the bytes
// as they are, a folder is refused. Every value is the decimal the grid's
// table publishes (the float's shortest text), not the float's binary
// expansion. With `unita` the headers carry units ("ag [g/10]"); the
// dialog's workbook keeps its bare headers. Throws ErroreZentavo.
void ScrivePuntiSismici(const engine::TGrigliaGeoDati &griglia, const std::filesystem::path &percorso,
                        bool forza = false, bool unita = false);

// The grid as one table for filtering and pivoting: sheet "Griglia NTC 2008",
// one row per grid point and reference return period (TR as a number), ag
// both in g and in tenths of g, units in the headers, the header row frozen
// and filterable. Written the same safe way as ScrivePuntiSismici.
void ScriveTabellaGriglia(const engine::TGrigliaGeoDati &griglia, const std::filesystem::path &percorso,
                          bool forza = false);

}  // namespace zentavo::punti_sismici
