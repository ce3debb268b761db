// The user's saved locations: the file's layout to the byte, the dialog's add,
// modify and delete steps, edits that must change nothing, and files that are
// short, lie about their counts or cannot be read or written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "zentavo/prova/file_prova.hpp"
#include "zentavo/prova/entro_tempo.hpp"
#include "zentavo/prova/limite_dimensione_file.hpp"
#include "zentavo/archivio/localita_utente.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

using namespace zentavo::archivio;

namespace fs = std::filesystem;
using namespace zentavo;
using namespace zentavo::prova;

namespace {

// NomeLoc fills bytes 0 to 255, so NumLoc sits at 256 and K, the number of names, at 260. The
// 256-byte name blocks start at 264.
constexpr std::size_t kOffsetNumLoc = 256;
constexpr std::size_t kOffsetK = 260;
constexpr std::size_t kOffsetNomi = 264;

// Builds a length-prefixed 256-byte string: byte 0 holds the length, the text follows from byte 1
// and the rest stays zero. The tests only pass texts of up to 255 bytes.
StringaCorta256 Corta(const std::string &testo)
{
    StringaCorta256 s{};
    s[0] = static_cast<uint8_t>(testo.size());
    std::memcpy(s.data() + 1, testo.data(), testo.size());
    return s;
}

// Only the first s[0] bytes after the prefix count; anything beyond them is ignored.
std::string Testo(const StringaCorta256 &s) { return std::string(reinterpret_cast<const char *>(s.data() + 1), s[0]); }

// Overwrites the 4 bytes at offset with v in the machine's byte order. This is how the cases below
// plant bad counts in a good file.
void ImpostaInt32(std::vector<uint8_t> &b, std::size_t offset, int32_t v) { std::memcpy(b.data() + offset, &v, 4); }

float FloatA(const std::vector<uint8_t> &b, std::size_t offset) { return ValoreA<float>(b, offset); }

// What the dialog stores for a coordinate text.
float Float(double v) { return static_cast<float>(v); }

// The code of the ErroreZentavo that `azione` throws, with its message.
struct Esito {
    int32_t codice = 0;
    std::string messaggio;
};

// Runs azione and returns the code and what() of any ErroreZentavo it throws. If nothing is
// thrown, the result has code 0 and an empty message. Other exceptions reach the test.
Esito Errore(const std::function<void()> &azione)
{
    try {
        azione();
    } catch (const engine::ErroreZentavo &e) {
        return {e.codice(), e.what()};
    }
    return {};
}

// Directory order is unspecified. Callers only compare against an empty list or a single name, so
// order never matters.
std::vector<std::string> NomiFile(const fs::path &cartella)
{
    std::vector<std::string> nomi;
    for (const auto &voce : fs::directory_iterator(cartella)) nomi.push_back(voce.path().filename().string());
    return nomi;
}

class LocalitaUtente : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in the buffer in place, so after the call modello holds the
        // folder it created.
        std::string modello = (fs::temp_directory_path() / "zentavo_locut_XXXXXX").string();
        ASSERT_NE(::mkdtemp(modello.data()), nullptr);
        cartella_ = modello;
    }
    void TearDown() override
    {
        // One case leaves the folder read-only. Without restoring owner_all, remove_all could fail
        // and leave the folder behind.
        fs::permissions(cartella_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(cartella_);
    }

    fs::path File() const { return cartella_ / kNomeFileLocalitaUtente; }

    // Three locations added one by one, as the dialog's add button does; the
    // coordinates carry more than four decimals so that rounding shows.
    static TCoordLocUt Tre()
    {
        // Each AggiungeLocalita returns a new table. The coordinates are given as text, and the
        // last argument becomes NomeLoc. The result has NumLoc 3 and four entries, including the
        // spare.
        TCoordLocUt t;
        t = AggiungeLocalita(t, "Casa", "12.123456", "41.987654", "Casa");
        t = AggiungeLocalita(t, "Cantiere Nord", "9.1876543", "45.4642109", "Cantiere Nord");
        t = AggiungeLocalita(t, "Rifugio", "-0.00004", "-33.333333", "Rifugio");
        return t;
    }

    fs::path cartella_;
};

