#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "fixture_mappa.hpp"
#include "opzioni/codifica_1252.hpp"
#include "opzioni/file_opzioni.hpp"

namespace zentavo::mappa::prova {
namespace {

std::vector<unsigned char> Byte(const TOpzVis &opz) {
    const auto *inizio = reinterpret_cast<const unsigned char *>(&opz);
    return {inizio, inizio + sizeof opz};
}

uint32_t Intero(const std::vector<unsigned char> &byte, size_t posizione) {
    uint32_t valore = 0;
    std::memcpy(&valore, byte.data() + posizione, 4);
    return valore;
}

std::vector<unsigned char> LeggeFile(const std::filesystem::path &percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ScriveFile(const std::filesystem::path &percorso, const void *dati, size_t n) {
    std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char *>(dati), static_cast<std::streamsize>(n));
}

TEST(OpzioniVisualizzazione, PredefiniteAlleLoroPosizioni) {
    const auto byte = Byte(OpzioniPredefiniteNuove());
    ASSERT_EQ(byte.size(), 304u);
    struct Caso {
        size_t posizione;
        uint32_t valore;
    };
    const Caso casi[] = {
        {0, 2},    {4, 0},    {8, 13495537},  {63, 8},   {67, 8388608}, {71, 2},   {79, 13495537},
        {134, 8},  {138, 8388608}, {142, 2},  {150, 13495537}, {205, 8}, {209, 8388608}, {213, 5},
        {217, 0},  {221, 0},  {225, 6},       {280, 8},  {284, 1},   {288, 16776960}, {292, 16776960},
        {296, 1},  {300, 128},
    };
    for (const auto &c : casi) EXPECT_EQ(Intero(byte, c.posizione), c.valore) << "offset " << c.posizione;
    for (size_t nome : {12u, 83u, 154u, 229u}) {
        EXPECT_EQ(byte[nome], 15u);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(&byte[nome + 1]), 15), "Times New Roman");
        for (size_t i = nome + 16; i < nome + 51; ++i) EXPECT_EQ(byte[i], 0u) << "coda a " << i;
    }
}

TEST(OpzioniVisualizzazione, PredefiniteLascianoLaCodaDeiNomi) {
    TOpzVis opz;
    std::memset(&opz, 'x', sizeof opz);
    ScriveOpzioniPredefinite(opz);
    EXPECT_EQ(TestoStringaCorta(opz.NameCar_Com), "Times New Roman");
    EXPECT_EQ(opz.NameCar_Com.caratteri[15], 'x');
}

TEST(OpzioniVisualizzazione, NomeLungoTagliatoA50) {
    StringaCorta50 nome{};
    ImpostaStringaCorta(nome, std::string(60, 'A'));
    EXPECT_EQ(nome.lunghezza, 50);
    EXPECT_EQ(TestoStringaCorta(nome), std::string(50, 'A'));
    // A stored name keeps its Windows-1252 form.
    EXPECT_EQ(A1252(QStringLiteral("Città €")), std::string("Citt\xE0 \x80"));
    EXPECT_EQ(Da1252("Citt\xE0 \x80"), QStringLiteral("Città €"));
}

TEST(FileOpzioni, ScritturaELetturaDanoLoStessoRecord) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.Percorso() / kNomeFileOpzioni;
    TOpzVis opz = OpzioniPredefiniteNuove();
    opz.SpessB_Prov = 7;
    opz.ColR_LF = 0x123456;
    ImpostaStringaCorta(opz.NameCar, "Courier New");
    std::string errore;
    ASSERT_TRUE(ScriveFileOpzioni(percorso.string(), opz, errore)) << errore;
    EXPECT_EQ(LeggeFile(percorso), Byte(opz));

    TOpzVis letto{};
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(Byte(letto), Byte(opz));
}

TEST(FileOpzioni, ValoriNonValidiPrendonoIPredefiniti) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.Percorso() / kNomeFileOpzioni;
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    TOpzVis scritto = predefinite;
    scritto.SpessB_Reg = 9;
    scritto.ColB_Reg = 0x01000000;        // beyond 24 bits
    scritto.Col_Stra = 0xFFFFFFFF;        // a negative colour
    scritto.ColR_Com = 0xFFFFFF;          // white, still valid
    scritto.NameCar_Prov.lunghezza = 200; // would read past the field
    std::vector<unsigned char> byte = Byte(scritto);
    byte.resize(320, 0xEE);               // bytes beyond the 304th are ignored
    ScriveFile(percorso, byte.data(), byte.size());

    TOpzVis letto{};
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(letto.SpessB_Reg, 9);
    EXPECT_EQ(letto.ColB_Reg, predefinite.ColB_Reg);
    EXPECT_EQ(letto.Col_Stra, predefinite.Col_Stra);
    EXPECT_EQ(letto.ColR_Com, 0xFFFFFFu);
    EXPECT_EQ(TestoStringaCorta(letto.NameCar_Prov), "Times New Roman");
}

TEST(FileOpzioni, FileCortoTieneICampiInteri) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.Percorso() / kNomeFileOpzioni;
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    TOpzVis scritto = predefinite;
    scritto.SpessB_Reg = 4;   // offset 0, whole
    scritto.DimPunti = 9;     // offset 213, cut by a 215-byte file
    scritto.Col_Stra = 255;   // offset 300, missing
    ScriveFile(percorso, &scritto, 215);

    TOpzVis letto{};
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(letto.SpessB_Reg, 4);
    EXPECT_EQ(letto.DimPunti, predefinite.DimPunti);
    EXPECT_EQ(letto.Col_Stra, predefinite.Col_Stra);

    ScriveFile(percorso, "", 0);
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(Byte(letto), Byte(predefinite));
}

TEST(FileOpzioni, UnaScritturaFallitaLasciaIlFilePrecedente) {
    CartellaTemporanea cartella;
    const TOpzVis opz = OpzioniPredefiniteNuove();
    std::string errore;
    EXPECT_FALSE(ScriveFileOpzioni((cartella.Percorso() / "manca" / kNomeFileOpzioni).string(), opz, errore));
    EXPECT_FALSE(errore.empty());

    // A folder standing where the file should be cannot be replaced: the
    // save fails and leaves it alone.
    const auto bloccato = cartella.Percorso() / kNomeFileOpzioni;
    std::filesystem::create_directory(bloccato);
    EXPECT_FALSE(ScriveFileOpzioni(bloccato.string(), opz, errore));
    EXPECT_TRUE(std::filesystem::is_directory(bloccato));

    TOpzVis letto{};
    EXPECT_FALSE(LeggeFileOpzioni((cartella.Percorso() / "nessuno.dat").string(), letto));
    EXPECT_EQ(Byte(letto), Byte(opz));
}

}  // namespace
}  // namespace zentavo::mappa::prova
