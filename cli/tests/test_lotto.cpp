// Batch output against the library's own export, and the workbook's layout.
#include <gtest/gtest.h>

#include <cpl_vsi.h>

#include <fstream>
#include <map>
#include <sstream>

#include "cartelle_prova.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/lotto.hpp"
#include "zentavo/punti_sismici/punti_sismici.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;

// The export reads "GeoDati.dat" beside Zentavo_dll.so, the build's install
// folder; the batch reads the same file once.
TEST(Lotto, EveryRowEqualsWhatTheExportGives)
{
    const fs::path install = prova::InstallazioneDellaBuild();
    Calcolatore calcolatore(install);
    struct Sito {
        float lon, lat;
        int VN, CU;
    };
    const Sito siti[] = {{12.4964f, 41.9028f, 50, 2}, {13.3984f, 42.3512f, 100, 4}, {9.1903f, 45.4668f, 35, 1},
                         {11.12f, 46.07f, 50, 3},     {9.0f, 40.0f, 50, 2},        {15.55f, 38.19f, 75, 2}};
    std::string ingresso = "id,lon,lat,vn,cu\n";
    for (const Sito &s : siti)
        ingresso += "s," + std::to_string(s.lon) + "," + std::to_string(s.lat) + "," + std::to_string(s.VN) + "," +
                    std::to_string(s.CU) + "\n";
    std::istringstream in(ingresso);
    std::ostringstream out;
    const EsitoLotto esito = EseguiLotto(calcolatore, in, out, {});
    ASSERT_EQ(esito.errori, 0);

    std::istringstream righe(out.str());
    std::string riga;
    std::getline(righe, riga);
    EXPECT_EQ(riga, "id,lon,lat," + IntestazioneCsvRisultato());
    for (const Sito &s : siti) {
        float lonED50 = 0, latED50 = 0;
        const float lon = std::stof(std::to_string(s.lon)), lat = std::stof(std::to_string(s.lat));
        ConvCoord_WGS84toED50(lon, lat, &lonED50, &latED50);
        TGIS_DatiOut rec{};
        CalcolaParametriSismici(lonED50, latED50, s.VN, s.CU, 0, &rec);
        ASSERT_EQ(ZentavoUltimoErrore(nullptr), ZENTAVO_OK);
        for (const std::string &attesa : RigheCsvRisultato(rec)) {
            ASSERT_TRUE(std::getline(righe, riga));
            const auto campi = DivideRigaCsv(riga);
            std::string resto;
            for (std::size_t i = 3; i < campi.size(); ++i) resto += (i > 3 ? "," : "") + campi[i];
            EXPECT_EQ(resto, attesa) << "site " << s.lon << " " << s.lat;
        }
    }
}

// More rows than one block, with every kind of failing row among them: the
// text and the counts must not depend on how many threads computed them.
TEST(Lotto, TheOutputDoesNotDependOnTheThreads)
{
    Calcolatore calcolatore(prova::InstallazioneDellaBuild());
    std::string ingresso = "id,lon,lat,vn,cu\n";
    const char *errate[] = {"e1,abc,42,,\n",    "e2,12.5,95,,\n",      "e3,12.5,42,,7\n", "e4,12.5\n",
                            "\"e5,12.5,42,,\n", "e6,0.5,30.1,,\n",     "e7,12.5,42,-5,\n", "\"e,8\",nan,42,,\n"};
    for (int i = 0; i < 5000; ++i) {
        if (i % 97 == 0) {
            ingresso += errate[(i / 97) % std::size(errate)];
            continue;
        }
        const double lon = 7.0 + 0.00123 * (i % 9000), lat = 37.0 + 0.0171 * (i % 500);
        ingresso += (i % 5 ? std::to_string(i) : "\"s," + std::to_string(i) + "\"") + "," + std::to_string(lon) + "," +
                    std::to_string(lat) + "," + (i % 3 ? "" : std::to_string(10 + i % 200)) + "," +
                    (i % 7 ? "" : std::to_string(1 + i % 4)) + "\n";
    }
    auto esegui = [&](int thread, EsitoLotto &esito) {
        std::istringstream in(ingresso);
        std::ostringstream out;
        OpzioniLotto opzioni;
        opzioni.thread = thread;
        esito = EseguiLotto(calcolatore, in, out, opzioni);
        return out.str();
    };
    EsitoLotto uno, due, tre;
    const std::string testoUno = esegui(1, uno);
    EXPECT_EQ(uno.siti, 5000);
    EXPECT_GT(uno.errori, 90);
    for (const char *riga : {"\ne1,abc,42,\"ERRORE: riga 2: lon", "\ne3,12.5,42,ERRORE: riga 196: classe d'uso",
                             "\n292,,,ERRORE: Riga 293: 2 campi invece di 5", ",,,ERRORE: Virgolette non chiuse"})
        EXPECT_NE(testoUno.find(riga), std::string::npos) << riga;
    EXPECT_EQ(esegui(2, due), testoUno);
    EXPECT_EQ(esegui(3, tre), testoUno);
    EXPECT_EQ(due.errori, uno.errori);
    EXPECT_EQ(tre.errori, uno.errori);
}