// Checks the shape every edit must leave: each of the three arrays has exactly NumLoc + 1 entries,
// and the last one is all zero. A failing ASSERT returns only from this helper.
void SpareVuoto(const TCoordLocUt &t)
{
    ASSERT_EQ(t.Nome.size(), static_cast<std::size_t>(t.NumLoc) + 1);
    ASSERT_EQ(t.Lon.size(), t.Nome.size());
    ASSERT_EQ(t.Lat.size(), t.Nome.size());
    EXPECT_EQ(t.Nome.back(), StringaCorta256{});
    EXPECT_EQ(t.Lon.back(), 0.0f);
    EXPECT_EQ(t.Lat.back(), 0.0f);
}

TEST_F(LocalitaUtente, SenzaFileDaUnaTabellaVuotaENonCreaNulla)
{
    const TCoordLocUt t = LeggeLocalitaUtente(cartella_);
    // A missing file reads as the default table, and reading does not create the file.
    EXPECT_EQ(t, TCoordLocUt{});
    EXPECT_TRUE(NomiFile(cartella_).empty());
}

TEST_F(LocalitaUtente, LaPrimaAggiuntaSuUnaTabellaVuotaScriveUnFileDiOttocentoByte)
{
    const TCoordLocUt t = AggiungeLocalita(TCoordLocUt{}, "Casa", "12.5", "41.9", "Casa al mare");
    EXPECT_EQ(t.NumLoc, 1);
    SpareVuoto(t);
    ScriveLocalitaUtente(cartella_, t);

    const auto b = LeggeByte(File());
    // One entry plus the spare gives 264 header bytes, two 256-byte names (K = 2), then L = 2 with
    // two longitudes and M = 2 with two latitudes: 264 + 512 + 4 + 8 + 4 + 8 = 800.
    ASSERT_EQ(b.size(), 264u + 512 + 4 + 8 + 4 + 8);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 1 + b[0]), "Casa al mare");
    EXPECT_EQ(Int32A(b, kOffsetNumLoc), 1);
    EXPECT_EQ(Int32A(b, kOffsetK), 2);
    EXPECT_EQ(std::string(b.begin() + kOffsetNomi + 1, b.begin() + kOffsetNomi + 1 + b[kOffsetNomi]), "Casa");
    EXPECT_EQ(b[kOffsetNomi + 256], 0) << "the spare's name is empty";
    // L comes right after the names at 264 + 2·256 = 776. The longitudes are at 780 and 784, M is
    // at 788 and the latitudes are at 792 and 796. Each of the spare's values is 0.
    EXPECT_EQ(Int32A(b, 776), 2);
    EXPECT_EQ(FloatA(b, 780), 12.5f);
    EXPECT_EQ(FloatA(b, 784), 0.0f);
    EXPECT_EQ(Int32A(b, 788), 2);
    EXPECT_EQ(FloatA(b, 792), Float(41.9));
    EXPECT_EQ(FloatA(b, 796), 0.0f);
    // The save replaces the file through a temporary, and only the final name may remain.
    EXPECT_EQ(NomiFile(cartella_), std::vector<std::string>{kNomeFileLocalitaUtente}) << "no temporary left";
}

// Three different counts, so that a count or a column written in the wrong
// place cannot go unnoticed; the bytes after each text travel as they are.
TEST_F(LocalitaUtente, TracciatoDelFileEsattoAlByte)
{
    TCoordLocUt t;
    t.NomeLoc = Corta("campo");
    // Byte 200 lies beyond the five-byte text and must be written out unchanged, not zeroed.
    t.NomeLoc[200] = 0x77;
    t.NumLoc = 1;
    t.Nome = {Corta("A"), Corta("Bb"), Corta("")};
    // This is the last byte of the second name block, expected at 264 + 256 + 255 in the file.
    t.Nome[1][255] = 0x5A;
    t.Lon = {1.5f, -2.25f};
    t.Lat = {3.0f, 4.0f, 5.0f, 6.0f};
    ScriveLocalitaUtente(cartella_, t);

    // The expected file is built field by field, independently of the writer, so a shifted offset
    // shows up as a byte mismatch.
    std::vector<uint8_t> atteso(256, 0);
    atteso[0] = 5;
    std::memcpy(atteso.data() + 1, "campo", 5);
    atteso[200] = 0x77;
    const auto accodaInt = [&](int32_t v) {
        atteso.resize(atteso.size() + 4);
        std::memcpy(atteso.data() + atteso.size() - 4, &v, 4);
    };
    const auto accodaFloat = [&](float v) {
        atteso.resize(atteso.size() + 4);
        std::memcpy(atteso.data() + atteso.size() - 4, &v, 4);
    };
    accodaInt(1);  // NumLoc at 256
    accodaInt(3);  // K at 260
    for (const char *nome : {"A", "Bb", ""}) {
        std::vector<uint8_t> blocco(256, 0);
        blocco[0] = static_cast<uint8_t>(std::strlen(nome));
        std::memcpy(blocco.data() + 1, nome, blocco[0]);
        atteso.insert(atteso.end(), blocco.begin(), blocco.end());
    }
    atteso[264 + 256 + 255] = 0x5A;
    accodaInt(2);  // L at 264 + 3·256 = 1032
    accodaFloat(1.5f);
    accodaFloat(-2.25f);
    accodaInt(4);  // M at 1044
    for (float v : {3.0f, 4.0f, 5.0f, 6.0f}) accodaFloat(v);

    const auto b = LeggeByte(File());
    // 264 + 3·256 = 1032, plus 4 + 2·4 = 1044, plus 4 + 4·4 = 1064.
    ASSERT_EQ(b.size(), 1064u);
    EXPECT_EQ(b, atteso);
    EXPECT_EQ(Int32A(b, 1032), 2);
    EXPECT_EQ(Int32A(b, 1044), 4);
}

