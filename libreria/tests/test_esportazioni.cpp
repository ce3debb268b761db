// The calculation exports, called through a loaded copy of the library: the
// record they fill, the bytes they leave alone, and their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "zentavo/prova/entro_tempo.hpp"
#include "libreria_prova.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/parola_controllo_fpu.hpp"

namespace zentavo::libreria {
namespace {

using prova::LibreriaProva;

// 10 x 10 lattice from (12.0, 41.5), 0.05° apart, values varying by point.
std::vector<engine::PuntoRiferimento> Reticolo(float scala = 1.0f)
{
    return prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100, [scala](int c, int r) {
        return prova::ValoriCrescenti(scala * (1.0f + 0.01f * static_cast<float>(7 * r + 3 * c)));
    });
}

void ScriveFile(const std::filesystem::path &percorso, const engine::TGrigliaGeoDati &griglia, long differenza)
{
    std::ofstream file(percorso, std::ios::binary | std::ios::trunc);
    const auto n = static_cast<std::streamsize>(engine::kDimensioneGeoDati) + std::min(differenza, 0L);
    file.write(reinterpret_cast<const char *>(&griglia), n);
    for (long i = 0; i < differenza; ++i) file.put('\x7f');
}

// A record whose every byte holds a pattern, with full-length names.
TGIS_DatiOut RecordDelChiamante()
{
    TGIS_DatiOut rec;
    std::memset(&rec, 0xA5, sizeof rec);
    rec.NomeLoc[0] = 25;
    std::memset(rec.NomeLoc + 1, 'N', 25);
    rec.nomeLoc_new[0] = 100;
    std::memset(rec.nomeLoc_new + 1, 'L', 100);
    rec.TipoRic = GIS_TIPORIC_LOCALITA;
    rec.LonSito = 12.2f;
    rec.LatSito = 41.7f;
    return rec;
}

class Esportazioni : public testing::Test {
protected:
    void SetUp() override { ScriveFile(lib_.FileGriglia(), *GrigliaCompleta(Reticolo()), 0); }

    static std::unique_ptr<engine::TGrigliaGeoDati> GrigliaCompleta(std::vector<engine::PuntoRiferimento> p)
    {
        return prova::GrigliaCompleta(std::move(p));
    }

    int32_t UltimoErrore(std::string *messaggio = nullptr) const
    {
        const char *testo = nullptr;
        const int32_t codice = ultimoErrore(&testo);
        if (messaggio) *messaggio = testo;
        return codice;
    }

