// The municipality database through its C header only: file layouts, the
// table handle and its allocator, and files that are short or lie.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "zentavo/prova/file_prova.hpp"
#include "zentavo/prova/entro_tempo.hpp"
#include "zentavo/prova/limite_dimensione_file.hpp"
#include "zentavo/coorcom.h"
#include "zentavo/zentavo_dll.h"

// Defined in coorcom_c.c, which is compiled as C. It returns the record size seen from C plus the
// length of a null table.
extern "C" int32_t DimensioneRecordComuneDaC(void);

namespace fs = std::filesystem;
using namespace zentavo::prova;

namespace {

// A shared string (UTF-16 with its 12-byte header) built from UTF-8 text.
class StringaProva {
public:
    // Six two-byte units make the 12-byte header. The extra unit after the text is the terminating
    // zero, and the header's length counts only the text.
    explicit StringaProva(const std::u16string &testo) : buffer_(6 + testo.size() + 1, 0)
    {
        ZentavoIntestazioneStringa h{ZENTAVO_STRINGA_CODEPAGE, ZENTAVO_STRINGA_ELEMSIZE, ZENTAVO_STRINGA_COSTANTE,
                                     static_cast<int32_t>(testo.size())};
        std::memcpy(buffer_.data(), &h, sizeof h);
        std::memcpy(buffer_.data() + 6, testo.data(), testo.size() * 2);
    }
    // The handle points past the header, at the first character.
    ZentavoStringa get() const { return buffer_.data() + 6; }

private:
    std::vector<ZentavoCarattere> buffer_;
};

// Widens each byte to one UTF-16 unit, so it suits ASCII only. The accented folder below adds its
// character in UTF-16 directly.
std::u16string U16(const std::string &ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A table block allocated by the test itself, as a host run time would.
class TabellaChiamante {
public:
    // The 8 bytes before the records hold 1 and n. The 0xAB fill lets a test see any byte the
    // library writes.
    explicit TabellaChiamante(int32_t n) : blocco_(8 + 792 * static_cast<std::size_t>(n), 0xAB)
    {
        const TIntestazioneCoorCom h{1, n};
        std::memcpy(blocco_.data(), &h, 8);
    }
    TCoordComuni handle() { return reinterpret_cast<TCoordComune *>(blocco_.data() + 8); }
    std::vector<uint8_t> byte() const { return blocco_; }

private:
    std::vector<uint8_t> blocco_;
};

// Returns only the code; a null message pointer is not written.
int32_t CodiceErrore()
{
    return ZentavoUltimoErrore(nullptr);
}

// Length-prefixed text: byte 0 holds the length, so the text must be at most 255 bytes to fit the
// 256-byte block.
void ImpostaCorta(uint8_t (&blocco)[256], const std::string &testo)
{
    blocco[0] = static_cast<uint8_t>(testo.size());
    std::memcpy(blocco + 1, testo.data(), testo.size());
}

// The province and region ids follow from id. For example, record 2 carries 102 and 202, and the
// layout test checks the 202.
TCoordComune Comune(const std::string &nome, float lon, float lat, float alt, int32_t id)
{
    TCoordComune c;
    std::memset(&c, 0x5A, sizeof c);  // the bytes after each text must travel as they are
    ImpostaCorta(c.Nome, nome);
    ImpostaCorta(c.Reg, "Lazio");
    ImpostaCorta(c.Prov, "Roma");
    c.Lon = lon;
    c.Lat = lat;
    c.Alt = alt;
    c.Id_sf_COM = id;
    c.Id_sf_PROV = id + 100;
    c.Id_sf_REG = id + 200;
    return c;
}

class DatabaseComuni : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep the folders of parallel runs apart. A folder left by
        // an earlier run is removed first.
        cartella_ = fs::temp_directory_path() /
                    ("zentavo_coorcom_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(cartella_);
        fs::create_directories(cartella_);
        // The folder name ends with a separator; FormeDelNomeDellaCartella checks the form without
        // it.
        nomeCartella_ = std::make_unique<StringaProva>(U16(cartella_.string() + "/"));
    }
    void TearDown() override { fs::remove_all(cartella_); }

    // Writes three records through the export; the third has a 255-character name.
    std::vector<TCoordComune> SalvaTre()
    {
        // Record 1 has a multi-byte accented name and an unknown (NaN) altitude. Record 2 has a
        // name of the full 255 bytes.
        std::vector<TCoordComune> tre = {Comune("Roma", 12.483667f, 41.89277f, 20.0f, 0),
                                          Comune("Città Sant'Angelo", 14.0f, 42.5f, std::nanf(""), 1),
                                          Comune(std::string(255, 'x'), 9.19f, 45.46f, 122.0f, 2)};
        TCoordComuni tabella = nullptr;
        GIS_NuovoDatabaseCoorCom(3, &tabella);
        std::memcpy(tabella, tre.data(), 3 * sizeof(TCoordComune));
        GIS_SalvaDatabaseCoorCom(cartella(), &tabella);
        EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
        GIS_LiberaDatabaseCoorCom(&tabella);
        return tre;
    }

    ZentavoStringa cartella() const { return nomeCartella_->get(); }
    fs::path cartella_;
    std::unique_ptr<StringaProva> nomeCartella_;
};

// With a null table counting as 0 records, this is the record size as C sees it.
TEST(RecordComune, IlTracciatoELoStessoVistoDaC) { EXPECT_EQ(DimensioneRecordComuneDaC(), 792); }

TEST_F(DatabaseComuni, TreRecordDannoIlTracciatoDelFileDocumentato)
{
    const auto tre = SalvaTre();
    const auto indice = LeggeByte(cartella_ / "CoorCom2.dat");
    const auto dati = LeggeByte(cartella_ / "CoorCom.dat");
    // The index is 8 bytes of header plus 12 per record (8 + 3 × 12 = 44). The data file takes 780
    // bytes per record (3 × 780 = 2340) and is laid out column by column.
    ASSERT_EQ(indice.size(), 44u);
    ASSERT_EQ(dati.size(), 2340u);
    EXPECT_EQ(Int32A(indice, 0), 1);
    EXPECT_EQ(Int32A(indice, 4), 3);
    // Index entry 2 starts at 8 + 24 = 32, with Id_sf_COM first and Id_sf_REG 8 bytes later.
    EXPECT_EQ(Int32A(indice, 8 + 12 * 2), 2);        // Id_sf_COM of record 2
    EXPECT_EQ(Int32A(indice, 8 + 12 * 2 + 8), 202);  // Id_sf_REG of record 2
    // For three records, the names start at 0, Lon at 768, Lat at 780, Reg at 792, Prov at 1560
    // and Alt at 2328. Each column holds its three fields in a row.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::memcmp(dati.data() + 256 * i, tre[i].Nome, 256), 0) << "name block " << i;
        EXPECT_EQ(std::memcmp(dati.data() + 768 + 4 * i, &tre[i].Lon, 4), 0) << "Lon " << i;
        EXPECT_EQ(std::memcmp(dati.data() + 780 + 4 * i, &tre[i].Lat, 4), 0) << "Lat " << i;
        EXPECT_EQ(std::memcmp(dati.data() + 792 + 256 * i, tre[i].Reg, 256), 0) << "Reg " << i;
        EXPECT_EQ(std::memcmp(dati.data() + 1560 + 256 * i, tre[i].Prov, 256), 0) << "Prov " << i;
        EXPECT_EQ(std::memcmp(dati.data() + 2328 + 4 * i, &tre[i].Alt, 4), 0) << "Alt " << i;
    }
    // Byte 512 is the length byte of the third name block (2 × 256).
    EXPECT_EQ(dati[512], 255) << "a 255-character name keeps length byte 255";
}

