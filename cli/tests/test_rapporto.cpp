// The report's lines and number formats, and the machine formats of a record.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/scrittore_csv.hpp"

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

    // A small island keeps its municipality line; the island group whose
    // constants give the values takes the grid points' place, and the values
    // are the table's, not the record's (0.0434 is no value of the table).
    const auto isola = RigheRapporto(Record(1, {1, 2, 3, 4}), {"Nuoro", 549.0f, kSitoInSardegna});
    const std::vector<std::string> attese = {
        "Comune di Nuoro - Coordinate sito (Datum - ED50) : Longitudine = 9.0000° ; Latitudine = 40.0000°; "
        "Altitudine = 549.00 metri s.l.m.",
        "",
        "Isole della Tabella 2:\tArcipelago Toscano, Isole Egadi, Pantelleria, Sardegna, Lampedusa, Linosa, Ponza, "
        "Palmarola, Zannone",
        "",
        "Valori dei parametri ag, Fo, Tc* per i periodi di ritorno TR associati a ciascun Stato Limite",
        "STATO LIMITE        TR [anni]\t\tag [g]\t\t  Fo\t\tTc* [s]",
        "    SLO\t\t   30\t\t\t0.019\t\t2.610\t\t0.273",
        "    SLD\t\t   50\t\t\t0.023\t\t2.670\t\t0.296",
        "    SLV\t\t  475\t\t\t0.050\t\t2.880\t\t0.340",
        "    SLC\t\t 2475\t\t\t0.075\t\t3.090\t\t0.401",
        "",
        "Valori calcolati con riferimento al D.M. 14/01/2008 - Allegato B - Tabella 2",
    };
    EXPECT_EQ(isola, attese);
}

// Two sites of one island zone print the same digits in every format: the
// table's values, not a distance-weighted mean whose last bit depends on
// where the site lies; and no grid points, since none gave the values.
TEST(Rapporto, UnaZonaDellaTabella2DaUnaSolaRisposta)
{
    TGIS_DatiOut unSito = Record(1, {1, 2, 3, 4}), altroSito = unSito;
    unSito.SLD.ag = 0.0235f;
    altroSito.SLD.ag = std::nextafter(0.0235f, 1.0f);  // what the weighted mean gives at another site
    unSito.LonSitoED50 = 9.0f;
    unSito.LatSitoED50 = 40.0f;
    altroSito.LonSitoED50 = 9.1f;
    altroSito.LatSitoED50 = 39.9f;
    const CoordED50 sitoAltro{9.1f, 39.9f};
    for (const TGIS_DatiOut &rec : {unSito, altroSito})
        EXPECT_EQ(DivideRigaCsv(RigheCsvRisultato(rec)[1])[3], "0.0235") << "SLD's ag";
    const TGIS_DatiOut stampato = RecordDaStampare(altroSito, sitoAltro);
    EXPECT_EQ(float{stampato.SLD.ag}, 0.0235f);
    EXPECT_EQ(float{stampato.SLD.Fo}, 2.67f);
    EXPECT_EQ(int32_t{stampato.NumPunti[0]}, 0) << "no made-up grid point";

    const auto json = nlohmann::json::parse(JsonRisultato(altroSito, {"", std::nullopt, sitoAltro}));
    EXPECT_TRUE(json["vertici"].empty());
    EXPECT_NE(json["isole_tabella_2"].get<std::string>().find("Sardegna"), std::string::npos);
    EXPECT_EQ(json["stati"]["SLD"]["ag"].get<double>(), 0.0235);
    const auto md = RigheMarkdown(altroSito, {"", std::nullopt, sitoAltro}, {});
    EXPECT_NE(md.back().find("Tabella 2 per le isole: Arcipelago Toscano"), std::string::npos) << md.back();
    for (const std::string &riga : md) EXPECT_EQ(riga.find("Punti della maglia"), std::string::npos) << riga;

    // A site the grid covers keeps the record's values whatever zone it is in.
    TGIS_DatiOut inGriglia = Record(4, {1, 2, 3, 4});
    inGriglia.SLD.ag = altroSito.SLD.ag;
    EXPECT_EQ(float{RecordDaStampare(inGriglia, sitoAltro).SLD.ag}, float{altroSito.SLD.ag});
}