    LibreriaProva lib_;
    decltype(&CalcolaParametriSismici) parametri = lib_.Esportazione<void ZENTAVO_CALL(float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *)>("CalcolaParametriSismici");
    decltype(&CalcolaParametriSismici2) parametri2 = lib_.Esportazione<void ZENTAVO_CALL(int32_t, float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *)>("CalcolaParametriSismici2");
    decltype(&CalcolaTempiRitorno) tempi = lib_.Esportazione<void ZENTAVO_CALL(int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *)>("CalcolaTempiRitorno");
    decltype(&CalcolaTempiRitorno2) tempi2 = lib_.Esportazione<void ZENTAVO_CALL(int32_t, int32_t, int32_t, int32_t *, int32_t *, int32_t *, int32_t *)>("CalcolaTempiRitorno2");
    decltype(&CalcolaTempoRitornoDaPGA) daPGA = lib_.Esportazione<int32_t ZENTAVO_CALL(float, float, float)>("CalcolaTempoRitornoDaPGA");
    decltype(&ConvCoord_WGS84toED50) conv = lib_.Esportazione<void ZENTAVO_CALL(float, float, float *, float *)>("ConvCoord_WGS84toED50");
    decltype(&ZentavoVersione) versione = lib_.Esportazione<void ZENTAVO_CALL_REGISTRO(ZentavoStringa *)>("ZentavoVersione");
    decltype(&ZentavoUltimoErrore) ultimoErrore = lib_.Esportazione<int32_t ZENTAVO_CALL(const char **)>("ZentavoUltimoErrore");
};

TEST_F(Esportazioni, RiempieIlRecordELasciaIntattiICampiDelChiamante)
{
    TGIS_DatiOut rec = RecordDelChiamante();
    const TGIS_DatiOut prima = rec;
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    ASSERT_EQ(UltimoErrore(), ZENTAVO_OK);

    EXPECT_EQ(int32_t{rec.NumVert}, 4);
    const int32_t id[4] = {144, 145, 154, 155};  // ascending
    for (int v = 0; v < 4; ++v) EXPECT_EQ(int32_t{rec.NumPunti[v]}, id[v]);
    EXPECT_FLOAT_EQ(rec.LonPunti[1], 12.25f);
    EXPECT_FLOAT_EQ(rec.LatPunti[2], 41.75f);
    EXPECT_EQ(float{rec.SLV.Tr}, 475.0f);
    EXPECT_EQ(float{rec.SLC.Tr}, 975.0f);
    EXPECT_EQ(float{rec.SLD.Tr}, 50.0f);
    EXPECT_EQ(float{rec.SLO.Tr}, 30.0f);
    EXPECT_EQ(float{rec.LonSitoED50}, 12.21f);
    EXPECT_EQ(float{rec.LatSitoED50}, 41.71f);

    // ag of vertex 0 at SLO sits at byte 571, divided by 9.806; the site's by 10.
    float ag571;
    std::memcpy(&ag571, reinterpret_cast<const uint8_t *>(&rec) + 571, 4);
    const engine::PuntoRiferimento p144 = Reticolo()[44];
    EXPECT_FLOAT_EQ(ag571, p144.ag[0] / 9.806f);
    EXPECT_GT(float{rec.SLO.ag}, 0.0f);
    EXPECT_LT(float{rec.SLO.ag}, float{rec.SLV.ag});

    // Fo at SLV: the inverse-distance mean of the vertices' 475-year values.
    const std::vector<engine::PuntoRiferimento> punti = Reticolo();
    float lons[4], lats[4], fo[4];
    for (int v = 0; v < 4; ++v) {
        const engine::PuntoRiferimento &p = punti[static_cast<std::size_t>(id[v] - 100)];
        lons[v] = p.lon;
        lats[v] = p.lat;
        fo[v] = p.Fo[6];
    }
    EXPECT_FLOAT_EQ(rec.SLV.Fo, engine::MediaPesataDistanze(4, lons, lats, fo, 12.21f, 41.71f));

    // Untouched: site, names, kind of search, altitude, coast, ED50 flag, reserve.
    const auto intatto = [&](std::size_t da, std::size_t a) {
        return std::memcmp(reinterpret_cast<const uint8_t *>(&rec) + da,
                           reinterpret_cast<const uint8_t *>(&prima) + da, a - da) == 0;
    };
    EXPECT_TRUE(intatto(offsetof(TGIS_DatiOut, LonSito), offsetof(TGIS_DatiOut, NumPunti)));
    EXPECT_TRUE(intatto(offsetof(TGIS_DatiOut, alt), sizeof(TGIS_DatiOut)));
}

TEST_F(Esportazioni, LeDueFormeDannoLoStessoRecordEUsanoIlByteBasso)
{
    TGIS_DatiOut a = RecordDelChiamante(), b = RecordDelChiamante(), c = RecordDelChiamante();
    parametri(12.33f, 41.62f, 75, 3, 0x1234, &a);
    parametri2(Norm_DM2008, 12.33f, 41.62f, 75, 3, 0, &b);
    parametri2(0x7705, 12.33f, 41.62f, 75, 3, 0, &c);  // low byte 5
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&a, &c, sizeof a), 0);

    TGIS_DatiOut d = RecordDelChiamante();
    parametri2(Norm_DM2018, 12.33f, 41.62f, 10, 1, 0, &d);
    EXPECT_EQ(float{d.SLV.Tr}, 66.0f);
}

TEST_F(Esportazioni, FileDellaGrigliaDiUnByteInPiuOInMeno)
{
    TGIS_DatiOut atteso = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &atteso);

    ScriveFile(lib_.FileGriglia(), *GrigliaCompleta(Reticolo()), +1);
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_EQ(std::memcmp(&rec, &atteso, sizeof rec), 0);

    ScriveFile(lib_.FileGriglia(), *GrigliaCompleta(Reticolo()), -1);
    rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    std::string messaggio;
    EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_GRIGLIA_CORTA);
    EXPECT_NE(messaggio.find("GeoDati.dat"), std::string::npos) << messaggio;
    const TGIS_DatiOut intatto = RecordDelChiamante();
    EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);
    EXPECT_EQ(daPGA(12.21f, 41.71f, 0.1f), 0);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_GRIGLIA_CORTA);

    std::filesystem::remove(lib_.FileGriglia());
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_GRIGLIA_MANCANTE);
    EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);

    // The next successful call clears the error.
    int32_t tr[4];
    tempi(50, 2, &tr[0], &tr[1], &tr[2], &tr[3]);
    EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_OK);
    EXPECT_EQ(messaggio, "");
}

