// The seven base layers of the local map, loaded from the install folder at
// fixed handles and styled from the display options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controllo/controllo_mappa.hpp"
#include "opzioni/opz_vis.hpp"

namespace zentavo::mappa {

// Every operation addresses a base layer by these handles.
enum HandleLayer : int {
    kLayerRegioni = 0,
    kLayerProvince = 1,
    kLayerComuni = 2,
    kLayerGriglia = 3,
    kLayerStrade = 4,
    kLayerLaghi = 5,
    kLayerFiumi = 6,
};
inline constexpr int kNumLayerBase = 7;

struct ShapefileBase {
    std::shared_ptr<Shapefile> sf_REG, sf_PROV, sf_COM, sf_Grid, sf_Road, sf_Laghi, sf_Fiumi;
};

// Check states of "GRIGLIA", "STRADE" and "LAGHI E FIUMI" when loading.
struct VisibilitaIniziale {
    bool griglia = false;
    bool strade = true;
    bool laghiFiumi = true;
};

// Files under the install folder.
inline constexpr const char *kFileRegioni = "Shape/regioni2010/reg2010_s.shp";
inline constexpr const char *kFileProvince = "Shape/province2010/prov2010_s.shp";
inline constexpr const char *kFileComuni = "Shape/comuni2010/com2010_s.shp";
inline constexpr const char *kFileGriglia = "Shape/Griglia/Griglia.shp";
inline constexpr const char *kFileStrade = "Shape/Dettagli/roads.shp";
inline constexpr const char *kFileStradeRiserva = "Shape/Dettagli/ITA_roads.shp";
inline constexpr const char *kFileLaghi = "Shape/Dettagli/ITA_water_areas_dcw.shp";
inline constexpr const char *kFileFiumi = "Shape/Dettagli/ITA_water_lines_dcw.shp";

// Adds the seven layers to an empty map in order (regions at the bottom,
// rivers on top). Provinces and municipalities start hidden, regions shown.
// A file that cannot be opened leaves an empty layer at its handle; the
// relative paths of those files are returned.
std::vector<std::string> CaricaLayer(ControlloMappa &mappa, const std::string &cartella, const TOpzVis &opz,
                                     const VisibilitaIniziale &visibilita, ShapefileBase &base);

}  // namespace zentavo::mappa
