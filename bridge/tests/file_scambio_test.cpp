/*
 * Fixes the text exchanged with the other side. TestoRichiesta builds an eleven-line request from
 * a DatiRichiesta and a TGIS_DatiOut. RigheRisposta splits a reply into lines, and ApplicaRisposta
 * writes a reply back into the record. The request must match byte for byte, with CRLF endings and
 * a single-byte site name. The reply is read by position and applied one field at a time, so the
 * tests check both what gets written and what stays untouched when reading stops.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "file_scambio.hpp"
#include "supporto_prove.hpp"

using namespace zentavo::bridge;
using namespace zentavo::prova;

namespace {

// Dot as decimal separator. With this format the reply test still expects LON=9,19 to be read as
// 9.19.
constexpr FormatoNumerico kPunto{'.', ','};

// A known site: positive coordinates, 3.7 km from the coast, 21.5 m high, and a name set through
// ImpostaNomeLocNew.
TGIS_DatiOut SitoDiRoma()
{
    TGIS_DatiOut dati{};
    dati.LonSito = 12.4964f;
    dati.LatSito = 41.9028f;
    dati.distCosta = 3.7f;
    dati.alt = 21.5f;
    ImpostaNomeLocNew(dati, "Roma \xE8");  // "è" in Windows-1252
    return dati;
}

TEST(RichiestaDiScambio, UndiciRigheByteEsatteInWindows1252ConCrLf)
{
    // Fields map as follows: false to CALC_VAL_SERV=0, 2 to TIPO_COSTR, 3 to CLASSE_USO, 100 to
    // VN, and true to ESISTENTE=1.
    const DatiRichiesta richiesta{false, 2, 3, 100, true};
    // Floats are widened and printed to fifteen significant digits, so 12.4964f becomes
    // 12.4963998794556. Distance goes from kilometres to millimetres (3.7f × 1,000,000 =
    // 3700000.04768372) and height from metres to millimetres (21.5 × 1000 = 21500).
    EXPECT_EQ(TestoRichiesta(richiesta, SitoDiRoma(), kPunto),
              "ESITO=1\r\n"
              "LON=12.4963998794556\r\n"
              "LAT=41.9028015136719\r\n"
              "CLASSE_USO=3\r\n"
              "TIPO_COSTR=2\r\n"
              "VN=100\r\n"
              "DIST_COSTA=3700000.04768372\r\n"
              "HLIV=21500\r\n"
              "SITO=Roma \xE8\r\n"
              "ESISTENTE=1\r\n"
              "CALC_VAL_SERV=0\r\n");
}

TEST(RichiestaDiScambio, SenzaSitoNotoChiedeEsitoZero)
{
    // A zero coordinate, or a negative longitude, counts as no known site.
    const struct {
        float lon, lat;
    } casi[] = {{0, 0}, {12.5f, 0}, {0, 41.9f}, {-12.5f, 41.9f}};
    for (const auto &c : casi) {
        TGIS_DatiOut dati{};
        dati.LonSito = c.lon;
        dati.LatSito = c.lat;
        const std::string testo = TestoRichiesta({}, dati, kPunto);
        EXPECT_EQ(testo.substr(0, 9), "ESITO=0\r\n") << c.lon << " " << c.lat;
    }
    // With ',' as separator, all-zero inputs still print plain 0s and an empty SITO, and the first
    // field true gives CALC_VAL_SERV=1.
    const std::string vuoto = TestoRichiesta({true, 0, 0, 0, false}, TGIS_DatiOut{}, {',', '.'});
    EXPECT_EQ(vuoto, "ESITO=0\r\nLON=0\r\nLAT=0\r\nCLASSE_USO=0\r\nTIPO_COSTR=0\r\nVN=0\r\nDIST_COSTA=0\r\nHLIV=0\r\n"
                     "SITO=\r\nESISTENTE=0\r\nCALC_VAL_SERV=1\r\n");
}

TEST(RichiestaDiScambio, IlNomeNonVaMaiOltreIlCampoDelRecord)
{
    TGIS_DatiOut dati{};
    // The name fills all 100 characters of its field. persi is marked with X so that any X in the
    // text would mean the copy ran past the name.
    std::memset(dati.nomeLoc_new + 1, 'a', 100);
    std::memset(dati.persi, 'X', sizeof dati.persi);
    // 100 is the full field. 255 asks for more than the field holds, yet only the 100 characters
    // may appear.
    for (const uint8_t lunghezza : {uint8_t{100}, uint8_t{255}}) {
        dati.nomeLoc_new[0] = lunghezza;  // 255: a damaged length byte
        const std::string testo = TestoRichiesta({}, dati, kPunto);
        EXPECT_NE(testo.find("\r\nSITO=" + std::string(100, 'a') + "\r\n"), std::string::npos) << int(lunghezza);
        EXPECT_EQ(testo.find('X'), std::string::npos);
    }
}

TEST(RichiestaDiScambio, UnNomeSuPiuRigheNonSpostaLeRigheSeguenti)
{
    TGIS_DatiOut dati{};
    ImpostaNomeLocNew(dati, "Via Roma\r\n12\rA\nB");
    const std::string testo = TestoRichiesta({true, 0, 0, 0, true}, dati, kPunto);
    // Each CR and each LF becomes one space, so CRLF gives two spaces and the request keeps
    // exactly eleven lines.
    EXPECT_NE(testo.find("\r\nSITO=Via Roma  12 A B\r\nESISTENTE=1\r\nCALC_VAL_SERV=1\r\n"), std::string::npos)
        << testo;
    EXPECT_EQ(RigheRisposta(testo).size(), 11u);
}

std::vector<std::string> Risposta(std::initializer_list<const char *> righe)
{
    return std::vector<std::string>(righe.begin(), righe.end());
}

TEST(RispostaDiScambio, EsitoUnoScriveSitoDistanzaAltitudineENome)
{
    TGIS_DatiOut dati = SitoDiRoma();
    // Lines count by position: 0 is ESITO, 1 and 2 the coordinates, 6 the distance, 7 the height,
    // 8 the name. Positions 3 to 5 and 9 are not checked against the record.
    const auto righe = Risposta({"ESITO=1", "LON=9,19", "LAT=45.4642", "CLASSE_USO=9", "TIPO_COSTR=9", "VN=9",
                                 "DIST_COSTA=120500", "HLIV=122000", "SITO=Milano", "ESISTENTE=0",
                                 "CALC_VAL_SERV=0"});
    ASSERT_EQ(ApplicaRisposta(righe, dati, kPunto), EsitoRisposta::Applicata);
    EXPECT_EQ(float{dati.LonSito}, 9.19f);
    EXPECT_EQ(float{dati.LatSito}, 45.4642f);
    EXPECT_EQ(float{dati.distCosta}, 0.1205f);  // millimetres to kilometres
    EXPECT_EQ(float{dati.alt}, 122.0f);          // millimetres to metres
    EXPECT_EQ(NomeLocNew(dati), "Milano");
}

TEST(RispostaDiScambio, EsitoDiversoDaUnoLasciaIlRecordIntatto)
{
    const TGIS_DatiOut originale = SitoDiRoma();
    // Any outcome other than 1, negatives included, must leave every byte of the record as it was.
    for (const char *esito : {"ESITO=0", "ESITO=2", "ESITO=-1"}) {
        TGIS_DatiOut dati = originale;
        const auto righe = Risposta({esito, "LON=9", "LAT=45", "", "", "", "0", "0", "SITO=Milano"});
        EXPECT_EQ(ApplicaRisposta(righe, dati, kPunto), EsitoRisposta::NonConfermata) << esito;
        EXPECT_EQ(std::memcmp(&dati, &originale, sizeof dati), 0) << esito;
    }
}

TEST(RispostaDiScambio, SiFermaAllaPrimaRigaMancanteOIlleggibile)
{
    const TGIS_DatiOut originale = SitoDiRoma();
    const struct {
        const char *nome;
        std::vector<std::string> righe;
        // 1E45 mm would be 1E39 km, beyond the float maximum of about 3.4E38, so it is refused
        // even though a double holds it.
        float lon, lat, dist;
    } casi[] = {
        {"file_vuoto", {}, originale.LonSito, originale.LatSito, originale.distCosta},
        {"esito_illeggibile", Risposta({"ESITO=si", "LON=9"}), originale.LonSito, originale.LatSito,
         originale.distCosta},
        {"solo_tre_righe", Risposta({"ESITO=1", "LON=9", "LAT=45"}), 9.0f, 45.0f, originale.distCosta},
        {"latitudine_illeggibile", Risposta({"ESITO=1", "LON=9", "LAT=N45", "", "", "", "1000000", "0", "SITO=x"}),
         9.0f, originale.LatSito, originale.distCosta},
        {"manca_il_nome", Risposta({"ESITO=1", "LON=9", "LAT=45", "", "", "", "2000000", "0"}), 9.0f, 45.0f, 2.0f},
        // Numbers no float can hold are as unreadable as misspelt ones.
        {"longitudine_oltre_i_float", Risposta({"ESITO=1", "LON=1e39", "LAT=45", "", "", "", "0", "0", "SITO=x"}),
         originale.LonSito, originale.LatSito, originale.distCosta},
        {"latitudine_negativa_oltre_i_float",
         Risposta({"ESITO=1", "LON=9", "LAT=-3.5E38", "", "", "", "0", "0", "SITO=x"}), 9.0f, originale.LatSito,
         originale.distCosta},
        {"distanza_oltre_ogni_reale",
         Risposta({"ESITO=1", "LON=9", "LAT=45", "", "", "", "DIST_COSTA=1E400", "0", "SITO=x"}), 9.0f, 45.0f,
         originale.distCosta},
        {"distanza_oltre_i_float_anche_in_chilometri",
         Risposta({"ESITO=1", "LON=9", "LAT=45", "", "", "", "DIST_COSTA=1E45", "0", "SITO=x"}), 9.0f, 45.0f,
         originale.distCosta},
    };
    for (const auto &caso : casi) {
        TGIS_DatiOut dati = originale;
        EXPECT_EQ(ApplicaRisposta(caso.righe, dati, kPunto), EsitoRisposta::Interrotta) << caso.nome;
        EXPECT_EQ(float{dati.LonSito}, caso.lon) << caso.nome;
        EXPECT_EQ(float{dati.LatSito}, caso.lat) << caso.nome;
        EXPECT_EQ(float{dati.distCosta}, caso.dist) << caso.nome;
        // In every case here the name is left as it was.
        EXPECT_EQ(NomeLocNew(dati), NomeLocNew(originale)) << caso.nome;
    }
}

TEST(RispostaDiScambio, NomeLungoTagliatoACentoCaratteri)
{
    TGIS_DatiOut dati{};
    // persi checks that the 150 characters are cut to the field's 100 without writing past it.
    std::memset(dati.persi, 'X', sizeof dati.persi);
    const std::string sito = "SITO=" + std::string(150, 'b');
    const auto righe = Risposta({"ESITO=1", "LON=9", "LAT=45", "", "", "", "0", "0", sito.c_str()});
    ASSERT_EQ(ApplicaRisposta(righe, dati, kPunto), EsitoRisposta::Applicata);
    EXPECT_EQ(NomeLocNew(dati), std::string(100, 'b'));
    EXPECT_EQ(dati.persi[0], 'X');
}

TEST(RispostaDiScambio, RigheSeparateDaCrLfCrOLf)
{
    EXPECT_EQ(RigheRisposta("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A final terminator adds no empty line, but an empty line between two terminators is kept.
    EXPECT_EQ(RigheRisposta("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(RigheRisposta("").empty());
}

}  // namespace