TEST_F(LocalitaUtente, ScritturaPoiLetturaDannoLaStessaTabellaEGliStessiByte)
{
    TCoordLocUt lunga = Tre();
    lunga.Nome[0] = Corta(std::string(255, '\xE8'));  // "è" in Windows-1252, a full-length name
    lunga.Nome[1][250] = 0xA5;                          // bytes after the text
    // A negative zero must survive the round trip bit for bit, which the byte comparison below
    // checks.
    lunga.Lon[2] = -0.0f;

    // Reading accepts counts that differ from one another, as long as each of K, L and M is at
    // least NumLoc. Here K = 2, L = 3 and M = 1 against NumLoc = 1.
    TCoordLocUt senzaSpare;  // a file from elsewhere: K, L, M above NumLoc and unequal
    senzaSpare.NumLoc = 1;
    senzaSpare.Nome = {Corta("x"), Corta("y")};
    senzaSpare.Lon = {1, 2, 3};
    senzaSpare.Lat = {4};

    // Adding one entry and deleting it gives NumLoc 0 with only the spare left.
    TCoordLocUt svuotata = EliminaLocalita(AggiungeLocalita({}, "a", "1", "2", "a"), 1, "");

    // The default table has no entries at all, so its file is only the 264 header bytes plus the
    // zero L and M counts. Each table must read back equal to itself and, written again, produce
    // the same bytes.
    for (const TCoordLocUt &t : {TCoordLocUt{}, lunga, senzaSpare, svuotata}) {
        ScriveLocalitaUtente(cartella_, t);
        const auto primi = LeggeByte(File());
        const TCoordLocUt letta = LeggeLocalitaUtente(cartella_);
        EXPECT_EQ(letta, t);
        ScriveLocalitaUtente(cartella_, letta);
        EXPECT_EQ(LeggeByte(File()), primi) << "-0, the bytes after each text and the spare all travel";
    }
    // The last table written is the emptied one: NumLoc 0, K = L = M = 1, so 264 + 256 + 4 + 4 + 4
    // + 4 = 536 bytes.
    EXPECT_EQ(LeggeByte(File()).size(), 264u + 256 + 4 + 4 + 4 + 4) << "an emptied table keeps its spare";
}

TEST_F(LocalitaUtente, EliminareLaSecondaDiTreLasciaLaPrimaELaTerzaArrotondata)
{
    const TCoordLocUt tre = Tre();
    ScriveLocalitaUtente(cartella_, tre);
    // Indices are 1-based, so 2 removes "Cantiere Nord" and "Rifugio" moves into its place.
    const TCoordLocUt t = EliminaLocalita(LeggeLocalitaUtente(cartella_), 2, "");
    ScriveLocalitaUtente(cartella_, t);
    const TCoordLocUt letta = LeggeLocalitaUtente(cartella_);
    EXPECT_EQ(letta, t);

    EXPECT_EQ(t.NumLoc, 2);
    SpareVuoto(t);
    EXPECT_EQ(Testo(t.Nome[0]), "Casa");
    // Only the moved entries are rewritten from four-decimal text. That is why the first entry
    // keeps its exact float while the third is rounded.
    EXPECT_EQ(t.Lon[0], tre.Lon[0]) << "entries before the deleted one are not rewritten";
    EXPECT_EQ(t.Lat[0], tre.Lat[0]);
    EXPECT_EQ(Testo(t.Nome[1]), "Rifugio");
    // Rounding -0.00004 to four decimals gives "-0.0000", which reads back as a zero. Float(-0.0)
    // compares equal to either sign of zero.
    EXPECT_EQ(t.Lon[1], Float(-0.0)) << "-0.00004 written as -0.0000 and read back";
    EXPECT_NE(t.Lon[1], tre.Lon[2]);
    EXPECT_EQ(t.Lat[1], Float(-33.3333));
    EXPECT_NE(t.Lat[1], tre.Lat[2]);
    EXPECT_EQ(Testo(t.NomeLoc), "");
}