// A pipe in the grid's place used to block the call for ever (the open
// waits for a writer), a folder read as an "incomplete" grid.
TEST_F(Esportazioni, UnaFifoOUnaCartellaAlPostoDellaGrigliaSonoUnaGrigliaMancante)
{
    struct Caso {
        const char *nome;
        std::function<void(const std::filesystem::path &)> prepara;
        const char *descrizione;
    };
    const Caso casi[] = {
#ifndef _WIN32  // Windows has no named pipes among files
        {"FIFO", [](const std::filesystem::path &p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "è una FIFO"},
#endif
        {"cartella", [](const std::filesystem::path &p) { std::filesystem::create_directory(p); }, "è una cartella"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        std::filesystem::remove_all(lib_.FileGriglia());
        c.prepara(lib_.FileGriglia());
        TGIS_DatiOut rec = RecordDelChiamante();
        int32_t codice = 0;
        std::string messaggio;
        // The last error belongs to the calling thread: read in the same one.
        prova::EntroTempo("parametri con la griglia non regolare", [&] {
            parametri(12.21f, 41.71f, 50, 2, 0, &rec);
            codice = UltimoErrore(&messaggio);
        });
        EXPECT_EQ(codice, ZENTAVO_ERR_GRIGLIA_MANCANTE);
        EXPECT_NE(messaggio.find("GeoDati.dat\": non è un file regolare"), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find(c.descrizione), std::string::npos) << messaggio;
        const TGIS_DatiOut intatto = RecordDelChiamante();
        EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);
    }
    std::filesystem::remove_all(lib_.FileGriglia());
}

TEST_F(Esportazioni, UnFileSostituitoVieneLettoDallaChiamataSuccessiva)
{
    TGIS_DatiOut prima = RecordDelChiamante(), dopo = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &prima);
    ScriveFile(lib_.FileGriglia(), *GrigliaCompleta(Reticolo(2.0f)), 0);
    parametri(12.21f, 41.71f, 50, 2, 0, &dopo);
    EXPECT_NEAR(dopo.SLV.ag, 2 * prima.SLV.ag, 1e-6);
}

// The library keeps its search index between calls while the file's
// coordinates stay the same: a file whose points moved must give what a
// library that never saw the old file gives.
TEST_F(Esportazioni, UnaGrigliaConPuntiSpostatiDaLoStessoRecordDiUnaLibreriaNuova)
{
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    const auto spostata = GrigliaCompleta(prova::Reticolo(12.03f, 41.52f, 0.05f, 10, 10, 300, [](int c, int r) {
        return prova::ValoriCrescenti(1.0f + 0.02f * static_cast<float>(r + c));
    }));
    ScriveFile(lib_.FileGriglia(), *spostata, 0);
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);

    LibreriaProva nuova;
    ScriveFile(nuova.FileGriglia(), *spostata, 0);
    TGIS_DatiOut atteso = RecordDelChiamante();
    nuova.Esportazione<decltype(CalcolaParametriSismici)>("CalcolaParametriSismici")(12.21f, 41.71f, 50, 2, 0,
                                                                                      &atteso);
    EXPECT_GE(int32_t{rec.NumPunti[0]}, 300);
    EXPECT_EQ(std::memcmp(&rec, &atteso, sizeof rec), 0);
}

