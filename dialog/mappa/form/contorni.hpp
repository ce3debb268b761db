// The mesh outline the map dialog leaves behind when it is confirmed: the four
// grid points around the site as one polygon, which the dialog shows as a
// layer and other GIS programs can open.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "controllo/shapefile.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

// A mesh vertex, ED50 decimal degrees.
struct VerticeContorno {
    double lon, lat;
};

// Writes the outline of the four mesh vertices (vertici[0..3], in the engine's
// slot order: nearest point, diagonal, northing step, easting step) as a
// polygon shapefile `cartella` + "Shape/Contorni.shp" (.shx, .dbf) and a copy
// `cartella` + "Contorni.shp"; `cartella` ends with a separator, like
// MotoreGIS.CartellaDll. Earlier outlines are deleted first, so a failed write
// never leaves one of them looking current. The "Shape" folder is created when
// missing, `cartella` is not. Returns the shapefile as saved under "Shape/".
// Throws ErroreZentavo (ZENTAVO_ERR_FILE) when a file cannot be written or an
// old one cannot be deleted.
std::shared_ptr<Shapefile> ScriveContorniFile(const std::string &cartella,
                                              const std::array<VerticeContorno, 4> &vertici);

}  // namespace zentavo::mappa