TEST(Rapporto, OgniLimiteDelTempoDiRitornoEDetto)
{
    // VN 200, class IV: VR = 400 years, SLV and SLC beyond the grid.
    const DatiOpera opera{200, 4, 5};
    const auto note = NoteTRLimitati(opera);
    ASSERT_EQ(note.size(), 2u);
    EXPECT_EQ(note[0], "SLV: TR calcolato " + std::to_string(TRCalcolato(opera, GIS_SLV)) +
                           " anni, oltre il limite della griglia: usati i valori di TR = 2475 anni");
    EXPECT_GT(TRCalcolato(opera, GIS_SLC), TRCalcolato(opera, GIS_SLV));
    // Class I, 50 years: VR = 35, SLO's 21 years are raised to the grid's 30.
    const auto sotto = NoteTRLimitati({50, 1, 5});
    ASSERT_EQ(sotto.size(), 1u);
    EXPECT_EQ(sotto[0], "SLO: TR calcolato 21 anni, sotto il limite della griglia: usati i valori di TR = 30 anni");
    EXPECT_TRUE(NoteTRLimitati({50, 2, 5}).empty());

    const auto json = nlohmann::json::parse(JsonRisultato(Record(4, {1, 2, 3, 4}), {"", std::nullopt, kSitoInGriglia},
                                                          2, false, &opera));
    EXPECT_EQ(json["stati"]["SLC"]["TR_calcolato"], TRCalcolato(opera, GIS_SLC));
    const auto csv = RigheCsvRisultato(Record(4, {1, 2, 3, 4}), false, &opera);
    EXPECT_EQ(DivideRigaCsv(csv[3])[2], std::to_string(TRCalcolato(opera, GIS_SLC)));
}

TEST(Rapporto, IFormatiPerLaMacchinaPortanoOgniBit)
{
    TGIS_DatiOut rec = Record(4, {11, 12, 13, 14});
    rec.SLV.ag = 0.1f + 1e-8f;
    rec.agPunti[2][GIS_SLC] = 0.0123456789f;
    rec.LonSitoED50 = 12.4846f;

    const auto righe = RigheCsvRisultato(rec, true);
    ASSERT_EQ(righe.size(), 4u);
    const auto intestazione = DivideRigaCsv(IntestazioneCsvRisultato(true));
    const std::size_t colonne = intestazione.size();
    // The per-vertex ag is not the decree's ag: its name says what it is,
    // and only a caller who names it gets it.
    EXPECT_EQ(intestazione[9 + 2 * 6 + 3], "ag_vertice_g9806_3");
    EXPECT_EQ(DivideRigaCsv(righe[3])[9 + 2 * 6 + 3], TestoFloat(rec.agPunti[2][GIS_SLC]));
    EXPECT_EQ(IntestazioneCsvRisultato().find("ag_vertice"), std::string::npos);
    EXPECT_EQ(DivideRigaCsv(RigheCsvRisultato(rec)[0]).size(), DivideRigaCsv(IntestazioneCsvRisultato()).size());
    for (const auto &r : righe) EXPECT_EQ(DivideRigaCsv(r).size(), colonne) << r;
    const auto slv = DivideRigaCsv(righe[2]);
    EXPECT_EQ(slv[0], "SLV");
    EXPECT_EQ(LeggeFloat(slv[3], "ag"), float{rec.SLV.ag});

    const auto json = nlohmann::json::parse(JsonRisultato(rec, {"Roma", std::nullopt, kSitoInGriglia}, 2, true));
    EXPECT_EQ(static_cast<float>(json["stati"]["SLV"]["ag"].get<double>()), float{rec.SLV.ag});
    EXPECT_EQ(static_cast<float>(json["vertici"][2]["ag_vertice_g9806"]["SLC"].get<double>()), float{rec.agPunti[2][GIS_SLC]});
    EXPECT_EQ(json["vertici"][3]["id"], 14);
    EXPECT_TRUE(json["sito"]["altitudine"].is_null());
    EXPECT_EQ(json["sito"]["comune"], "Roma");
}

// A recurring value's kept text is the text Numero writes: more values than
// are kept (the oldest give way), the same values again, a NaN, and after a
// change of decimal mark, which the kept texts must not outlive.
TEST(ScrittoreCsv, NumeroRicorrenteScriveComeNumero)
{
    const float valori[] = {30, 50, 475, 975, 2475, 1.5f, 0.1f, -2.75e-7f, 3.4028235e38f, 712, 101, NAN, 30, 0.1f};
    ScrittoreCsv ricorrente, semplice;
    for (const DialettoCsv dialetto : {DialettoCsv{',', '.'}, DialettoCsv{';', ','}}) {
        ricorrente.ImpostaDialetto(dialetto);
        semplice.ImpostaDialetto(dialetto);
        for (int giro = 0; giro < 3; ++giro)
            for (const float v : valori) {
                ricorrente.NumeroRicorrente(v);
                ricorrente.Separatore();
                semplice.Numero(v);
                semplice.Separatore();
            }
        EXPECT_EQ(ricorrente.Scritto(), semplice.Scritto());
    }
    ScrittoreCsv cambiato;
    cambiato.NumeroRicorrente(1.5f);
    cambiato.ImpostaDialetto({';', ','});
    cambiato.NumeroRicorrente(1.5f);
    EXPECT_EQ(cambiato.Scritto(), "1.51,5");
}

}  // namespace
}  // namespace zentavo::cli