// Impossible sites and works used to be answered with code 0: latitude 95,
// longitude 1e30, a VN of 0 or INT_MIN (computed as VR = 35), a CU of 0 or
// 200 (computed as class IV). The same ranges as the command's.
TEST_F(Esportazioni, ArgomentiNonUtilizzabili)
{
    const TGIS_DatiOut intatto = RecordDelChiamante();
    struct Caso {
        const char *nome;
        float lon, lat;
        int32_t VN, CU;
        int32_t errore;
    };
    const Caso casi[] = {
        {"CU 256", 12.2f, 41.7f, 50, 256, ZENTAVO_ERR_CLASSE_USO},
        {"CU -1", 12.2f, 41.7f, 50, -1, ZENTAVO_ERR_CLASSE_USO},
        {"CU 0", 12.2f, 41.7f, 50, 0, ZENTAVO_ERR_CLASSE_USO},
        {"CU 5", 12.2f, 41.7f, 50, 5, ZENTAVO_ERR_CLASSE_USO},
        {"VN 0", 12.2f, 41.7f, 0, 2, ZENTAVO_ERR_VITA_NOMINALE},
        {"VN -50", 12.2f, 41.7f, -50, 2, ZENTAVO_ERR_VITA_NOMINALE},
        {"VN INT_MIN", 12.2f, 41.7f, INT32_MIN, 2, ZENTAVO_ERR_VITA_NOMINALE},
        {"VN 100001", 12.2f, 41.7f, 100001, 2, ZENTAVO_ERR_VITA_NOMINALE},
        {"VN 150000000", 12.2f, 41.7f, 150000000, 2, ZENTAVO_ERR_VITA_NOMINALE},
        {"lon NaN", NAN, 41.7f, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lat -inf", 12.2f, -INFINITY, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lat 95", 12.2f, 95.0f, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lat -90.5", 12.2f, -90.5f, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lon 1e30", 1e30f, 41.7f, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lon FLT_MAX", FLT_MAX, FLT_MAX, 50, 2, ZENTAVO_ERR_COORDINATE},
        {"lon -180.01", -180.01f, 41.7f, 50, 2, ZENTAVO_ERR_COORDINATE},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TGIS_DatiOut rec = RecordDelChiamante();
        parametri(c.lon, c.lat, c.VN, c.CU, 0, &rec);
        std::string messaggio;
        EXPECT_EQ(UltimoErrore(&messaggio), c.errore);
        EXPECT_FALSE(messaggio.empty());
        EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);
        if (c.errore == ZENTAVO_ERR_COORDINATE) {
            EXPECT_EQ(daPGA(c.lon, c.lat, 0.1f), 0);
            EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_COORDINATE);
        }
    }

    // The edges of the ranges, and a finite site at sea far from the grid:
    // computed, and the record says how many vertices were found.
    for (const Caso &c : {Caso{"VN 1, CU 1", 12.2f, 41.7f, 1, 1, ZENTAVO_OK},
                          Caso{"VN 100000, CU 4", 12.2f, 41.7f, 100000, 4, ZENTAVO_OK},
                          Caso{"(0, 0) in mare", 0.0f, 0.0f, 50, 2, ZENTAVO_OK},
                          Caso{"(180, -90)", 180.0f, -90.0f, 50, 2, ZENTAVO_OK}}) {
        SCOPED_TRACE(c.nome);
        TGIS_DatiOut rec = RecordDelChiamante();
        parametri(c.lon, c.lat, c.VN, c.CU, 0, &rec);
        EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
        EXPECT_GE(int32_t{rec.NumVert}, 1);
        EXPECT_LE(int32_t{rec.NumVert}, 4);
    }
    parametri(12.2f, 41.7f, 50, 2, 0, nullptr);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_PUNTATORE_NULLO);
    conv(12.5f, 42.0f, nullptr, nullptr);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_PUNTATORE_NULLO);
    EXPECT_EQ(daPGA(12.2f, 41.7f, NAN), 0);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_ACCELERAZIONE);

    // The datum shift divides by the latitude's cosine: at 90° it gave a
    // longitude of -2.7e16 with code 0.
    for (const float latConv : {90.0f, -90.0f, 89.5f, 95.0f, INFINITY}) {
        float lon = -1.0f, lat = -1.0f;
        conv(12.5f, latConv, &lon, &lat);
        EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_COORDINATE) << latConv;
        EXPECT_EQ(lon, -1.0f);
        EXPECT_EQ(lat, -1.0f);
    }
    float lon = -1.0f, lat = -1.0f;
    conv(181.0f, 42.0f, &lon, &lat);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_COORDINATE);
    conv(12.5f, 89.0f, &lon, &lat);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_LT(std::fabs(lon - 12.5f), 0.1f);
    EXPECT_LT(std::fabs(lat - 89.0f), 0.1f);
}