TEST_F(DatabaseComuni, LetturaConRidimensionamentoRestituisceOgniByte)
{
    const auto tre = SalvaTre();
    // The value -1 shows whether the export wrote the count at all.
    int32_t n = -1;
    GIS_LeggeDatabaseCoorComSize(cartella(), &n);
    EXPECT_EQ(n, 3);

    TCoordComuni tabella = nullptr;
    // A null handle with resize set gets a new library table of three records.
    GIS_LeggeDatabaseCoorCom(cartella(), &tabella, 1);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    ASSERT_EQ(GIS_LunghezzaDatabaseCoorCom(tabella), 3);
    // All 3 × 792 bytes are compared, including the bytes after each text.
    EXPECT_EQ(std::memcmp(tabella, tre.data(), 3 * sizeof(TCoordComune)), 0);
    EXPECT_TRUE(std::isnan(tabella[1].Alt)) << "unknown altitude stays unknown";
    GIS_LiberaDatabaseCoorCom(&tabella);
    EXPECT_EQ(tabella, nullptr);
}

TEST_F(DatabaseComuni, DatabaseVuoto)
{
    TCoordComuni vuota = nullptr;
    GIS_SalvaDatabaseCoorCom(cartella(), &vuota);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    // An empty table still writes both files: the 8-byte index header and an empty data file.
    EXPECT_EQ(fs::file_size(cartella_ / "CoorCom2.dat"), 8u);
    EXPECT_EQ(fs::file_size(cartella_ / "CoorCom.dat"), 0u);

    int32_t n = -1;
    GIS_LeggeDatabaseCoorComSize(cartella(), &n);
    EXPECT_EQ(n, 0);
    TCoordComuni tabella = nullptr;
    GIS_NuovoDatabaseCoorCom(2, &tabella);
    // A library table of 2 is resized to the empty file's 0 records, and the test expects the
    // resulting handle to be null.
    GIS_LeggeDatabaseCoorCom(cartella(), &tabella, 1);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(tabella, nullptr) << "resizing a library table to 0 releases it";
}

