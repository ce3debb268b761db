// The command's own boundary and province-code tables: points located as the
// map's polygons locate them (holes, several parts, shapes whose boxes
// overlap), and files whose counts or offsets do not fit their size refused
// with a message instead of read past their end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "zentavo/prova/file_prova.hpp"
#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/entro_tempo.hpp"
#include "zentavo/archivio/confini_comuni.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/sigle_province.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace fs = std::filesystem;
using namespace zentavo;
using namespace zentavo::archivio;

namespace {

std::vector<PuntoConfine> Quadrato(double x0, double y0, double lato)
{
    return {{x0, y0}, {x0 + lato, y0}, {x0 + lato, y0 + lato}, {x0, y0 + lato}, {x0, y0}};
}

// Shape 7: a 10-degree square with a 2-degree hole at its centre.
// Shape 3: two separate squares, one inside the hole of shape 7.
// Shape 12: a triangle over the square's lower right corner.
std::vector<FormaConfine> Forme()
{
    return {
        {7, {Quadrato(0, 0, 10), Quadrato(4, 4, 2)}},
        {3, {Quadrato(4.5, 4.5, 1), Quadrato(20, 20, 1)}},
        {12, {{{8, -1}, {12, -1}, {12, 3}, {8, -1}}}},
    };
}

class ConfiniComuni : public ::testing::Test {
protected:
    fs::path File() const { return cartella_.percorso() / kNomeFileConfiniComuni; }
    prova::CartellaTemporanea cartella_;
};

TEST_F(ConfiniComuni, UnPuntoCadeNelleFormeCheLoContengono)
{
    ScriveConfiniComuni(File(), Forme());
    struct Caso {
        double lon, lat;
        std::vector<int64_t> forme;
    };
    const Caso casi[] = {
        {1, 1, {7}},           // inside the square
        {4.2, 4.2, {}},        // in the hole, outside shape 3's square
        {5, 5, {3}},           // in the hole and in shape 3's first part
        {20.5, 20.5, {3}},     // in shape 3's second part
        {11.5, 1, {12}},       // in the triangle, outside the square
        {9.8, 0.2, {7, 12}},   // where the triangle overlaps the square
        {-1, 5, {}},           // west of everything
        {15, 15, {}},          // between the parts' boxes
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(testing::Message() << c.lon << ", " << c.lat);
        EXPECT_EQ(FormeCheContengono(File(), c.lon, c.lat), c.forme);
    }
}

TEST_F(ConfiniComuni, FileCheNonTornanoConLaDimensioneSonoRifiutati)
{
    ScriveConfiniComuni(File(), Forme());
    const std::vector<uint8_t> buono = prova::LeggeByte(File());
    const auto Rifiutato = [&](std::vector<uint8_t> dati) {
        prova::ScriveByte(File(), dati);
        try {
            FormeCheContengono(File(), 1, 1);
        } catch (const engine::ErroreZentavo &e) {
            return e.codice() == ZENTAVO_ERR_FORMATO;
        }
        return false;
    };
    const auto Con = [&](std::size_t posizione, auto valore) {
        std::vector<uint8_t> dati = buono;
        std::memcpy(dati.data() + posizione, &valore, sizeof valore);
        return dati;
    };
    EXPECT_TRUE(Rifiutato({}));
    EXPECT_TRUE(Rifiutato(Con(0, uint8_t{'X'})));                                   // signature
    EXPECT_TRUE(Rifiutato(Con(8, uint32_t{0xFFFFFFFF})));                          // shape count
    EXPECT_TRUE(Rifiutato(Con(12 + 40, uint64_t{1} << 62)));                        // offset of shape 7
    EXPECT_TRUE(Rifiutato(Con(12 + 48, uint64_t{buono.size()})));                  // its length
    const uint64_t inizio = prova::ValoreA<uint64_t>(buono, 12 + 40);
    EXPECT_TRUE(Rifiutato(Con(inizio, uint32_t{0x7FFFFFFF})));                      // ring count
    EXPECT_TRUE(Rifiutato(Con(inizio + 4, uint32_t{0x10000000})));                 // vertex count
    EXPECT_TRUE(Rifiutato(std::vector<uint8_t>(buono.begin(), buono.end() - 1)));  // cut short
}

TEST_F(ConfiniComuni, UnFileMancanteOUnaFifoSonoUnErroreDiFileSenzaAttesa)
{
    const auto ErroreDiFile = [&] {
        try {
            FormeCheContengono(File(), 1, 1);
        } catch (const engine::ErroreZentavo &e) {
            return e.codice() == ZENTAVO_ERR_FILE;
        }
        return false;
    };
    EXPECT_TRUE(ErroreDiFile()) << "missing";
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    bool rifiutata = false;
    prova::EntroTempo("FormeCheContengono", [&] { rifiutata = ErroreDiFile(); });
    EXPECT_TRUE(rifiutata) << "a pipe";
}

TEST_F(ConfiniComuni, IlNomeEQuelloDelPrimoRecordConUnaDelleForme)
{
    const auto Comune = [](const char *nome, int32_t forma) {
        TCoordComune c{};
        c.Nome[0] = static_cast<uint8_t>(std::strlen(nome));
        std::memcpy(c.Nome + 1, nome, std::strlen(nome));
        c.Id_sf_COM = forma;
        return c;
    };
    const std::vector<TCoordComune> comuni = {Comune("Primo", 5), Comune("Secondo", 2), Comune("Terzo", 5)};
    ScriveDatabaseComuni(cartella_.percorso(), comuni);
    const auto Nome = [&](std::vector<int64_t> forme) -> std::string {
        const auto nome = NomePrimoComuneConForma(cartella_.percorso(), forme);
        return nome ? std::string(reinterpret_cast<const char *>(nome->data() + 1), (*nome)[0]) : "(nessuno)";
    };
    EXPECT_EQ(Nome({2, 5}), "Primo") << "table order decides, not the order of the shapes";
    EXPECT_EQ(Nome({2}), "Secondo");
    EXPECT_EQ(Nome({9}), "(nessuno)");

    // A data file that does not belong to the index is refused as the whole
    // database would be.
    std::vector<uint8_t> dati = prova::LeggeByte(cartella_.percorso() / kNomeFileDatiComuni);
    dati.pop_back();
    prova::ScriveByte(cartella_.percorso() / kNomeFileDatiComuni, dati);
    try {
        Nome({2});
        FAIL();
    } catch (const engine::ErroreZentavo &e) {
        EXPECT_EQ(e.codice(), ZENTAVO_ERR_FORMATO);
    }
}

TEST_F(ConfiniComuni, SigleDelleProvinceAndataERitorno)
{
    const fs::path file = cartella_.percorso() / kNomeFileSigleProvince;
    EXPECT_TRUE(LeggeSigleProvince(file).empty()) << "a missing table is no codes";
    ScriveSigleProvince(file, {{"FC", "Forlì-Cesena"}, {"BZ", "Bolzano/Bozen"}});
    const auto sigle = LeggeSigleProvince(file);
    ASSERT_EQ(sigle.size(), 2u);
    EXPECT_EQ(sigle[0].sigla, "FC");
    EXPECT_EQ(sigle[0].provincia, "Forlì-Cesena");
    EXPECT_EQ(sigle[1].provincia, "Bolzano/Bozen");

    prova::ScriveFile(file, "FC\n");
    EXPECT_THROW(LeggeSigleProvince(file), engine::ErroreZentavo);
}

}  // namespace
