// "ConfiniComuni.dat": the municipality boundaries of the installed map
// layer, in a form that a point can be located in without a GIS library, so
// that the command finds the municipality of a site without loading one.
//
// Little-endian binary file:
//   header   8 bytes "ZNTCNF01", uint32 number of shapes N
//   index    N entries of 56 bytes: int64 shape number (the layer's feature
//            id, the one TCoordComune.Id_sf_COM holds), double minLon,
//            minLat, maxLon, maxLat (WGS84 degrees), uint64 offset and
//            uint64 length of the shape's rings in the file
//   rings    per shape: uint32 number of rings, then per ring uint32 number
//            of vertices and that many (double lon, double lat)
// A point is inside a shape when a ray from it crosses the shape's rings an
// odd number of times: outer rings and holes alike, as for the layer's
// polygons and multipolygons. A point exactly on a border may fall on either
// side.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zentavo::archivio {

inline constexpr const char *kNomeFileConfiniComuni = "ConfiniComuni.dat";

struct PuntoConfine {
    double lon, lat;
};

struct FormaConfine {
    int64_t numero = 0;  // the shape number in the layer
    std::vector<std::vector<PuntoConfine>> anelli;
};

// Writes the file atomically; throws ErroreZentavo(ZENTAVO_ERR_FILE).
void ScriveConfiniComuni(const std::filesystem::path &percorso, const std::vector<FormaConfine> &forme);

// The numbers of the shapes that contain the point, in file order. Throws
// ErroreZentavo: ZENTAVO_ERR_FILE when the file cannot be read,
// ZENTAVO_ERR_FORMATO when its content does not fit the format (every count
// and offset is checked against the file's size).
std::vector<int64_t> FormeCheContengono(const std::filesystem::path &percorso, double lon, double lat);

}  // namespace zentavo::archivio