TEST_F(DatabaseComuni, LetturaSenzaRidimensionamentoRiempieLaTabellaDelChiamante)
{
    const auto tre = SalvaTre();
    TabellaChiamante esatta(3);
    TCoordComuni h = esatta.handle();
    // Without resize, exactly the table's length is read, and the handle stays the caller's.
    GIS_LeggeDatabaseCoorCom(cartella(), &h, 0);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(h, esatta.handle());
    EXPECT_EQ(std::memcmp(h, tre.data(), 3 * sizeof(TCoordComune)), 0);

    // A shorter table gets the first records, read at the file's own column
    // positions (not at those a table of two records would have).
    TabellaChiamante corta(2);
    h = corta.handle();
    GIS_LeggeDatabaseCoorCom(cartella(), &h, 0);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(std::memcmp(h, tre.data(), 2 * sizeof(TCoordComune)), 0);

    // The same table with resize set and the right length is filled in place.
    TabellaChiamante altra(3);
    h = altra.handle();
    // Equal lengths are filled before ownership is looked at, so a caller's table is accepted
    // here.
    GIS_LeggeDatabaseCoorCom(cartella(), &h, 1);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(h, altra.handle());
}

TEST_F(DatabaseComuni, TabelleCheLaLibreriaNonDeveToccareSonoRifiutate)
{
    SalvaTre();
    struct Caso {
        const char *nome;
        int32_t lunghezza;
        uint8_t resize;
        int32_t errore;
    };
    // A table longer than the file fails in the reader. A caller's table of the wrong length fails
    // the ownership check before any allocation. Either way, the handle and every byte, header
    // included, stay as they were.
    const Caso casi[] = {
        {"longer than the file, no resize", 4, 0, ZENTAVO_ERR_FORMATO},
        {"caller's table of the wrong length, resize", 2, 1, ZENTAVO_ERR_TABELLA_ESTRANEA},
    };
    for (const Caso &c : casi) {
        TabellaChiamante tabella(c.lunghezza);
        const auto prima = tabella.byte();
        TCoordComuni h = tabella.handle();
        GIS_LeggeDatabaseCoorCom(cartella(), &h, c.resize);
        EXPECT_EQ(CodiceErrore(), c.errore) << c.nome;
        EXPECT_EQ(h, tabella.handle()) << c.nome;
        EXPECT_EQ(tabella.byte(), prima) << c.nome;
    }

    TabellaChiamante estranea(1);
    TCoordComuni h = estranea.handle();
    // Releasing a table the library did not allocate is refused, and the handle is kept.
    GIS_LiberaDatabaseCoorCom(&h);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_TABELLA_ESTRANEA);
    EXPECT_EQ(h, estranea.handle());
    // A null pointer returns early, and the error left by the refused release is cleared.
    GIS_LiberaDatabaseCoorCom(nullptr);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
}

TEST_F(DatabaseComuni, UnaTabellaDellaLibreriaDellaLunghezzaSbagliataVieneSostituita)
{
    SalvaTre();
    TCoordComuni tabella = nullptr;
    // The table of five is released and replaced by one of three.
    GIS_NuovoDatabaseCoorCom(5, &tabella);
    GIS_LeggeDatabaseCoorCom(cartella(), &tabella, 1);
    ASSERT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(GIS_LunghezzaDatabaseCoorCom(tabella), 3);
    GIS_LiberaDatabaseCoorCom(&tabella);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
}