// Deleting from the end or from a table read without its spare: the entry
// that moves into place is the spare, never something from outside. A table
// read with more entries than NumLoc + 1 is cut back to them by any edit.
TEST_F(LocalitaUtente, ModificheSuTabelleDiAltreDimensioniTengonoSoloLocalitaEUnoSpareVuoto)
{
    // Deleting the last of three entries with field text "campo" leaves the first two, a fresh
    // spare and NomeLoc "campo".
    TCoordLocUt ultima = EliminaLocalita(Tre(), 3, "campo");
    EXPECT_EQ(ultima.NumLoc, 2);
    SpareVuoto(ultima);
    EXPECT_EQ(Testo(ultima.Nome[1]), "Cantiere Nord");
    EXPECT_EQ(Testo(ultima.NomeLoc), "campo");

    TCoordLocUt senzaSpare;
    senzaSpare.NumLoc = 2;
    senzaSpare.Nome = {Corta("p"), Corta("q")};
    senzaSpare.Lon = {1.23456f, 7.654321f};
    senzaSpare.Lat = {2, 8};
    // With exactly NumLoc entries and no spare, deleting either entry leaves one entry plus a new
    // zero spare. Deleting index 1 moves "q" into place and rounds its longitude, 7.654321 to
    // 7.6543. Deleting index 2 leaves "p" and its 1.23456 untouched.
    for (int indice : {1, 2}) {
        const TCoordLocUt t = EliminaLocalita(senzaSpare, indice, "");
        EXPECT_EQ(t.NumLoc, 1);
        SpareVuoto(t);
        EXPECT_EQ(Testo(t.Nome[0]), indice == 1 ? "q" : "p");
        EXPECT_EQ(t.Lon[0], indice == 1 ? Float(7.6543) : 1.23456f);
    }

    // Deleting the only entry gives NumLoc 0 and a spare that is all zero.
    const TCoordLocUt vuota = EliminaLocalita(AggiungeLocalita({}, "sola", "5.55555", "6", ""), 1, "");
    EXPECT_EQ(vuota.NumLoc, 0);
    SpareVuoto(vuota);

    TCoordLocUt lunga = Tre();
    // With NumLoc 1 but four entries, each edit must cut the table back to NumLoc + 1 entries and
    // clear the one that becomes the spare. This gives two entries after a modify or delete and
    // three after an add.
    lunga.NumLoc = 1;  // entries 1 to 3 are left-overs, entry 1 stands where the spare goes
    for (const TCoordLocUt &t : {ModificaLocalita(lunga, 1, "m", "1", "2", ""), EliminaLocalita(lunga, 1, ""),
                                 AggiungeLocalita(lunga, "a", "1", "2", "")}) {
        SCOPED_TRACE(t.NumLoc);
        SpareVuoto(t);
    }

    // The arrays are empty here, yet each delete must still return NumLoc 2 with three entries,
    // the last one zero.
    TCoordLocUt soloConteggio;  // built in memory with a count and no entries
    soloConteggio.NumLoc = 3;
    for (int indice : {1, 3}) {
        const TCoordLocUt t = EliminaLocalita(soloConteggio, indice, "");
        EXPECT_EQ(t.NumLoc, 2);
        SpareVuoto(t);
    }
}

