// The report's lines and number formats, and the machine formats of a record.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"

namespace zentavo::cli {
namespace {

constexpr CoordED50 kSitoInGriglia{12.4846f, 41.8938f};
constexpr CoordED50 kSitoInSardegna{9.0f, 40.0f};  // small-island zone, outside the grid

TGIS_DatiOut Record(int numVert, std::initializer_list<int32_t> id)
{
    TGIS_DatiOut rec{};
    rec.NumVert = numVert;
    int k = 0;
    for (const int32_t v : id) rec.NumPunti[k++] = v;
    rec.SLO = {0.0434f, 2.536f, 0.256f, 30, {}};
    rec.SLD = {0.055f, 2.503f, 0.269f, 50, {}};
    rec.SLV = {0.15f, 2.627f, 0.294f, 475, {}};
    rec.SLC = {0.151f, 2.615f, 0.303f, 2475, {}};
    return rec;
}

TEST(Rapporto, RapportoCompletoRigaPerRiga)
{
    const auto righe = RigheRapporto(Record(4, {28513, 28290, 28512, 28291}), {"Roma", 20.0f, kSitoInGriglia});
    const std::vector<std::string> attese = {
        "Comune di Roma - Coordinate sito (Datum - ED50) : Longitudine = 12.4846° ; Latitudine = 41.8938°; "
        "Altitudine = 20.00 metri s.l.m.",
        "",
        "Punti della maglia:\t28290 \t28291 \t28512 \t28513 \t",
        "",
        "Valori dei parametri ag, Fo, Tc* per i periodi di ritorno TR associati a ciascun Stato Limite",
        "STATO LIMITE        TR [anni]\t\tag [g]\t\t  Fo\t\tTc* [s]",
        "    SLO\t\t   30\t\t\t0.043\t\t2.536\t\t0.256",
        "    SLD\t\t   50\t\t\t0.055\t\t2.503\t\t0.269",
        "    SLV\t\t  475\t\t\t0.150\t\t2.627\t\t0.294",
        "    SLC\t\t 2475\t\t\t0.151\t\t2.615\t\t0.303",
    };
    EXPECT_EQ(righe, attese);
}

TEST(Rapporto, VariantiDellaRigaDelleCoordinate)
{
    struct Caso {
        const char *nome;
        DatiRapporto dati;
        std::string inizio, fine;
    };
    const Caso casi[] = {
        {"no municipality: two blanks in a row", {"", 0.0f, kSitoInGriglia}, "Comune di  - Coordinate", "=  0.00 metri s.l.m."},
        {"unknown altitude is never 0 m", {"Città Demo", std::nullopt, kSitoInGriglia}, "Comune di Città Demo -",
         "=  n.d. metri s.l.m."},
    };
    for (const Caso &c : casi) {
        const std::string riga = RigheRapporto(Record(4, {1, 2, 3, 4}), c.dati).front();
        EXPECT_EQ(riga.rfind(c.inizio, 0), 0u) << c.nome << ": " << riga;
        EXPECT_EQ(riga.substr(riga.size() - c.fine.size()), c.fine) << c.nome << ": " << riga;
    }
}

TEST(Rapporto, PochiVerticiEIsole)
{
    const auto tre = RigheRapporto(Record(3, {7, 0, 5, 6}), {"X", 1.0f, kSitoInGriglia});
    ASSERT_EQ(tre.size(), 10u);
    EXPECT_EQ(tre[2], "Punti della maglia:\t5 \t6 \t7 \t");

    const auto fuori = RigheRapporto(Record(2, {7, 8}), {"X", 1.0f, kSitoInGriglia});
    EXPECT_EQ(fuori, std::vector<std::string>{"ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!"});

    const auto isola = RigheRapporto(Record(1, {1, 2, 3, 4}), {"", std::nullopt, kSitoInSardegna});
    ASSERT_EQ(isola.size(), 8u);
    EXPECT_EQ(isola[0].rfind("Valori dei parametri", 0), 0u) << "no coordinate or grid-point line";
    EXPECT_EQ(isola[6], "");
    EXPECT_EQ(isola[7], "Valori calcolati con riferimento al D.M. 14/01/2008 - Allegato B - Tabella 2");
}

TEST(Rapporto, IFormatiPerLaMacchinaPortanoOgniBit)
{
    TGIS_DatiOut rec = Record(4, {11, 12, 13, 14});
    rec.SLV.ag = 0.1f + 1e-8f;
    rec.agPunti[2][GIS_SLC] = 0.0123456789f;
    rec.LonSitoED50 = 12.4846f;

    const auto righe = RigheCsvRisultato(rec);
    ASSERT_EQ(righe.size(), 4u);
    const auto intestazione = DivideRigaCsv(IntestazioneCsvRisultato());
    const std::size_t colonne = intestazione.size();
    // The per-vertex ag is not the decree's ag: its name says what it is.
    EXPECT_EQ(intestazione[8 + 2 * 6 + 3], "ag_vertice_g9806_3");
    EXPECT_EQ(DivideRigaCsv(righe[3])[8 + 2 * 6 + 3], TestoFloat(rec.agPunti[2][GIS_SLC]));
    for (const auto &r : righe) EXPECT_EQ(DivideRigaCsv(r).size(), colonne) << r;
    const auto slv = DivideRigaCsv(righe[2]);
    EXPECT_EQ(slv[0], "SLV");
    EXPECT_EQ(LeggeFloat(slv[2], "ag"), float{rec.SLV.ag});

    const auto json = nlohmann::json::parse(JsonRisultato(rec, {"Roma", std::nullopt, kSitoInGriglia}));
    EXPECT_EQ(static_cast<float>(json["stati"]["SLV"]["ag"].get<double>()), float{rec.SLV.ag});
    EXPECT_EQ(static_cast<float>(json["vertici"][2]["ag_vertice_g9806"]["SLC"].get<double>()), float{rec.agPunti[2][GIS_SLC]});
    EXPECT_EQ(json["vertici"][3]["id"], 14);
    EXPECT_TRUE(json["sito"]["altitudine"].is_null());
    EXPECT_EQ(json["sito"]["comune"], "Roma");
}

}  // namespace
}  // namespace zentavo::cli
