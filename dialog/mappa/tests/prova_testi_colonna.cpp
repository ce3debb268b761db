// Texts the site column shows beside the values it holds: the work's use
// class and reference period, the online map's notices.
#include <gtest/gtest.h>

#include <limits>

#include "form/campi_numerici.hpp"

namespace zentavo::mappa::prova {
namespace {

TEST(TestiColonna, DistanzaDallaCostaSoloSeMisurata) {
    EXPECT_TRUE(TestoDistanzaCosta(0.0f).isEmpty());
    EXPECT_TRUE(TestoDistanzaCosta(std::numeric_limits<float>::quiet_NaN()).isEmpty());
    EXPECT_EQ(TestoDistanzaCosta(12.5f), QStringLiteral("12.500000"));
}

}  // namespace
}  // namespace zentavo::mappa::prova