std::string LeggeDalloZip(const fs::path &zip, const char *interno)
{
    const std::string percorso = "/vsizip/{" + zip.string() + "}/" + interno;
    VSILFILE *f = VSIFOpenL(percorso.c_str(), "rb");
    if (!f) return {};
    std::string testo;
    char buffer[65536];
    for (std::size_t n; (n = VSIFReadL(buffer, 1, sizeof buffer, f)) > 0;) testo.append(buffer, n);
    VSIFCloseL(f);
    return testo;
}

// One cell of a worksheet's XML: its text (inline string or value) and the
// index of its format. Empty text when the cell is absent.
struct Cella {
    std::string testo;
    int formato = -1;
};

std::string TraEtichette(const std::string &xml, std::size_t da, std::size_t a, const std::string &etichetta)
{
    const std::string apre = "<" + etichetta + ">", chiude = "</" + etichetta + ">";
    const auto inizio = xml.find(apre, da);
    if (inizio == std::string::npos || inizio > a) return {};
    return xml.substr(inizio + apre.size(), xml.find(chiude, inizio) - inizio - apre.size());
}

Cella CellaDelFoglio(const std::string &foglio, const std::string &riferimento)
{
    const auto inizio = foglio.find("<c r=\"" + riferimento + "\"");
    if (inizio == std::string::npos) return {};
    const auto fine = foglio.find("</c>", inizio);
    Cella c;
    c.testo = TraEtichette(foglio, inizio, fine, "v");
    if (c.testo.empty()) c.testo = TraEtichette(foglio, inizio, fine, "t");
    const auto s = foglio.find(" s=\"", inizio);
    if (s < fine) c.formato = std::stoi(foglio.substr(s + 4));
    return c;
}

// The number format code of each cell format (index into cellXfs).
std::vector<std::string> FormatiNumero(const std::string &stili)
{
    std::map<std::string, std::string> codici = {{"0", "General"}};
    for (auto p = stili.find("<numFmt "); p != std::string::npos; p = stili.find("<numFmt ", p + 1)) {
        const auto id = stili.find("numFmtId=\"", p) + 10, codice = stili.find("formatCode=\"", p) + 12;
        codici[stili.substr(id, stili.find('"', id) - id)] = stili.substr(codice, stili.find('"', codice) - codice);
    }
    std::vector<std::string> formati;
    const auto xfs = stili.find("<cellXfs"), fineXfs = stili.find("</cellXfs>");
    for (auto p = stili.find("<xf ", xfs); p < fineXfs; p = stili.find("<xf ", p + 1)) {
        const auto id = stili.find("numFmtId=\"", p) + 10;
        formati.push_back(codici[stili.substr(id, stili.find('"', id) - id)]);
    }
    return formati;
}