TEST_F(LocalitaUtente, ModificareTieneLaLocalitaAlSuoPosto)
{
    const TCoordLocUt tre = Tre();
    // Blanks around the number and a leading '+' are accepted. The texts become 9.5 and 44.25,
    // both exactly representable as float.
    const TCoordLocUt t = ModificaLocalita(tre, 2, "Cantiere Sud", " 9.5 ", "+44.25", "Cantiere Sud");
    EXPECT_EQ(t.NumLoc, 3);
    SpareVuoto(t);
    EXPECT_EQ(Testo(t.Nome[1]), "Cantiere Sud");
    EXPECT_EQ(t.Lon[1], 9.5f);
    EXPECT_EQ(t.Lat[1], 44.25f);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_EQ(t.Nome[i], tre.Nome[i]);
        EXPECT_EQ(t.Lon[i], tre.Lon[i]) << "no other entry is rounded";
        EXPECT_EQ(t.Lat[i], tre.Lat[i]);
    }
    EXPECT_EQ(Testo(t.NomeLoc), "Cantiere Sud");
}

TEST_F(LocalitaUtente, INomiEIlTestoDelCampoSonoTagliatiA255Byte)
{
    const std::string lungo(300, 'n');
    const TCoordLocUt t = AggiungeLocalita({}, lungo, "1", "1", lungo + "x");
    // The 300-byte name is cut to 255 bytes, the most a one-byte length can give. The 301-byte
    // field text is cut the same way.
    EXPECT_EQ(t.Nome[0][0], 255);
    EXPECT_EQ(Testo(t.Nome[0]), lungo.substr(0, 255));
    EXPECT_EQ(Testo(t.NomeLoc), lungo.substr(0, 255));
}

TEST_F(LocalitaUtente, TestiDelleCoordinateAgliEstremiSonoAccettati)
{
    struct Caso {
        const char *lon, *lat;
        float attesoLon, attesoLat;
    };
    // "12,5" shows that a decimal comma is accepted. The last case reads 41°54'10" as 41 + 54/60 +
    // 10/3600 ≈ 41.9028 degrees.
    const Caso casi[] = {
        {"180", "90", 180.0f, 90.0f},
        {"-180.0", "-90.0", -180.0f, -90.0f},
        {"  12.4964\t", "+41.9028", Float(12.4964), Float(41.9028)},
        {"12,5", "-0", 12.5f, -0.0f},
        // The forms the site panel and the command take.
        {"12.5E", "41°54'10\"N", 12.5f, Float(41 + 54.0 / 60 + 10.0 / 3600)},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.lon) + " / " + c.lat);
        const TCoordLocUt t = AggiungeLocalita({}, "x", c.lon, c.lat, "");
        EXPECT_EQ(t.Lon[0], c.attesoLon);
        EXPECT_EQ(t.Lat[0], c.attesoLat);
    }
}

// Each refused edit leaves the table and the saved file as they were: the
// dialog saves only what an edit returned.
TEST_F(LocalitaUtente, ModificheRifiutateNonCambianoNeLaTabellaNeIlFile)
{
    const TCoordLocUt tre = Tre();
    ScriveLocalitaUtente(cartella_, tre);
    const auto byte = LeggeByte(File());

    enum Operazione { kAggiunge, kModifica, kElimina };
    struct Caso {
        Operazione operazione;
        int indice;
        const char *nome, *lon, *lat;
        const char *messaggio;
    };
    // Indices 0, -1 and 4 fall outside 1 to 3. "1e999" overflows to infinity and is refused like
    // "inf". "12.5W" is refused even though "12.5E" is accepted elsewhere. Latitudes must stay
    // within ±90 and longitudes within ±180.
    const Caso casi[] = {
        {kModifica, 0, "x", "1", "1", "Nessuna località selezionata"},
        {kModifica, 4, "x", "1", "1", "Nessuna località selezionata"},
        {kElimina, 0, "", "", "", "Nessuna località selezionata"},
        {kElimina, -1, "", "", "", "Nessuna località selezionata"},
        {kElimina, 4, "", "", "", "Nessuna località selezionata"},
        {kAggiunge, 0, "", "1", "1", "nome della località è vuoto"},
        {kAggiunge, 0, " \t ", "1", "1", "nome della località è vuoto"},
        {kModifica, 1, "", "1", "1", "nome della località è vuoto"},
        {kAggiunge, 0, "x", "12.5.3", "1", "La longitudine '12.5.3' non è una coordinata valida: scrivere gradi decimali"},
        {kAggiunge, 0, "x", "abc", "1", "longitudine 'abc' non è una coordinata valida"},
        {kAggiunge, 0, "x", "", "1", "longitudine '' non è una coordinata valida"},
        {kModifica, 2, "x", "1", "nan", "latitudine 'nan' non è una coordinata valida"},
        {kModifica, 2, "x", "inf", "1", "longitudine 'inf' non è una coordinata valida"},
        {kAggiunge, 0, "x", "1e999", "1", "non è una coordinata valida"},
        {kAggiunge, 0, "x", "1", "12\xB0", "latitudine non è una coordinata valida"},
        {kAggiunge, 0, "x", "12.5W", "1", "emisfero W non ammesso"},
        {kAggiunge, 0, "x", "1", "90.0001", "latitudine '90.0001' è fuori dall'intervallo da -90 a 90 gradi"},
        {kModifica, 3, "x", "1", "-91", "fuori dall'intervallo da -90 a 90"},
        {kAggiunge, 0, "x", "-180.5", "1", "longitudine '-180.5' è fuori dall'intervallo da -180 a 180 gradi"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::to_string(c.operazione) + " " + std::to_string(c.indice) + " '" + c.nome + "' '" + c.lon +
                     "' '" + c.lat + "'");
        // Every case starts from a fresh copy of the three-entry table, so one refused edit cannot
        // affect the next.
        TCoordLocUt tabella = tre;
        const Esito e = Errore([&] {
            switch (c.operazione) {
            case kAggiunge: tabella = AggiungeLocalita(tabella, c.nome, c.lon, c.lat, "campo"); break;
            case kModifica: tabella = ModificaLocalita(tabella, c.indice, c.nome, c.lon, c.lat, "campo"); break;
            case kElimina: tabella = EliminaLocalita(tabella, c.indice, "campo"); break;
            }
            // The save runs only if the edit returned. A throw skips both the assignment and the
            // save, which is what the two checks below rely on.
            ScriveLocalitaUtente(cartella_, tabella);
        });
        EXPECT_EQ(e.codice, ZENTAVO_ERR_FORMATO);
        EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
        EXPECT_EQ(tabella, tre);
        EXPECT_EQ(LeggeByte(File()), byte);
    }
    // An empty table has NumLoc 0, so index 1 is out of range and the delete is refused.
    const Esito vuota = Errore([] { EliminaLocalita(TCoordLocUt{}, 1, ""); });
    EXPECT_EQ(vuota.codice, ZENTAVO_ERR_FORMATO) << "nothing to delete in an empty table";
}