TEST_F(Esportazioni, TempiDiRitornoUsanoIlByteBassoENonScrivonoNullaFuoriIntervallo)
{
    int32_t tr[4] = {-1, -1, -1, -1};
    tempi(10, 0x101, &tr[0], &tr[1], &tr[2], &tr[3]);  // CU low byte 1
    EXPECT_EQ(tr[0], 332);
    EXPECT_EQ(tr[3], 30);
    tempi2(0x306, 10, 1, &tr[0], &tr[1], &tr[2], &tr[3]);  // code 6
    EXPECT_EQ(tr[0], 66);
    EXPECT_EQ(tr[1], 136);

    // Outside the ranges nothing is written: a VN too large used to
    // overflow after SLV was written, a VN of 0 or a CU of 5 passed.
    struct Caso {
        int32_t VN, CU, errore;
    };
    for (const Caso c : {Caso{150000000, 2, ZENTAVO_ERR_VITA_NOMINALE}, Caso{0, 2, ZENTAVO_ERR_VITA_NOMINALE},
                         Caso{INT32_MIN, 2, ZENTAVO_ERR_VITA_NOMINALE}, Caso{50, 5, ZENTAVO_ERR_CLASSE_USO},
                         Caso{50, 0x100, ZENTAVO_ERR_CLASSE_USO}}) {
        int32_t slv = -1, slc = -1, sld = -1, slo = -1;
        tempi(c.VN, c.CU, &slv, &slc, &sld, &slo);
        EXPECT_EQ(UltimoErrore(), c.errore) << c.VN << " " << c.CU;
        EXPECT_EQ(slv, -1);
        EXPECT_EQ(slc, -1);
        EXPECT_EQ(sld, -1);
        EXPECT_EQ(slo, -1);
    }
}

TEST_F(Esportazioni, IsolaFuoriDallaGriglia)
{
    // One grid point near Rome: a site on Ustica finds it alone (NumVert 1)
    // and lies in island zone 3.
    ScriveFile(lib_.FileGriglia(),
               *GrigliaCompleta({prova::Punto(42, 12.5f, 42.0f, prova::ValoriCrescenti())}), 0);
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(13.17f, 38.70f, 50, 2, 0, &rec);
    ASSERT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_EQ(int32_t{rec.NumVert}, 1);
    for (int v = 0; v < 4; ++v) EXPECT_EQ(int32_t{rec.NumPunti[v]}, v + 1);
    EXPECT_EQ(float{rec.LonPunti[0]}, 13.1269f);
    EXPECT_EQ(float{rec.LatPunti[2]}, 38.6772f);
    EXPECT_FLOAT_EQ(rec.SLV.ag, 0.15f);
    EXPECT_FLOAT_EQ(rec.SLV.Fo, 2.5f);
    EXPECT_FLOAT_EQ(rec.SLC.Tc_s, 0.4f);
    EXPECT_FLOAT_EQ(rec.SLO.ag, 0.0429f);

    // The acceleration path ignores the island and uses the grid point.
    EXPECT_EQ(daPGA(13.17f, 38.70f, 0.05f), 30);

    // Inside an island zone but with a full mesh around: grid values stay.
    ScriveFile(lib_.FileGriglia(),
               *GrigliaCompleta(prova::Reticolo(13.0f, 38.6f, 0.05f, 6, 6, 1000,
                                                [](int, int) { return prova::ValoriCrescenti(); })),
               0);
    parametri(13.17f, 38.70f, 50, 2, 0, &rec);
    EXPECT_EQ(int32_t{rec.NumVert}, 4);
    EXPECT_GT(int32_t{rec.NumPunti[0]}, 1000);
    EXPECT_FLOAT_EQ(rec.SLV.ag, prova::ValoriCrescenti().ag[6] / 10);
}

