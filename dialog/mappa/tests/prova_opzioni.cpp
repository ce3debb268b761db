/*
 * Tests the display-options record TOpzVis, which is 304 bytes. The tests cover its default bytes
 * at fixed offsets, the font names with a length prefix and their Windows-1252 text, the per-layer
 * field table the panels write through, and saving and loading the options file. The helpers turn
 * a record into its raw bytes and read or write whole files, so every test compares records byte
 * for byte. Loading must fall back to the whole default record when a field is out of range, and
 * keep only the fields that lie wholly inside a short file. A save that fails must leave the
 * previous file as it was, with nothing left beside it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "fixture_mappa.hpp"
#include "zentavo/prova/limite_dimensione_file.hpp"
#include "opzioni/codifica_1252.hpp"
#include "opzioni/file_opzioni.hpp"

namespace zentavo::mappa::prova {
namespace {

// Copies every byte of the object, so two records compare equal only when their whole images
// match; this is also the exact image a saved file is expected to hold.
std::vector<unsigned char> Byte(const TOpzVis &opz) {
    const auto *inizio = reinterpret_cast<const unsigned char *>(&opz);
    return {inizio, inizio + sizeof opz};
}

// Reads four bytes at any offset, including odd ones such as 63, through memcpy, so no aligned
// load is needed; the value comes out in host byte order. There is no bounds check: posizione + 4
// must not exceed byte.size().
uint32_t Intero(const std::vector<unsigned char> &byte, size_t posizione) {
    uint32_t valore = 0;
    std::memcpy(&valore, byte.data() + posizione, 4);
    return valore;
}

// Reads the whole file as bytes; an unreadable or missing file gives an empty vector rather than
// an error.
std::vector<unsigned char> LeggeFile(const std::filesystem::path &percorso) {
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Writes exactly n bytes over any earlier content, so a test can lay down a record shorter or
// longer than 304 bytes, or an empty file.
void ScriveFile(const std::filesystem::path &percorso, const void *dati, size_t n) {
    std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char *>(dati), static_cast<std::streamsize>(n));
}

// The size and offsets fix the file format, so reordering or resizing a field fails here.
TEST(OpzioniVisualizzazione, PredefiniteAlleLoroPosizioni) {
    const auto byte = Byte(OpzioniPredefiniteNuove());
    ASSERT_EQ(byte.size(), 304u);
    struct Caso {
        size_t posizione;
        uint32_t valore;
    };
    // Each pair is an offset and the 32-bit value expected there. The gaps are uneven because each
    // 51-byte name sits between numbers: the name at 12 ends at 62 and the next value starts at
    // 63.
    const Caso casi[] = {
        {0, 2},    {4, 0},    {8, 13495537},  {63, 8},   {67, 8388608}, {71, 2},   {79, 13495537},
        {134, 8},  {138, 8388608}, {142, 2},  {150, 13495537}, {205, 8}, {209, 8388608}, {213, 5},
        {217, 0},  {221, 0},  {225, 6},       {280, 8},  {284, 1},   {288, 16776960}, {292, 16776960},
        {296, 1},  {300, 128},
    };
    for (const auto &c : casi) EXPECT_EQ(Intero(byte, c.posizione), c.valore) << "offset " << c.posizione;
    // Each name is a length byte followed by 50 character bytes. Here the length is 15 for "Times
    // New Roman", and the remaining 35 bytes, from nome+16 to nome+50, must be zero in a fresh
    // default.
    for (size_t nome : {12u, 83u, 154u, 229u}) {
        EXPECT_EQ(byte[nome], 15u);
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(&byte[nome + 1]), 15), "Times New Roman");
        for (size_t i = nome + 16; i < nome + 51; ++i) EXPECT_EQ(byte[i], 0u) << "coda a " << i;
    }
}

// ScriveOpzioniPredefinite writes over an existing record and sets only the length and the leading
// characters of a name, so the bytes after the first 15 keep their old 'x'. Only
// OpzioniPredefiniteNuove gives the zeroed tails checked above.
TEST(OpzioniVisualizzazione, PredefiniteLascianoLaCodaDeiNomi) {
    TOpzVis opz;
    std::memset(&opz, 'x', sizeof opz);
    ScriveOpzioniPredefinite(opz);
    EXPECT_EQ(TestoStringaCorta(opz.NameCar_Com), "Times New Roman");
    EXPECT_EQ(opz.NameCar_Com.caratteri[15], 'x');
}

// A 60-character text is cut to 50 without error: the length byte says 50 and only the first 50
// characters are kept.
TEST(OpzioniVisualizzazione, NomeLungoTagliatoA50) {
    StringaCorta50 nome{};
    ImpostaStringaCorta(nome, std::string(60, 'A'));
    EXPECT_EQ(nome.lunghezza, 50);
    EXPECT_EQ(TestoStringaCorta(nome), std::string(50, 'A'));
    // A stored name keeps its Windows-1252 form.
    EXPECT_EQ(A1252(QStringLiteral("Città €")), std::string("Citt\xE0 \x80"));
    EXPECT_EQ(Da1252("Citt\xE0 \x80"), QStringLiteral("Città €"));
}

// The panels reach a layer's fields through the table; a row naming another
// layer's field, or a misaligned write, would change the wrong setting.
TEST(OpzioniVisualizzazione, TabellaDeiLayerScriveISuoiCampi) {
    TOpzVis opz = OpzioniPredefiniteNuove();
    // Each layer gets values tagged by its index, 10·layer+n or 100·layer+n, so a table row
    // pointing at another layer's field shows up as a misplaced number. For example, layer 1's
    // label colour is written as 105.
    for (int layer = 0; layer < 3; ++layer) {
        const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
        libreria::ScriveCampo(opz, c.spessoreBordo, 10 * layer + 1);
        libreria::ScriveCampo(opz, c.coloreBordo, 100u * layer + 2);
        libreria::ScriveCampo(opz, c.coloreRiempimento, 100u * layer + 3);
        libreria::ScriveCampo(opz, c.dimensioneCarattere, 10 * layer + 4);
        libreria::ScriveCampo(opz, c.coloreEtichette, 100u * layer + 5);
        // The name is read, changed and written back whole, since the table's field for it is the
        // entire StringaCorta50.
        StringaCorta50 nome = libreria::LeggeCampo(opz, c.carattere);
        ImpostaStringaCorta(nome, "Font" + std::to_string(layer));
        libreria::ScriveCampo(opz, c.carattere, nome);
    }
    // The expected record sets the same values through the named fields, taking the rows in order
    // as Reg, Prov and Com. Comparing whole images also catches a write that spills into a
    // neighbouring field.
    const TOpzVis atteso = [] {
        TOpzVis o = OpzioniPredefiniteNuove();
        o.SpessB_Reg = 1, o.ColB_Reg = 2, o.ColR_Reg = 3, o.SizeCar_Reg = 4, o.ColCar_Reg = 5;
        o.SpessB_Prov = 11, o.ColB_Prov = 102, o.ColR_Prov = 103, o.SizeCar_Prov = 14, o.ColCar_Prov = 105;
        o.SpessB_Com = 21, o.ColB_Com = 202, o.ColR_Com = 203, o.SizeCar_Com = 24, o.ColCar_Com = 205;
        ImpostaStringaCorta(o.NameCar_Reg, "Font0");
        ImpostaStringaCorta(o.NameCar_Prov, "Font1");
        ImpostaStringaCorta(o.NameCar_Com, "Font2");
        return o;
    }();
    EXPECT_EQ(Byte(opz), Byte(atteso));
    EXPECT_EQ(libreria::LeggeCampo(opz, kCampiLayerAmministrativi[1].coloreEtichette), 105u);
}

// The saved file must hold exactly the in-memory bytes, with nothing added, and loading it must
// give the same record back.
TEST(FileOpzioni, ScritturaELetturaDanoLoStessoRecord) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / kNomeFileOpzioni;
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
    // Each row changes one field of the defaults. A valid value is read back
    // as written; an invalid one gives the whole record of defaults.
    struct Caso {
        const char *nome;
        std::function<void(TOpzVis &)> scrive;
        bool valido;
    };
    // The rows sit on the edges of each accepted range. Border widths pass at 1 and 9 but fail at
    // 0 and 11, font sizes pass at 1 and 72 but fail at 73, indTempoR passes at 0 and 8, colours
    // fail above 24 bits, and a name length above 50 fails.
    const Caso casi[] = {
        {"SpessB_Reg 9", [](TOpzVis &o) { o.SpessB_Reg = 9; }, true},
        {"SpessB_Reg 0", [](TOpzVis &o) { o.SpessB_Reg = 0; }, false},
        {"SpessB_Reg 11", [](TOpzVis &o) { o.SpessB_Reg = 11; }, false},
        {"SpessB_Prov 1000", [](TOpzVis &o) { o.SpessB_Prov = 1000; }, false},
        {"SpessB_Com -1", [](TOpzVis &o) { o.SpessB_Com = -1; }, false},
        {"DimPunti 10", [](TOpzVis &o) { o.DimPunti = 10; }, true},
        {"DimPunti 1000000", [](TOpzVis &o) { o.DimPunti = 1000000; }, false},
        {"DimPunti 0", [](TOpzVis &o) { o.DimPunti = 0; }, false},
        {"SpessB_LF 1", [](TOpzVis &o) { o.SpessB_LF = 1; }, true},
        {"SpessB_LF 0", [](TOpzVis &o) { o.SpessB_LF = 0; }, false},
        {"Spess_Stra 11", [](TOpzVis &o) { o.Spess_Stra = 11; }, false},
        {"Spess_Stra INT32_MIN", [](TOpzVis &o) { o.Spess_Stra = INT32_MIN; }, false},
        {"SizeCar_Reg 1", [](TOpzVis &o) { o.SizeCar_Reg = 1; }, true},
        {"SizeCar_Reg 0", [](TOpzVis &o) { o.SizeCar_Reg = 0; }, false},
        {"SizeCar_Prov 73", [](TOpzVis &o) { o.SizeCar_Prov = 73; }, false},
        {"SizeCar_Com 72", [](TOpzVis &o) { o.SizeCar_Com = 72; }, true},
        {"SizeCar -8", [](TOpzVis &o) { o.SizeCar = -8; }, false},
        {"StilePunti 6", [](TOpzVis &o) { o.StilePunti = 6; }, true},
        {"StilePunti 7", [](TOpzVis &o) { o.StilePunti = 7; }, false},
        {"StilePunti 0xFFFFFFFF", [](TOpzVis &o) { o.StilePunti = 0xFFFFFFFF; }, false},
        {"indImmPunti 6", [](TOpzVis &o) { o.indImmPunti = 6; }, true},
        {"indImmPunti 7", [](TOpzVis &o) { o.indImmPunti = 7; }, false},
        {"indImmPunti -1", [](TOpzVis &o) { o.indImmPunti = -1; }, false},
        {"indTempoR 0", [](TOpzVis &o) { o.indTempoR = 0; }, true},
        {"indTempoR 8", [](TOpzVis &o) { o.indTempoR = 8; }, true},
        {"indTempoR 9", [](TOpzVis &o) { o.indTempoR = 9; }, false},
        {"indTempoR 20", [](TOpzVis &o) { o.indTempoR = 20; }, false},
        {"indTempoR -1", [](TOpzVis &o) { o.indTempoR = -1; }, false},
        {"ColB_Reg beyond 24 bits", [](TOpzVis &o) { o.ColB_Reg = 0x01000000; }, false},
        {"Col_Stra negative", [](TOpzVis &o) { o.Col_Stra = 0xFFFFFFFF; }, false},
        {"ColR_Com white", [](TOpzVis &o) { o.ColR_Com = 0xFFFFFF; }, true},
        {"NameCar_Prov 50 characters", [](TOpzVis &o) { ImpostaStringaCorta(o.NameCar_Prov, std::string(50, 'A')); },
         true},
        {"NameCar_Prov length 200", [](TOpzVis &o) { o.NameCar_Prov.lunghezza = 200; }, false},
    };
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / kNomeFileOpzioni;
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    for (const auto &c : casi) {
        TOpzVis scritto = predefinite;
        c.scrive(scritto);
        std::vector<unsigned char> byte = Byte(scritto);
        // A file of 320 bytes still loads, so a longer file is not rejected.
        byte.resize(320, 0xEE);  // bytes beyond the 304th are ignored
        ScriveFile(percorso, byte.data(), byte.size());

        TOpzVis letto{};
        ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto)) << c.nome;
        // One bad field must give the defaults in every byte, so the valid fields written beside
        // it are discarded as well.
        EXPECT_EQ(Byte(letto), Byte(c.valido ? scritto : predefinite)) << c.nome;
    }
}

// Only fields wholly inside a short file are kept. The 215 bytes cover SpessB_Reg at 0 but only
// two of DimPunti's four bytes at 213, so DimPunti takes its default, like Col_Stra beyond the
// end.
TEST(FileOpzioni, FileCortoTieneICampiInteri) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / kNomeFileOpzioni;
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    TOpzVis scritto = predefinite;
    scritto.SpessB_Reg = 4;   // offset 0, whole
    scritto.DimPunti = 9;     // offset 213, cut by a 215-byte file
    scritto.Col_Stra = 255;   // offset 300, missing
    ScriveFile(percorso, &scritto, 215);

    TOpzVis letto{};
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(int32_t{letto.SpessB_Reg}, 4);
    EXPECT_EQ(int32_t{letto.DimPunti}, int32_t{predefinite.DimPunti});
    EXPECT_EQ(uint32_t{letto.Col_Stra}, uint32_t{predefinite.Col_Stra});

    // An empty file still loads successfully and yields the full default record.
    ScriveFile(percorso, "", 0);
    ASSERT_TRUE(LeggeFileOpzioni(percorso.string(), letto));
    EXPECT_EQ(Byte(letto), Byte(predefinite));
}

TEST(FileOpzioni, UnaScritturaFallitaLasciaIlFilePrecedente) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / kNomeFileOpzioni;
    TOpzVis precedente = OpzioniPredefiniteNuove();
    precedente.SpessB_Prov = 7;
    precedente.Col_Stra = 0x123456;
    std::string errore;
    ASSERT_TRUE(ScriveFileOpzioni(percorso.string(), precedente, errore)) << errore;
    const auto byteVecchi = LeggeFile(percorso);
    ASSERT_EQ(byteVecchi, Byte(precedente));

    // The new record breaks off after 100 of its 304 bytes.
    {
        // The limit is scoped to this block so the later writes in the test are not cut short.
        // Attivo is checked first so the failed save below is really caused by the limit.
        zentavo::prova::LimiteDimensioneFile limite(100);
        ASSERT_TRUE(limite.Attivo());
        EXPECT_FALSE(ScriveFileOpzioni(percorso.string(), OpzioniPredefiniteNuove(), errore));
    }
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(LeggeFile(percorso), byteVecchi);
    // Nothing of the attempt is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella.percorso()),
                            std::filesystem::directory_iterator()),
              1);

    errore.clear();
    // A save into a folder that does not exist returns false and fills errore.
    EXPECT_FALSE(ScriveFileOpzioni((cartella.percorso() / "manca" / kNomeFileOpzioni).string(), precedente, errore));
    EXPECT_FALSE(errore.empty());

    // A folder standing where the file should be cannot be replaced: the
    // save fails and leaves it alone.
    const auto bloccato = cartella.percorso() / "cartella.dat";
    std::filesystem::create_directory(bloccato);
    // A directory at the target path makes the save fail, and the directory must still be there
    // afterwards.
    EXPECT_FALSE(ScriveFileOpzioni(bloccato.string(), precedente, errore));
    EXPECT_TRUE(std::filesystem::is_directory(bloccato));

    TOpzVis letto{};
    // Loading a file that does not exist returns false but still fills the record with the
    // defaults, so the caller gets usable values either way.
    EXPECT_FALSE(LeggeFileOpzioni((cartella.percorso() / "nessuno.dat").string(), letto));
    EXPECT_EQ(Byte(letto), Byte(OpzioniPredefiniteNuove()));
}

// The refusal of the test below where permissions do not bind the superuser
// (CI runs as root): the folder cannot take a new file, here because the
// options file stands where the folder should be. The save says why and
// leaves that file as it was.
TEST(FileOpzioni, CartellaCheNonPuoRicevereIlFile) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / kNomeFileOpzioni;
    TOpzVis precedente = OpzioniPredefiniteNuove();
    precedente.SpessB_Com = 6;
    std::string errore;
    ASSERT_TRUE(ScriveFileOpzioni(percorso.string(), precedente, errore)) << errore;
    const auto byteVecchi = LeggeFile(percorso);

    // The path runs through the options file as if it were a folder, so creating the new file
    // fails for any user, superuser included.
    EXPECT_FALSE(ScriveFileOpzioni((percorso / "altro.dat").string(), OpzioniPredefiniteNuove(), errore));
    EXPECT_FALSE(errore.empty());
    EXPECT_EQ(LeggeFile(percorso), byteVecchi);
    // The options file is still the only entry, so the failed attempt left nothing behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cartella.percorso()),
                            std::filesystem::directory_iterator()),
              1);
}

// The folder is write-protected but the existing file is writable. Saving over that file must
// succeed without creating a new entry in the folder, while a brand-new file there is refused.
TEST(FileOpzioni, CartellaDiSolaLetturaConFileScrivibile) {
    // The superuser ignores the permission bits, so the refusal below could not happen.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    CartellaTemporanea cartella;
    const auto sola = cartella.percorso() / "installazione";
    std::filesystem::create_directory(sola);
    const auto percorso = sola / kNomeFileOpzioni;
    const TOpzVis predefinite = OpzioniPredefiniteNuove();
    std::string errore;
    ASSERT_TRUE(ScriveFileOpzioni(percorso.string(), predefinite, errore)) << errore;
    namespace fs = std::filesystem;
    fs::permissions(sola, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    TOpzVis nuovo = predefinite;
    nuovo.SpessB_Com = 6;
    const bool salvato = ScriveFileOpzioni(percorso.string(), nuovo, errore);
    // Without the file, the folder refuses a new one.
    const bool nuovoFile = ScriveFileOpzioni((sola / "altro.dat").string(), nuovo, errore);
    // Write permission is restored before the checks, so the temporary folder can still have its
    // entries removed when the test ends.
    fs::permissions(sola, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(salvato) << errore;
    EXPECT_EQ(LeggeFile(percorso), Byte(nuovo));
    EXPECT_FALSE(nuovoFile);
}

}  // namespace
}  // namespace zentavo::mappa::prova