// A table whose count no file could hold is refused before any array is
// sized from it.
TEST_F(LocalitaUtente, LeModificheRifiutanoUnConteggioCheNessunFilePotrebbeContenere)
{
    // Both -1 and the int32 maximum are refused with ZENTAVO_ERR_FORMATO by every edit.
    for (const int32_t numLoc : {-1, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(numLoc);
        TCoordLocUt t;
        t.NumLoc = numLoc;
        for (const auto &modifica : std::vector<std::function<void()>>{
                 [&] { AggiungeLocalita(t, "x", "1", "1", ""); },
                 [&] { ModificaLocalita(t, 1, "x", "1", "1", ""); },
                 [&] { EliminaLocalita(t, 1, ""); },
             })
            EXPECT_EQ(Errore(modifica).codice, ZENTAVO_ERR_FORMATO);
    }
}

// Files that are cut short or whose counts lie: a clear error naming the
// file, never a read past the end or an allocation the size of the count.
TEST_F(LocalitaUtente, FileCortiOMendaciSonoRifiutati)
{
    ScriveLocalitaUtente(cartella_, Tre());
    const std::vector<uint8_t> buono = LeggeByte(File());
    // Three entries plus the spare: 264 + 4·256 + (4 + 16) + (4 + 16) = 1328 bytes. L sits at 264
    // + 1024 = 1288 and M at 1288 + 20 = 1308.
    ASSERT_EQ(buono.size(), 264u + 4 * 256 + 4 + 16 + 4 + 16);
    const std::size_t offsetL = kOffsetNomi + 4 * 256;
    const std::size_t offsetM = offsetL + 4 + 16;

    struct Caso {
        const char *descrizione;
        std::function<void(std::vector<uint8_t> &)> guasta;
        const char *messaggio;
    };
    // taglia(n) and conteggio(offset, v) build the damage each case applies: one truncates the
    // good file to n bytes, the other overwrites one int32 count.
    const auto taglia = [](std::size_t n) { return [n](std::vector<uint8_t> &b) { b.resize(n); }; };
    const auto conteggio = [](std::size_t offset, int32_t v) {
        return [offset, v](std::vector<uint8_t> &b) { ImpostaInt32(b, offset, v); };
    };
    const Caso casi[] = {
        {"zero-length file", taglia(0), "finisce dentro il nome del campo"},
        {"cut inside NomeLoc", taglia(100), "finisce dentro il nome del campo"},
        {"cut before K", taglia(262), "finisce dentro il numero di nomi"},
        {"cut inside the names", taglia(kOffsetNomi + 300), "dichiara 4 nomi"},
        {"cut inside the longitudes", taglia(offsetL + 10), "dichiara 4 longitudini"},
        {"cut before M", taglia(offsetM), "finisce dentro il numero di latitudini"},
        {"last latitude byte missing", taglia(buono.size() - 1), "dichiara 4 latitudini"},
        {"a byte too many", [](std::vector<uint8_t> &b) { b.push_back(0); }, "1 byte di troppo"},
        {"K huge", conteggio(kOffsetK, 0x7FFFFFFF), "dichiara 2147483647 nomi"},
        {"K negative", conteggio(kOffsetK, -1), "numero di nomi negativo"},
        {"L negative", conteggio(offsetL, -4), "numero di longitudini negativo"},
        {"L huge", conteggio(offsetL, 0x40000000), "dichiara 1073741824 longitudini"},
        {"M negative", conteggio(offsetM, std::numeric_limits<int32_t>::min()), "numero di latitudini negativo"},
        {"NumLoc negative", conteggio(kOffsetNumLoc, -1), "numero di località negativo"},
        {"NumLoc above K, L and M", conteggio(kOffsetNumLoc, 5), "5 località ma solo 4 nomi"},
        {"NumLoc above M only",
         [&](std::vector<uint8_t> &b) {
             // Dropping the last three latitudes and setting M = 1 keeps the file size consistent.
             // Only NumLoc = 3 exceeding M is then left to refuse.
             b.resize(b.size() - 12);  // three latitudes fewer
             ImpostaInt32(b, offsetM, 1);
         },
         "3 località ma solo 4 nomi, 4 longitudini e 1 latitudini"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.descrizione);
        std::vector<uint8_t> b = buono;
        c.guasta(b);
        ScriveByte(File(), b);
        const Esito e = Errore([&] { LeggeLocalitaUtente(cartella_); });
        EXPECT_EQ(e.codice, ZENTAVO_ERR_FORMATO);
        EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(kNomeFileLocalitaUtente), std::string::npos) << e.messaggio;
        // Each refused read must leave the damaged file exactly as it was written.
        EXPECT_EQ(LeggeByte(File()), b) << "reading never changes the file";
    }
}