// A damaged grid file used to give NaN or infinite parameters with code 0,
// and an acceleration path that answered 2475 years. Each case damages one
// value of a vertex around the site (12.21, 41.71), point 145 of the file.
TEST_F(Esportazioni, GrigliaConValoriNonValidiRifiutataSenzaToccareIlRecord)
{
    enum Campo { Ag, Fo, Tc, Id, Lon, X };
    struct Caso {
        const char *nome;
        int blocco;  // 0..8
        Campo campo;
        float valore;
        const char *atteso;  // in the message
    };
    const Caso casi[] = {
        {"ag NaN", 6, Ag, NAN, "blocco 7 (TR 475 anni): ag = NaN"},
        {"ag +inf", 7, Ag, INFINITY, "blocco 8 (TR 975 anni): ag = +inf"},
        {"ag zero", 0, Ag, 0.0f, "blocco 1 (TR 30 anni): ag = 0"},
        {"ag negative", 8, Ag, -1.5f, "blocco 9 (TR 2475 anni): ag = -1.5"},
        {"ag -0", 3, Ag, -0.0f, "ag = -0"},
        {"Fo NaN", 3, Fo, NAN, "Fo = NaN"},
        {"Fo zero", 6, Fo, 0.0f, "Fo = 0"},
        {"Tc negative", 2, Tc, -0.3f, "Tc* = -0.3"},
        {"Tc -inf", 5, Tc, -INFINITY, "Tc* = -inf"},
        {"id zero", 0, Id, 0, "identificatore 0 non positivo"},
        {"id negative", 4, Id, -145, "identificatore -145 non positivo"},
        {"ED50 longitude NaN", 1, Lon, NAN, "coordinate ED50 non finite"},
        {"plane coordinate +inf", 8, X, INFINITY, "coordinate piane non finite"},
    };
    const TGIS_DatiOut intatto = RecordDelChiamante();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        auto griglia = GrigliaCompleta(Reticolo());
        engine::BloccoGeoDati &b = (*griglia)[c.blocco];
        const int i = 45;  // identifier 145
        switch (c.campo) {
        case Ag: b.ag[i] = c.valore; break;
        case Fo: b.Fo[i] = c.valore; break;
        case Tc: b.Tc[i] = c.valore; break;
        case Id: b.Id[i] = static_cast<int32_t>(c.valore); break;
        case Lon: b.Lon[i] = c.valore; break;
        case X: b.XY[i][0] = c.valore; break;
        }
        ScriveFile(lib_.FileGriglia(), *griglia, 0);

        TGIS_DatiOut rec = RecordDelChiamante();
        parametri(12.21f, 41.71f, 50, 2, 0, &rec);
        std::string messaggio;
        EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_GRIGLIA_CORROTTA);
        EXPECT_NE(messaggio.find("GeoDati.dat"), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find("punto 46 ("), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find(c.atteso), std::string::npos) << messaggio;
        EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);

        EXPECT_EQ(daPGA(12.21f, 41.71f, 0.1f), 0);
        EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_GRIGLIA_CORROTTA);
    }

    // A file of the right size holding only zeros: identifier 0 at point 1.
    ScriveFile(lib_.FileGriglia(), *std::make_unique<engine::TGrigliaGeoDati>(), 0);  // 3 MB: not on the stack
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    std::string messaggio;
    EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_GRIGLIA_CORROTTA);
    EXPECT_NE(messaggio.find("punto 1 (ID 0), blocco 1"), std::string::npos) << messaggio;
    EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);
    EXPECT_EQ(daPGA(12.21f, 41.71f, 0.1f), 0);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_GRIGLIA_CORROTTA);

    // The repaired file is read by the next call.
    ScriveFile(lib_.FileGriglia(), *GrigliaCompleta(Reticolo()), 0);
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_EQ(rec.NumVert, 4);
}

