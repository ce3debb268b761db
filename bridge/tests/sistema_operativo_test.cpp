/*
 * Tests how ClassificaVersioneSistema maps major, minor, platform and product type to a small
 * code, where 0 means not recognised, and how VersioneSistemaOperativo uses a probe that can be
 * swapped.
 */
#include <gtest/gtest.h>

#include "zentavo/bridge/sistema_operativo.hpp"

using namespace zentavo::bridge;

namespace {

TEST(VersioneSistemaOperativo, ClassificaComeLaTabellaDelleVersioni)
{
    // Product type changes the code: 5.2 with type 0 gives 5, with type 1 it gives 4 like 5.1, and
    // with type 3 it gives 0; 10.0 with type 3 gives 9, as 6.2 does.
    const struct {
        uint32_t major, minor;
        uint8_t tipo;
        uint8_t atteso;
    } casi[] = {
        {3, 51, 0, 1}, {4, 0, 7, 2},   {5, 0, 3, 3},  {5, 1, 1, 4},  {5, 2, 0, 5}, {5, 2, 1, 4}, {5, 2, 3, 0},
        {5, 3, 0, 0},  {6, 0, 0, 7},   {6, 0, 1, 6},  {6, 1, 0, 7},  {6, 1, 1, 8}, {6, 2, 3, 9}, {6, 0, 2, 0},
        {6, 1, 3, 0},  {6, 3, 1, 0},   {10, 0, 3, 9}, {11, 0, 1, 0}, {2, 0, 0, 0}, {7, 0, 0, 0},
    };
    for (const auto &c : casi) {
        const DatiVersioneSistema dati{c.major, c.minor, kPiattaformaNT, c.tipo};
        EXPECT_EQ(ClassificaVersioneSistema(dati), c.atteso) << c.major << "." << c.minor << " tipo " << int(c.tipo);
    }
}

TEST(VersioneSistemaOperativo, SoloLaPiattaformaNTVieneClassificata)
{
    // Any platform other than kPiattaformaNT gives 0, even for 10.0.
    for (const uint32_t piattaforma : {0u, 1u, 3u})
        EXPECT_EQ(ClassificaVersioneSistema({10, 0, piattaforma, 1}), 0) << piattaforma;
}

TEST(VersioneSistemaOperativo, QuestoSistemaSiPresentaComeRecenteEConsenteIlPassaggio)
{
    EXPECT_EQ(VersioneSistemaOperativo(), 9);
    // The setter returns the probe it replaces; putting that one back lets later tests see this
    // host again.
    const auto precedente = ImpostaSondaVersioneSistema([] { return DatiVersioneSistema{6, 1, kPiattaformaNT, 3}; });
    EXPECT_EQ(VersioneSistemaOperativo(), 0);
    ImpostaSondaVersioneSistema(precedente);
    EXPECT_EQ(VersioneSistemaOperativo(), 9);
}

}  // namespace