TEST_F(LocalitaUtente, UnFileCheNonSiPuoLeggereDaErroreFile)
{
    fs::create_directory(File());
    Esito e = Errore([&] { LeggeLocalitaUtente(cartella_); });
    EXPECT_EQ(e.codice, ZENTAVO_ERR_FILE);
    EXPECT_NE(e.messaggio.find("cartella"), std::string::npos) << e.messaggio;
    fs::remove(File());

    // Far larger than any list typed by hand: refused before it is read
    // (the file is sparse, so the test costs no disk).
    ScriveByte(File(), {});
    // 1 << 30 is 1073741824 bytes. resize_file extends the empty file with a hole, so no data
    // blocks are written.
    fs::resize_file(File(), std::uintmax_t{1} << 30);
    e = Errore([&] { LeggeLocalitaUtente(cartella_); });
    EXPECT_EQ(e.codice, ZENTAVO_ERR_FORMATO);
    EXPECT_NE(e.messaggio.find("troppo grande"), std::string::npos) << e.messaggio;
    fs::remove(File());

    // Root ignores permission bits, so the unreadable-file part could not fail and is skipped.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ScriveLocalitaUtente(cartella_, Tre());
    // With every permission removed, opening fails, and that must be reported as ZENTAVO_ERR_FILE
    // naming the file.
    fs::permissions(File(), fs::perms::none);
    e = Errore([&] { LeggeLocalitaUtente(cartella_); });
    EXPECT_EQ(e.codice, ZENTAVO_ERR_FILE);
    EXPECT_NE(e.messaggio.find(kNomeFileLocalitaUtente), std::string::npos) << e.messaggio;
}