TEST(PuntiSismici, TwoColumnBlocksWithTheirHeaders)
{
    const prova::CartellaTemporanea lavoro("punti_sismici");
    Calcolatore calcolatore(prova::InstallazioneDimostrativa());
    const fs::path file = lavoro.percorso() / kNomePuntiSismici;
    std::ofstream(file) << "previous workbook";  // overwritten without asking
    ScrivePuntiSismici(calcolatore.Griglia(), file);
    ApreShape(prova::InstallazioneDimostrativa() / "Shape/Griglia/Griglia.shp");  // registers GDAL's drivers

    const std::string foglio = LeggeDalloZip(file, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(foglio.empty()) << "not a 2007 workbook";
    // Spreadsheet rows count from 1: data rows 1..50,004 and 1..46,755 of the
    // two blocks are rows 2..50,005 and 2..46,756.
    for (const char *cella : {"r=\"A1\"", "r=\"I1\"", "r=\"K1\"", "r=\"S1\"", "r=\"I50005\"", "r=\"S46756\""})
        EXPECT_NE(foglio.find(cella), std::string::npos) << cella;
    for (const char *assente : {"r=\"J1\"", "r=\"A50006\"", "r=\"K46757\""})
        EXPECT_EQ(foglio.find(assente), std::string::npos) << assente;
    const auto primaRiga = foglio.find("<row r=\"2\"");
    ASSERT_NE(primaRiga, std::string::npos);
    EXPECT_NE(foglio.find("TR_30", primaRiga), std::string::npos);
    EXPECT_NE(foglio.find("<v>1000</v>", primaRiga), std::string::npos) << "id of the first demonstration point";
    EXPECT_NE(foglio.find("Tc*"), std::string::npos);
    for (const auto &voce : fs::directory_iterator(lavoro.percorso()))
        EXPECT_EQ(voce.path().filename().string().find(".zentavo-tmp-"), std::string::npos) << voce.path();

    // Specific cells: nine rows per point, one per reference return period,
    // in block order; the second column block starts with the 5,557th point
    // (index 5,556) and repeats the header in row 1.
    const TGrigliaGeoDati &g = calcolatore.Griglia();
    const std::vector<std::string> formati = FormatiNumero(LeggeDalloZip(file, "xl/styles.xml"));
    auto numero = [&](const std::string &rif) { return std::stod(CellaDelFoglio(foglio, rif).testo); };
    auto formato = [&](const std::string &rif) {
        const int f = CellaDelFoglio(foglio, rif).formato;
        return f >= 0 && f < static_cast<int>(formati.size()) ? formati[f] : std::string("?");
    };
    struct Testo {
        const char *cella, *atteso;
    };
    for (const Testo &t : {Testo{"A1", "Tempo"}, Testo{"I1", "Tc*"}, Testo{"K1", "Tempo"}, Testo{"S1", "Tc*"},
                           Testo{"A2", "TR_30"}, Testo{"A8", "TR_475"}, Testo{"A10", "TR_2475"},
                           Testo{"A11", "TR_30"}, Testo{"K2", "TR_30"}, Testo{"K46756", "TR_2475"}})
        EXPECT_EQ(CellaDelFoglio(foglio, t.cella).testo, t.atteso) << t.cella;
    struct Numero {
        const char *cella;
        float atteso;
    };
    const int secondo = 5556, ultimo = kPuntiGriglia - 1;
    for (const Numero &n : {Numero{"B2", static_cast<float>(g[0].Id[0])}, Numero{"B10", static_cast<float>(g[8].Id[0])},
                            Numero{"B11", static_cast<float>(g[0].Id[1])},
                            Numero{"L2", static_cast<float>(g[0].Id[secondo])},
                            Numero{"L46756", static_cast<float>(g[8].Id[ultimo])}, Numero{"C2", g[0].XY[0][0]},
                            Numero{"D2", g[0].XY[0][1]}, Numero{"E2", g[0].Lon[0]}, Numero{"F2", g[0].Lat[0]},
                            Numero{"G2", g[0].ag[0]}, Numero{"G8", g[6].ag[0]}, Numero{"H8", g[6].Fo[0]},
                            Numero{"I8", g[6].Tc[0]}, Numero{"Q2", g[0].ag[secondo]}})
        EXPECT_EQ(static_cast<float>(numero(n.cella)), n.atteso) << n.cella << ": ag in tenths of g, as stored";
    EXPECT_EQ(formato("B2"), "General") << "ids carry no number format";
    EXPECT_EQ(formato("A2"), "General");
    for (const char *valore : {"C2", "D2", "E2", "F2", "G2", "H2", "I2", "S46756"})
        EXPECT_EQ(formato(valore), "0.0000") << valore;
}

}  // namespace
}  // namespace zentavo::cli