// A grid file shifted by a few bytes, or mixing two grids, holds finite
// positive values everywhere: it used to pass, and Rome's SLV ag came out
// 0.163 instead of 0.121 with code 0. Each case is refused with the point
// and the block named, the record untouched, and the next valid file is read
// as before.
TEST_F(Esportazioni, GrigliaSpostataOMescolataRifiutataSenzaToccareIlRecord)
{
    const auto valida = GrigliaCompleta(Reticolo());
    const auto *byte = reinterpret_cast<const char *>(valida.get());
    const std::string immagine(byte, engine::kDimensioneGeoDati);
    // Another lattice, its points elsewhere and numbered otherwise.
    const auto altra = GrigliaCompleta(prova::Reticolo(12.02f, 41.53f, 0.05f, 10, 10, 500, [](int c, int r) {
        return prova::ValoriCrescenti(1.0f + 0.01f * static_cast<float>(7 * r + 3 * c));
    }));
    const std::string immagineAltra(reinterpret_cast<const char *>(altra.get()), engine::kDimensioneGeoDati);
    const auto conPunto = [&](auto modifica) {
        auto g = GrigliaCompleta(Reticolo());
        modifica(*g);
        return std::string(reinterpret_cast<const char *>(g.get()), engine::kDimensioneGeoDati);
    };
    struct Caso {
        const char *nome;
        std::string contenuto;
        const char *atteso;  // in the message
    };
    const std::size_t n = engine::kDimensioneGeoDati;
    const Caso casi[] = {
        {"4 byte in testa", "AAAA" + immagine.substr(0, n - 4), "blocco"},
        {"8 byte in testa", "AAAAAAAA" + immagine.substr(0, n - 8), "blocco"},
        {"12 byte in testa", std::string(12, '\x01') + immagine.substr(0, n - 12), "blocco"},
        {"8 byte in meno in testa", immagine.substr(8) + std::string(8, '\x3f'), "punto"},
        {"due griglie a metà", immagine.substr(0, n / 2) + immagineAltra.substr(n / 2), "diversi da quelli del blocco 1"},
        {"due griglie a un blocco", immagineAltra.substr(0, sizeof(engine::BloccoGeoDati)) + immagine.substr(sizeof(engine::BloccoGeoDati)),
         "blocco 2 (TR 50 anni): identificatore o coordinate diversi"},
        {"identificatore oltre 999999", conPunto([](engine::TGrigliaGeoDati &g) { for (auto &b : g) b.Id[45] = 1094795585; }),
         "punto 46 (ID 1094795585): identificatore 1094795585 fuori intervallo"},
        {"latitudine 95", conPunto([](engine::TGrigliaGeoDati &g) { for (auto &b : g) b.Lat[45] = 95.0f; }),
         "punto 46 (ID 145): coordinate ED50"},
        {"coordinate piane spostate di 1 km", conPunto([](engine::TGrigliaGeoDati &g) {
             for (auto &b : g)
                 for (auto &xy : b.XY) xy[1] += 1.0f;
         }),
         "punto 1 (ID 100): coordinate piane"},
        {"una latitudine diversa nel blocco 7", conPunto([](engine::TGrigliaGeoDati &g) { g[6].Lat[45] += 0.01f; }),
         "punto 46 (ID 145), blocco 7 (TR 475 anni)"},
    };
    const TGIS_DatiOut intatto = RecordDelChiamante();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(c.contenuto.size(), n);
        std::ofstream(lib_.FileGriglia(), std::ios::binary | std::ios::trunc).write(c.contenuto.data(), static_cast<std::streamsize>(n));
        TGIS_DatiOut rec = RecordDelChiamante();
        parametri(12.21f, 41.71f, 50, 2, 0, &rec);
        std::string messaggio;
        EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_GRIGLIA_CORROTTA);
        EXPECT_NE(messaggio.find("GeoDati.dat"), std::string::npos) << messaggio;
        EXPECT_NE(messaggio.find(c.atteso), std::string::npos) << messaggio;
        EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);
        EXPECT_EQ(daPGA(12.21f, 41.71f, 0.1f), 0);
        EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_GRIGLIA_CORROTTA);
    }

    ScriveFile(lib_.FileGriglia(), *valida, 0);
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_OK);
    EXPECT_EQ(int32_t{rec.NumVert}, 4);
}

// Values the loader accepts (finite, above 0) can still overflow single
// precision: near the largest float, a site 0.4 m from a vertex weighs it
// beyond FLT_MAX. The last check keeps the infinity from the caller.
TEST_F(Esportazioni, RisultatoNonFinitoDaValoriEstremiLasciaIntattoIlRecord)
{
    auto griglia = GrigliaCompleta(Reticolo());
    for (engine::BloccoGeoDati &b : *griglia) std::fill(std::begin(b.ag), std::end(b.ag), 3.0e38f);
    ScriveFile(lib_.FileGriglia(), *griglia, 0);
    const float lat = std::nextafter(41.7f, 42.0f);  // vertex 144 at (12.2, 41.7)
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.2f, lat, 50, 2, 0, &rec);
    std::string messaggio;
    EXPECT_EQ(UltimoErrore(&messaggio), ZENTAVO_ERR_RISULTATO);
    EXPECT_NE(messaggio.find("non sono numeri finiti"), std::string::npos) << messaggio;
    const TGIS_DatiOut intatto = RecordDelChiamante();
    EXPECT_EQ(std::memcmp(&rec, &intatto, sizeof rec), 0);

    EXPECT_EQ(daPGA(12.2f, lat, 0.1f), 0);
    EXPECT_EQ(UltimoErrore(), ZENTAVO_ERR_RISULTATO);
}

