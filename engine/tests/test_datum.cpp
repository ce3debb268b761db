// Datum shift WGS84 <-> ED50: known points, round trips and the edge at 0, 0.
#include <gtest/gtest.h>

#include <cmath>

#include "zentavo/engine/datum.hpp"

namespace zentavo::engine {
namespace {

// One known point: its WGS84 input and the ED50 coordinates the shift must give for it.
struct CasoDatum {
    float lonWGS84, latWGS84;
    double lonED50, latED50;  // expected to six decimals
};

class Datum : public testing::TestWithParam<CasoDatum> {};

TEST_P(Datum, ConverteInED50ESiTornaAlPuntoDiPartenza)
{
    const CasoDatum c = GetParam();
    const CoordGeo ed50 = ConvCoordWGS84toED50(c.lonWGS84, c.latWGS84);
    // A tolerance of 0.5e-6 accepts any result that rounds to the expected six decimals.
    EXPECT_NEAR(ed50.lon, c.lonED50, 0.5e-6);
    EXPECT_NEAR(ed50.lat, c.latED50, 0.5e-6);

    // The outputs start as NaN, so if the call leaves them untouched the comparisons below fail.
    float lon = NAN, lat = NAN;
    // This is the pointer-output form of the inverse, while the loop test below uses the form that
    // returns CoordGeo, so both forms are exercised.
    ConvCoord_ED50toWGS84(&lon, &lat, ed50.lon, ed50.lat);
    EXPECT_NEAR(lon, c.lonWGS84, 1e-6);
    EXPECT_NEAR(lat, c.latWGS84, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(PuntiNoti, Datum,
                         testing::Values(CasoDatum{12.5f, 42.0f, 12.500928, 42.000988},
                                         CasoDatum{9.19f, 45.4642f, 9.191059, 45.465134}),
                         [](const testing::TestParamInfo<CasoDatum> &info) {
                             // Instance names go by index: 0 is Roma and every other index is
                             // Milano.
                             return info.index == 0 ? std::string("Roma") : std::string("Milano");
                         });

TEST(Datum, AndataERitornoSuTuttaItalia)
{
    // Longitudes run from 6.5 to 18.5 in steps of 1.5 and latitudes from 36.5 to 46.5 in steps of
    // 1.25, 81 sites in all. The steps are exact in float, so the sums do not drift.
    for (float lon = 6.5f; lon <= 18.5f; lon += 1.5f)
        for (float lat = 36.5f; lat <= 47.0f; lat += 1.25f) {
            const CoordGeo ed50 = ConvCoordWGS84toED50(lon, lat);
            const CoordGeo wgs = ConvCoordED50toWGS84(ed50.lon, ed50.lat);
            EXPECT_NEAR(wgs.lon, lon, 1e-6) << lon << ", " << lat;
            EXPECT_NEAR(wgs.lat, lat, 1e-6) << lon << ", " << lat;
        }
}

TEST(Datum, LoZeroNonHaSignificatoSpeciale)
{
    // The zero point must be shifted like any other point and not come back unchanged.
    const CoordGeo ed50 = ConvCoordWGS84toED50(0.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(ed50.lon) && std::isfinite(ed50.lat));
    EXPECT_NE(ed50.lon, 0.0f);  // the shift of about 100 m moves it
    EXPECT_NE(ed50.lat, 0.0f);
}

}  // namespace
}  // namespace zentavo::engine