// Files that are short or claim more than they hold: a clear error, and
// neither the count nor the table changes.
TEST_F(DatabaseComuni, FileCortiEMendaciFallisconoInModoPulito)
{
    SalvaTre();
    const auto indice = LeggeByte(cartella_ / "CoorCom2.dat");
    const auto dati = LeggeByte(cartella_ / "CoorCom.dat");
    // Rewrites the record count at offset 4 of the index.
    auto conN = [&](int32_t n) {
        auto b = indice;
        std::memcpy(b.data() + 4, &n, 4);
        return b;
    };
    // Appends bytes of 0x33, for example 12 for one more index entry or 780 for one more data
    // record.
    auto conCoda = [](std::vector<uint8_t> b, std::size_t byte) {
        b.insert(b.end(), byte, 0x33);
        return b;
    };
    struct Caso {
        const char *nome;
        std::vector<uint8_t> indice, dati;
        int32_t erroreNumero, erroreTabella;
    };
    // When only CoorCom.dat is damaged, the count can still be read, so only the table read fails.
    const std::vector<Caso> casi = {
        {"index shorter than its header", {1, 0, 0, 0, 3}, dati, ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"index claims 2^31 - 1 records", conN(0x7FFFFFFF), dati, ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"index claims one record more", conN(4), dati, ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"negative count", conN(-1), dati, ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"index cut inside the last entry", std::vector<uint8_t>(indice.begin(), indice.end() - 1), dati,
         ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"data file one byte short", indice, std::vector<uint8_t>(dati.begin(), dati.end() - 1), ZENTAVO_OK,
         ZENTAVO_ERR_FORMATO},
        // An index that claims fewer records than both files hold would place
        // every column after Nome at the wrong offset.
        {"index claims one record fewer", conN(2), dati, ZENTAVO_ERR_FORMATO, ZENTAVO_ERR_FORMATO},
        {"index one entry longer than its count", conCoda(indice, 12), dati, ZENTAVO_ERR_FORMATO,
         ZENTAVO_ERR_FORMATO},
        {"data file one record longer", indice, conCoda(dati, 780), ZENTAVO_OK, ZENTAVO_ERR_FORMATO},
        {"data file one byte longer", indice, conCoda(dati, 1), ZENTAVO_OK, ZENTAVO_ERR_FORMATO},
    };
    for (const Caso &c : casi) {
        ScriveByte(cartella_ / "CoorCom2.dat", c.indice);
        ScriveByte(cartella_ / "CoorCom.dat", c.dati);
        // The value -7 reveals any write to the count on a failed call.
        int32_t n = -7;
        GIS_LeggeDatabaseCoorComSize(cartella(), &n);
        EXPECT_EQ(CodiceErrore(), c.erroreNumero) << c.nome;
        if (c.erroreNumero != ZENTAVO_OK) {
            EXPECT_EQ(n, -7) << c.nome;
        }

        // Each case is read twice: into a caller's table of three without resize, then with resize
        // from a null handle, which must stay null.
        TabellaChiamante tabella(3);
        const auto prima = tabella.byte();
        TCoordComuni h = tabella.handle();
        GIS_LeggeDatabaseCoorCom(cartella(), &h, 0);
        EXPECT_EQ(CodiceErrore(), c.erroreTabella) << c.nome;
        EXPECT_EQ(tabella.byte(), prima) << c.nome;

        TCoordComuni nuova = nullptr;
        GIS_LeggeDatabaseCoorCom(cartella(), &nuova, 1);
        EXPECT_EQ(CodiceErrore(), c.erroreTabella) << c.nome;
        EXPECT_EQ(nuova, nullptr) << c.nome;
        const char *messaggio = nullptr;
        ZentavoUltimoErrore(&messaggio);
        // The message must mention CoorCom, which both file names contain.
        EXPECT_NE(std::string(messaggio).find("CoorCom"), std::string::npos) << messaggio;
    }

    // With the data file gone, the failure is ZENTAVO_ERR_FILE rather than a format error.
    fs::remove(cartella_ / "CoorCom.dat");
    TCoordComuni nuova = nullptr;
    GIS_LeggeDatabaseCoorCom(cartella(), &nuova, 1);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_FILE);
}

