// Length-prefixed strings of the records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::testo {
namespace {

TEST(StringaCorta, LeStringheCorteSiFermanoA255Byte)
{
    uint8_t blocco[256] = {};
    ImpostaStringaCorta(blocco, std::string(300, 'a'));
    EXPECT_EQ(blocco[0], 255);
    EXPECT_EQ(LeggeStringaCorta(blocco), std::string(255, 'a'));
    ImpostaStringaCorta(blocco, "");
    EXPECT_EQ(LeggeStringaCorta(blocco), "");
}

// A field of 11 bytes holds 10 characters; writing never touches the byte
// after it, and a shorter text leaves the field's tail as it was.
TEST(StringaCorta, LoSpazioDelCampoELaSuaDimensioneMenoIlByteDiLunghezza)
{
    uint8_t record[12];
    std::memset(record, 'x', sizeof record);
    const std::span<uint8_t> campo(record, 11);
    ImpostaStringaCorta(campo, "Times New Roman");
    EXPECT_EQ(record[0], 10);
    EXPECT_EQ(LeggeStringaCorta(campo), "Times New ");
    EXPECT_EQ(record[11], 'x');
    ImpostaStringaCorta(campo, "Arial");
    EXPECT_EQ(LeggeStringaCorta(campo), "Arial");
    EXPECT_EQ(std::string(record + 1, record + 11), "Arial New ");
}

TEST(StringaCorta, UnByteDiLunghezzaDanneggiatoNonFaLeggereOltreIlCampo)
{
    uint8_t record[12];
    std::memset(record, 'b', sizeof record);
    record[11] = 'X';
    record[0] = 255;
    EXPECT_EQ(LeggeStringaCorta(std::span<const uint8_t>(record, 11)), std::string(10, 'b'));
}

}  // namespace
}  // namespace zentavo::testo
