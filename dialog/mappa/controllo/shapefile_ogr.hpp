// Reading and writing ESRI shapefiles through GDAL/OGR.
#pragma once

#include <string>

#include "controllo/contenuto_shapefile.hpp"

namespace zentavo::mappa {

// Reads the whole shapefile at `percorso` (.shp with its .shx and .dbf); text
// attributes arrive as UTF-8. Returns false and fills `errore` on failure.
bool LeggeShapefileOgr(const std::string &percorso, ContenutoShapefile &contenuto, std::string &errore);

// Writes .shp, .shx, .dbf (and .prj when known, .cpg) for `percorso`. The files
// are first written into a temporary folder beside the target and then renamed
// into place, so a failure while writing leaves any earlier shapefile intact.
bool ScriveShapefileOgr(const std::string &percorso, const ContenutoShapefile &contenuto, std::string &errore);

}  // namespace zentavo::mappa