// A pipe in the place of either file used to block the call for ever.
TEST_F(DatabaseComuni, UnaFifoOUnaCartellaAlPostoDiUnoDeiDueFileVieneRifiutataSubito)
{
    SalvaTre();
    const fs::path copia = cartella_ / "copia";
    fs::create_directory(copia);
    // Unchanged copies of both files are restored before each case, so only one file is replaced
    // at a time.
    for (const char *nome : {"CoorCom2.dat", "CoorCom.dat"}) fs::copy_file(cartella_ / nome, copia / nome);
    for (const char *nome : {"CoorCom2.dat", "CoorCom.dat"}) {
        for (const bool fifo : {true, false}) {
            SCOPED_TRACE(std::string(nome) + (fifo ? " FIFO" : " cartella"));
            for (const char *n : {"CoorCom2.dat", "CoorCom.dat"})
                fs::copy_file(copia / n, cartella_ / n, fs::copy_options::overwrite_existing);
            fs::remove(cartella_ / nome);
            // The target is replaced by a FIFO or by a folder, and either must be refused as not a
            // regular file.
            if (fifo) ASSERT_EQ(::mkfifo((cartella_ / nome).c_str(), 0600), 0);
            else fs::create_directory(cartella_ / nome);

            int32_t codiceDimensione = 0, codiceTabella = 0;
            std::string messaggio;
            TCoordComuni tabella = nullptr;
            // The last error belongs to the calling thread: read in the same one.
            EntroTempo("lettura del database", [&] {
                int32_t n = 0;
                GIS_LeggeDatabaseCoorComSize(cartella(), &n);
                codiceDimensione = CodiceErrore();
                GIS_LeggeDatabaseCoorCom(cartella(), &tabella, 1);
                const char *testo = nullptr;
                codiceTabella = ZentavoUltimoErrore(&testo);
                messaggio = testo ? testo : "";
            });
            EXPECT_EQ(codiceTabella, ZENTAVO_ERR_FILE);
            EXPECT_EQ(tabella, nullptr);
            EXPECT_NE(messaggio.find(std::string(nome) + "\": non è un file regolare, " +
                                     (fifo ? "è una FIFO" : "è una cartella")),
                      std::string::npos)
                << messaggio;
            // The count comes from the index alone.
            EXPECT_EQ(codiceDimensione, std::string(nome) == "CoorCom2.dat" ? ZENTAVO_ERR_FILE : ZENTAVO_OK);
            // remove_all clears the folder form as well as the FIFO.
            fs::remove_all(cartella_ / nome);
        }
    }
}

TEST_F(DatabaseComuni, FormeDelNomeDellaCartella)
{
    SalvaTre();
    int32_t n = 0;
    // Without a trailing separator, the folder is still found.
    const StringaProva senzaBarra(U16(cartella_.string()));
    GIS_LeggeDatabaseCoorComSize(senzaBarra.get(), &n);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_EQ(n, 3);

    const fs::path accentata = cartella_ / u8"dati è";
    fs::create_directories(accentata);
    TCoordComuni vuota = nullptr;
    // The è goes in as one UTF-16 unit and must reach the file system as UTF-8.
    const StringaProva nomeAccentato(U16(cartella_.string()) + u"/dati \u00e8/");
    GIS_SalvaDatabaseCoorCom(nomeAccentato.get(), &vuota);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_OK);
    EXPECT_TRUE(fs::exists(accentata / "CoorCom2.dat"));

    // An embedded NUL and a lone high surrogate are both refused with ZENTAVO_ERR_FORMATO.
    const StringaProva conNul(U16(cartella_.string()) + std::u16string(1, u'\0') + u"x");
    GIS_LeggeDatabaseCoorComSize(conNul.get(), &n);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_FORMATO);
    const StringaProva surrogato(U16(cartella_.string()) + std::u16string(1, char16_t(0xD800)));
    GIS_LeggeDatabaseCoorComSize(surrogato.get(), &n);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_FORMATO);

    // The count pointer is checked before the folder name is converted.
    GIS_LeggeDatabaseCoorComSize(cartella(), nullptr);
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_PUNTATORE_NULLO);
}

TEST_F(DatabaseComuni, UnSalvataggioFallitoLasciaIntattiIFilePrecedenti)
{
    SalvaTre();
    const auto indice = LeggeByte(cartella_ / "CoorCom2.dat");
    const auto dati = LeggeByte(cartella_ / "CoorCom.dat");
    TCoordComuni vuota = nullptr;
    {
        // An empty table: the data temporary (0 bytes) is written, the index
        // temporary (8 bytes) fails, and the first must go with it.
        const LimiteDimensioneFile limite(1);
        GIS_SalvaDatabaseCoorCom(cartella(), &vuota);
    }
    EXPECT_EQ(CodiceErrore(), ZENTAVO_ERR_FILE);
    EXPECT_EQ(LeggeByte(cartella_ / "CoorCom2.dat"), indice);
    EXPECT_EQ(LeggeByte(cartella_ / "CoorCom.dat"), dati);
    // Only the two earlier files may remain, so no temporary file is left behind.
    std::vector<fs::path> rimasti;
    for (const auto &voce : fs::directory_iterator(cartella_)) rimasti.push_back(voce.path().filename());
    std::sort(rimasti.begin(), rimasti.end());
    EXPECT_EQ(rimasti, (std::vector<fs::path>{"CoorCom.dat", "CoorCom2.dat"}));
}

}  // namespace