TEST_F(Esportazioni, ConversioneEVersione)
{
    float lon = 0, lat = 0;
    conv(12.5f, 42.0f, &lon, &lat);
    EXPECT_NEAR(lon, 12.500928, 0.5e-6);
    EXPECT_NEAR(lat, 42.000988, 0.5e-6);

    ZentavoStringa testo = nullptr;
    versione(&testo);
    ASSERT_NE(testo, nullptr);
    ZentavoIntestazioneStringa h;
    std::memcpy(&h, reinterpret_cast<const uint8_t *>(testo) - 12, sizeof h);
    EXPECT_EQ(uint16_t{h.codePage}, 1200);
    EXPECT_EQ(uint16_t{h.elemSize}, 2);
    EXPECT_EQ(int32_t{h.refCount}, -1);
    EXPECT_EQ(int32_t{h.length}, 9);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(testo)), u"2025.11.1");
    EXPECT_EQ(std::string(lib_.Esportazione<const char *ZENTAVO_CALL()>("ZentavoVersioneTesto")()), "2025.11.1");
}

// The exports used to compute in whatever state the host left the FPU in: a
// host at 53-bit x87 precision (the default of many Windows compilers), or
// with SSE rounding down or flushing subnormals to zero, got other results.
// The caller's state comes back after the call.
TEST_F(Esportazioni, IlRisultatoNonDipendeDalloStatoDellaFpuDellOspite)
{
    TGIS_DatiOut atteso = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &atteso);
    ASSERT_EQ(UltimoErrore(), ZENTAVO_OK);
    const int32_t trAtteso = daPGA(12.21f, 41.71f, 0.0123f);

    struct Caso {
        const char *nome;
        uint16_t x87;
        uint32_t mxcsr;
    };
    const Caso casi[] = {
        {"x87 a 53 bit", 0x027F, engine::kMxcsrCalcolo},
        {"x87 a 24 bit, arrotondamento verso zero", 0x0C7F, engine::kMxcsrCalcolo},
        {"SSE verso il basso", engine::kParolaControlloDialogo, 0x3F80},
        {"SSE con flush to zero", engine::kParolaControlloDialogo, 0x9FC0},
        {"eccezioni non mascherate", 0x0272, 0x1900},
    };
    const uint16_t x87Prova = engine::LeggeParolaControllo();
    const uint32_t mxcsrProva = engine::LeggeMxcsr();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        TGIS_DatiOut rec = RecordDelChiamante();
        engine::ImpostaParolaControllo(c.x87);
        engine::ImpostaMxcsr(c.mxcsr);
        parametri(12.21f, 41.71f, 50, 2, 0, &rec);
        const int32_t tr = daPGA(12.21f, 41.71f, 0.0123f);
        const uint16_t x87Dopo = engine::LeggeParolaControllo();
        const uint32_t mxcsrDopo = engine::LeggeMxcsr();
        engine::ImpostaMxcsr(mxcsrProva);
        engine::ImpostaParolaControllo(x87Prova);

        EXPECT_EQ(std::memcmp(&rec, &atteso, sizeof rec), 0);
        EXPECT_EQ(tr, trAtteso);
        const uint16_t kBitRiservato = 0x0040;  // reads as 1 whatever was written
        EXPECT_EQ(x87Dopo & ~kBitRiservato, c.x87 & ~kBitRiservato);
        EXPECT_EQ(mxcsrDopo, c.mxcsr);
    }
}

// On Windows the library's folder came back with "?" for characters outside
// the ANSI code page, and the grid beside the library was never found.
TEST(CartellaDellaLibreria, FuoriDallaCodePageAnsiLaGrigliaAccantoVieneTrovata)
{
    LibreriaProva lib("Località ✓ 地震");
    ScriveFile(lib.FileGriglia(), *prova::GrigliaCompleta(Reticolo()), 0);
    const auto parametri =
        lib.Esportazione<void ZENTAVO_CALL(float, float, int32_t, int32_t, int32_t, TGIS_DatiOut *)>(
            "CalcolaParametriSismici");
    const auto ultimoErrore = lib.Esportazione<int32_t ZENTAVO_CALL(const char **)>("ZentavoUltimoErrore");
    TGIS_DatiOut rec = RecordDelChiamante();
    parametri(12.21f, 41.71f, 50, 2, 0, &rec);
    const char *messaggio = nullptr;
    EXPECT_EQ(ultimoErrore(&messaggio), ZENTAVO_OK) << messaggio;
    EXPECT_EQ(int32_t{rec.NumVert}, 4);
}

}  // namespace
}  // namespace zentavo::libreria