// A pipe in the file's place used to block the dialog for ever: the open
// waited for a writer that never comes.
TEST_F(LocalitaUtente, UnaFifoOUnaCartellaAlPostoDelFileVieneRifiutataSubito)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        const char *descrizione;
    };
    const Caso casi[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, "è una FIFO"},
        {"cartella", [&] { fs::create_directory(File()); }, "è una cartella"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // This clears whatever the previous case left at the file's path, a FIFO or a folder,
        // before preparing the next one.
        fs::remove_all(File());
        c.prepara();
        Esito e;
        // The read runs inside EntroTempo. The FIFO case checks that the call returns with an
        // error instead of waiting in the open.
        EntroTempo("LeggeLocalitaUtente", [&] { e = Errore([&] { LeggeLocalitaUtente(cartella_); }); });
        EXPECT_EQ(e.codice, ZENTAVO_ERR_FILE);
        EXPECT_NE(e.messaggio.find("non è un file regolare"), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(c.descrizione), std::string::npos) << e.messaggio;
        EXPECT_NE(e.messaggio.find(kNomeFileLocalitaUtente), std::string::npos) << e.messaggio;
    }
    fs::remove_all(File());
}

TEST_F(LocalitaUtente, IlSalvataggioRifiutaUnaTabellaCheNonPotrebbeRileggere)
{
    ScriveLocalitaUtente(cartella_, Tre());
    const auto byte = LeggeByte(File());
    TCoordLocUt incoerente = Tre();
    // Lat now has 2 entries against NumLoc 3. A file written from this would be refused on
    // reading, so the save must refuse it first.
    incoerente.Lat.resize(2);
    EXPECT_EQ(Errore([&] { ScriveLocalitaUtente(cartella_, incoerente); }).codice, ZENTAVO_ERR_FORMATO);
    incoerente = Tre();
    incoerente.NumLoc = -1;
    EXPECT_EQ(Errore([&] { ScriveLocalitaUtente(cartella_, incoerente); }).codice, ZENTAVO_ERR_FORMATO);
    // Neither refused save touched the file written before them.
    EXPECT_EQ(LeggeByte(File()), byte);
}

TEST_F(LocalitaUtente, UnSalvataggioCheFallisceConservaIlFilePrecedente)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    ScriveLocalitaUtente(cartella_, Tre());
    const auto byte = LeggeByte(File());
    // A folder with read and execute but no write permission cannot take a new temporary file, so
    // the save fails before replacing anything.
    fs::permissions(cartella_, fs::perms::owner_read | fs::perms::owner_exec);
    const Esito e = Errore([&] { ScriveLocalitaUtente(cartella_, AggiungeLocalita(Tre(), "n", "1", "1", "")); });
    fs::permissions(cartella_, fs::perms::owner_all);
    EXPECT_EQ(e.codice, ZENTAVO_ERR_FILE);
    EXPECT_NE(e.messaggio.find(kNomeFileLocalitaUtente), std::string::npos) << e.messaggio;
    EXPECT_EQ(LeggeByte(File()), byte);
    // No temporary is left in the folder after the failed save.
    EXPECT_EQ(NomiFile(cartella_), std::vector<std::string>{kNomeFileLocalitaUtente});
}

// A failed save as above, in ways that stop root too (CI runs as root): the
// new file breaks off at the size limit, or its temporary cannot be made
// because the file itself is given as the folder.
TEST_F(LocalitaUtente, UnSalvataggioCheFallisceConservaIlFilePrecedenteAncheDaRoot)
{
    // The new table has four entries plus the spare: 264 + 5·256 + 24 + 24 = 1592 bytes, far over
    // the 100-byte limit below.
    const TCoordLocUt nuova = AggiungeLocalita(Tre(), "n", "1", "1", "");
    struct Caso {
        const char *nome;
        std::function<void()> salva;
    };
    const Caso casi[] = {
        {"limite di dimensione",
         [&] {
             const LimiteDimensioneFile limite(100);
             ASSERT_TRUE(limite.Attivo());
             ScriveLocalitaUtente(cartella_, nuova);
         }},
        {"file come cartella", [&] { ScriveLocalitaUtente(File(), nuova); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case rewrites the three-entry file first, so the bytes compared are the ones from
        // just before that case's failed save.
        ScriveLocalitaUtente(cartella_, Tre());
        const auto byte = LeggeByte(File());
        const Esito e = Errore(c.salva);
        EXPECT_EQ(e.codice, ZENTAVO_ERR_FILE);
        EXPECT_NE(e.messaggio.find(kNomeFileLocalitaUtente), std::string::npos) << e.messaggio;
        EXPECT_EQ(LeggeByte(File()), byte);
        EXPECT_EQ(NomiFile(cartella_), std::vector<std::string>{kNomeFileLocalitaUtente});
    }
}

}  // namespace
