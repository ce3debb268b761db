// Conversion of geographic coordinates between WGS84 and ED50 by the standard
// (full) Molodensky transformation: DMA TR 8350.2, "Department of Defense World
// Geodetic System 1984", 3rd ed. (2000), §7 and Appendix B. One fixed parameter
// set: ED50 on the International ellipsoid (a = 6378388 m, 1/f = 297) shifted
// by (−87, −98, −121) m to WGS84 (a = 6378137 m, 1/f = 298.257222101); no
// rotation, no scale, ellipsoidal height 0. Accuracy of this parameter set in
// Italy: a few metres against a national grid transformation; far from the
// poles only (the longitude correction divides by cos φ).
#pragma once

namespace zentavo::engine {

struct CoordGeo {
    float lon;  // decimal degrees
    float lat;
};

CoordGeo ConvCoordWGS84toED50(float lon, float lat);
CoordGeo ConvCoordED50toWGS84(float lon, float lat);

// The library's form: the two result pointers first, ED50 input last.
inline void ConvCoord_ED50toWGS84(float *pLon, float *pLat, float lon, float lat)
{
    const CoordGeo r = ConvCoordED50toWGS84(lon, lat);
    *pLon = r.lon;
    *pLat = r.lat;
}

}  // namespace zentavo::engine
