// Reading and writing ESRI shapefiles through GDAL/OGR.
#pragma once

#include <string>

#include "controllo/contenuto_shapefile.hpp"

namespace zentavo::mappa {

// Reads the whole shapefile at `percorso` (.shp with its .shx and .dbf); text
// attributes arrive as UTF-8. Returns false and fills `errore` (naming the
// file) when it cannot be opened. A file that opens but is damaged (GDAL
// reports errors while reading, fewer records than its header counts, or
// coordinates that are no numbers) is read as far as it goes, and `danno`
// says, naming the file, that the content is partial and why; a shape with
// coordinates that are no numbers stays in its place, empty, so record k is
// still shape k. `danno` is empty for a sound file.
bool LeggeShapefileOgr(const std::string &percorso, ContenutoShapefile &contenuto, std::string &errore,
                       std::string &danno);

// Writes .shp, .shx, .dbf (and .prj when known, .cpg) for `percorso`. The files
// are first written into a temporary folder beside the target and then renamed
// into place, so a failure while writing leaves any earlier shapefile intact.
bool ScriveShapefileOgr(const std::string &percorso, const ContenutoShapefile &contenuto, std::string &errore);

}  // namespace zentavo::mappa
