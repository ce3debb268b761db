// Batch output against the library's own export, and the workbook's layout.
#include <gtest/gtest.h>

#include <cpl_vsi.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cartelle_prova.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/forme_lotto.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/engine/errore.hpp"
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
TEST(Lotto, OgniRigaCoincideConQuelloCheDaLEsportazione)
{
    // The reference values come from the library's own functions, which read the same grid file as
    // the batch.
    const fs::path install = prova::InstallazioneDellaBuild();
    Calcolatore calcolatore(install);
    struct Sito {
        float lon, lat;
        int VN, CU;
    };
    // Each site has its own VN and CU, so the vn and cu columns are exercised and not just their
    // defaults.
    const Sito siti[] = {{12.4964f, 41.9028f, 50, 2}, {13.3984f, 42.3512f, 100, 4}, {9.1903f, 45.4668f, 35, 1},
                         {11.12f, 46.07f, 50, 3},     {9.0f, 40.0f, 50, 2},        {15.55f, 38.19f, 75, 2}};
    std::string ingresso = "id,lon,lat,vn,cu\n";
    for (const Sito &s : siti)
        ingresso += "s," + std::to_string(s.lon) + "," + std::to_string(s.lat) + "," + std::to_string(s.VN) + "," +
                    std::to_string(s.CU) + "\n";
    std::istringstream in(ingresso);
    std::ostringstream out;
    OpzioniLotto lungo;
    lungo.forma = FormaLotto::Lungo;
    const EsitoLotto esito = EseguiLotto(calcolatore, in, out, lungo);
    ASSERT_EQ(esito.errori, 0);

    std::istringstream righe(out.str());
    std::string riga;
    std::getline(righe, riga);
    // The header echoes the three input columns and then the library's result header.
    EXPECT_EQ(riga, "id,lon,lat," + IntestazioneCsvRisultato());
    for (const Sito &s : siti) {
        float lonED50 = 0, latED50 = 0;
        // The coordinates go through the same to_string text the CSV received, so the reference
        // computes from exactly the float the batch parsed.
        const float lon = std::stof(std::to_string(s.lon)), lat = std::stof(std::to_string(s.lat));
        ConvCoord_WGS84toED50(lon, lat, &lonED50, &latED50);
        TGIS_DatiOut rec{};
        CalcolaParametriSismici(lonED50, latED50, s.VN, s.CU, 0, &rec);
        // A non-OK status here would make the reference record meaningless, so the test stops.
        ASSERT_EQ(ZentavoUltimoErrore(nullptr), ZENTAVO_OK);
        const DatiOpera opera{s.VN, s.CU, 5};
        // A site can produce several result rows. Each one is compared with the batch row after
        // its first three fields (id, lon, lat).
        for (const std::string &attesa : RigheCsvRisultato(rec, false, &opera)) {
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
TEST(Lotto, LUscitaNonDipendeDaiThread)
{
    Calcolatore calcolatore(prova::InstallazioneDellaBuild());
    std::string ingresso = "id,lon,lat,vn,cu\n";
    // Eight kinds of bad row: non-numeric lon, lat 95, cu 7, too few fields, an unclosed quote, a
    // point far from the others, a negative vn, and a quoted id with a comma plus a nan lon.
    const char *errate[] = {"e1,abc,42,,\n",    "e2,12.5,95,,\n",      "e3,12.5,42,,7\n", "e4,12.5\n",
                            "\"e5,12.5,42,,\n", "e6,0.5,30.1,,\n",     "e7,12.5,42,-5,\n", "\"e,8\",nan,42,,\n"};
    for (int i = 0; i < 5000; ++i) {
        if (i % 97 == 0) {
            ingresso += errate[(i / 97) % std::size(errate)];
            continue;
        }
        // Coordinates sweep lon 7.0 to about 18.07 and lat 37.0 to about 45.53, and fuoriGriglia
        // below is expected to count some of them.
        const double lon = 7.0 + 0.00123 * (i % 9000), lat = 37.0 + 0.0171 * (i % 500);
        // Every fifth id is quoted and contains a comma. vn is present only when i is a multiple
        // of 3 (values 10 to 209) and cu only when i is a multiple of 7 (values 1 to 4), so
        // defaults and explicit values mix.
        ingresso += (i % 5 ? std::to_string(i) : "\"s," + std::to_string(i) + "\"") + "," + std::to_string(lon) + "," +
                    std::to_string(lat) + "," + (i % 3 ? "" : std::to_string(10 + i % 200)) + "," +
                    (i % 7 ? "" : std::to_string(1 + i % 4)) + "\n";
    }
    auto esegui = [&](int thread, EsitoLotto &esito) {
        std::istringstream in(ingresso);
        std::ostringstream out;
        OpzioniLotto opzioni;
        opzioni.thread = thread;
        opzioni.forma = FormaLotto::Lungo;
        esito = EseguiLotto(calcolatore, in, out, opzioni);
        return out.str();
    };
    EsitoLotto uno, due, tre;
    const std::string testoUno = esegui(1, uno);
    EXPECT_EQ(uno.siti, 5000);
    EXPECT_GT(uno.errori, 90);
    for (const char *riga : {"\ne1,abc,42,\"ERRORE: riga 2, colonna 2 (lon)", "\ne3,12.5,42,ERRORE: riga 196: classe d'uso",
                             "\n292,,,ERRORE: riga 293: 2 campi invece di 5", ",,,\"ERRORE: riga 390, colonna 1: virgolette non chiuse"})
        EXPECT_NE(testoUno.find(riga), std::string::npos) << riga;
    // Two and three threads must give byte-identical text and the same error and out-of-grid
    // counts as one thread.
    EXPECT_EQ(esegui(2, due), testoUno);
    EXPECT_EQ(esegui(3, tre), testoUno);
    EXPECT_EQ(due.errori, uno.errori);
    EXPECT_EQ(tre.errori, uno.errori);
    EXPECT_GT(uno.fuoriGriglia, 0);
    EXPECT_EQ(due.fuoriGriglia, uno.fuoriGriglia);
    EXPECT_EQ(tre.fuoriGriglia, uno.fuoriGriglia);
}

// The same two sites saved by spreadsheets with different settings give the
// same numbers, written back in each file's own convention.
TEST(Lotto, DialettiDeiFogliDiCalcoloInIngressoEInUscita)
{
    Calcolatore calcolatore(prova::InstallazioneDellaBuild());
    const auto esegui = [&](const std::string &ingresso, OpzioniLotto opzioni = {}) {
        std::istringstream in(ingresso);
        std::ostringstream out;
        EseguiLotto(calcolatore, in, out, opzioni);
        return out.str();
    };
    // The reference uses comma separators and decimal points, and the other dialects are derived
    // from it.
    const std::string riferimento = esegui("id,lon,lat\nA,12.4964,41.9028\n");
    // InDialetto rewrites the reference with ';' between fields and ',' as the decimal mark.
    const std::string italiano = InDialetto(riferimento, {';', ','});
    // The site's id and coordinates are echoed as the input wrote them.
    const auto conEco = [](std::string testo, const std::string &da, const std::string &a) {
        // p advances past the inserted text, so a replacement is never scanned again even when it
        // contains the searched text.
        for (std::size_t p = 0; (p = testo.find(da, p)) != std::string::npos; p += a.size()) testo.replace(p, da.size(), a);
        return testo;
    };
    struct Caso {
        const char *nome;
        std::string ingresso;
        OpzioniLotto opzioni;
        std::string atteso;
    };
    OpzioniLotto internazionale;
    internazionale.stile = StileUscita::Internazionale;
    OpzioniLotto puntoImposto;
    puntoImposto.decimale = '.';
    // Output follows the separator and decimal mark the input used, while the echoed id and
    // coordinates keep the input's own text.
    const Caso casi[] = {
        {"comma and point", "id,lon,lat\nA,12.4964,41.9028\n", {}, riferimento},
        {"semicolon and decimal comma", "id;lon;lat\nA;12,4964;41,9028\n", {}, italiano},
        {"semicolon with decimal points", "id;lon;lat\nA;12.4964;41.9028\n", {},
         conEco(italiano, "\nA;12,4964;41,9028;", "\nA;12.4964;41.9028;")},
        {"tab, BOM and CRLF", "\xEF\xBB\xBFid\tlon\tlat\r\nA\t12,4964\t41,9028\r\n", {}, InDialetto(riferimento, {'\t', ','})},
        {"blanks around header names", "id ; lon ; lat\nA;12,4964;41,9028\n", {}, italiano},
        {"Italian input, international output", "id;lon;lat\nA;12,4964;41,9028\n", internazionale,
         conEco(riferimento, "\nA,12.4964,41.9028,", "\nA,\"12,4964\",\"41,9028\",")},
    };
    for (const Caso &c : casi) EXPECT_EQ(esegui(c.ingresso, c.opzioni), c.atteso) << c.nome;

    // A forced decimal point refuses a decimal comma, naming line and column.
    const std::string rifiutata = esegui("id;lon;lat\nA;12,4964;41,9028\n", puntoImposto);
    // The message shows the value inside doubled quotes because the message itself is a quoted CSV
    // field.
    EXPECT_NE(rifiutata.find("ERRORE: riga 2, colonna 2 (lon): valore non valido: \"\"12,4964\"\""), std::string::npos)
        << rifiutata;
    // A header that does not name the columns says what it read.
    std::istringstream senzaColonne("id|lon|lat\n1|2|3\n");
    std::ostringstream scarto;
    try {
        EseguiLotto(calcolatore, senzaColonne, scarto, {});
        ADD_FAILURE() << "no lon column";
    } catch (const std::exception &e) {
        EXPECT_NE(std::string(e.what()).find("separatore virgola: \"id|lon|lat\""), std::string::npos) << e.what();
    }
}

// The one-row-per-site shape and the JSON lines carry the very values of the
// whole record, in the same shortest-form text; a failed row keeps its place.
TEST(Lotto, FormeDellUscita)
{
    Calcolatore calcolatore(prova::InstallazioneDellaBuild());
    // Rome and L'Aquila compute normally, M at lon 5 lies off the grid, and X has a non-numeric
    // lon.
    const std::string ingresso = "id,lon,lat\nR,12.4964,41.9028\nA,13.3984,42.3512\nM,5,41.9\nX,abc,41\n";
    const auto esegui = [&](OpzioniLotto opzioni) {
        std::istringstream in(ingresso);
        std::ostringstream out;
        EseguiLotto(calcolatore, in, out, opzioni);
        return out.str();
    };
    const auto righe = [](const std::string &testo) {
        std::vector<std::string> r;
        std::istringstream s(testo);
        for (std::string riga; std::getline(s, riga);) r.push_back(riga);
        return r;
    };
    // The reference record is computed by the same calculator after converting the coordinates to
    // ED50.
    const auto recordDi = [&](float lon, float lat) {
        const CoordED50 ed50 = InED50({lon, lat, false});
        return calcolatore.Calcola(ed50, {});
    };
    const TGIS_DatiOut roma = recordDi(12.4964f, 41.9028f), aquila = recordDi(13.3984f, 42.3512f);

    // One row per site: the site's values under headers with state and unit.
    const auto breve = righe(esegui({}));
    // One header line plus one line for each of the four input rows.
    ASSERT_EQ(breve.size(), 5u);
    const auto intestazione = DivideRigaCsv(breve[0]);
    EXPECT_EQ(intestazione, ColonneBreve(false));
    // Values are looked up by header name, so the check does not depend on column order.
    for (const auto &[riga, rec] : {std::pair{1, roma}, std::pair{2, aquila}}) {
        const auto campi = DivideRigaCsv(breve[static_cast<std::size_t>(riga)]);
        ASSERT_EQ(campi.size(), intestazione.size());
        const auto valore = [&](const std::string &nome) {
            return campi[static_cast<std::size_t>(std::find(intestazione.begin(), intestazione.end(), nome) -
                                                  intestazione.begin())];
        };
        EXPECT_EQ(valore("lon_ed50"), TestoFloat(rec.LonSitoED50));
        EXPECT_EQ(valore("SLO_TR_anni"), TestoFloat(rec.SLO.Tr));
        EXPECT_EQ(valore("SLV_ag_g"), TestoFloat(rec.SLV.ag));
        EXPECT_EQ(valore("SLD_Fo"), TestoFloat(rec.SLD.Fo));
        EXPECT_EQ(valore("SLC_Tc_s"), TestoFloat(rec.SLC.Tc_s));
        EXPECT_EQ(valore("esito"), "ok");
    }
    // An off-grid row echoes its input with empty values and ends with ",fuori griglia", which is
    // 14 characters.
    EXPECT_EQ(breve[3].rfind("M,5,41.9,,,", 0), 0u) << breve[3];
    EXPECT_EQ(breve[3].substr(breve[3].size() - 14), ",fuori griglia");
    EXPECT_NE(breve[4].find(",\"ERRORE: riga 5, colonna 2 (lon): valore non valido"), std::string::npos) << breve[4];

    // Chosen columns, in the order asked; with the grid points, weights that
    // add up to one.
    OpzioniLotto scelte;
    // Chosen fields can mix the row's own columns and result columns in any order.
    scelte.campi = {"SLV_ag_g", "id", "peso_1", "peso_2", "peso_3", "peso_4", "distanza_km_1"};
    const auto scelto = righe(esegui(scelte));
    EXPECT_EQ(scelto[0], "SLV_ag_g,id,peso_1,peso_2,peso_3,peso_4,distanza_km_1");
    const auto campi = DivideRigaCsv(scelto[1]);
    EXPECT_EQ(campi[0], TestoFloat(roma.SLV.ag));
    EXPECT_EQ(campi[1], "R");
    // The four interpolation weights must add up to 1 within 1e-6.
    EXPECT_NEAR(std::stod(campi[2]) + std::stod(campi[3]) + std::stod(campi[4]) + std::stod(campi[5]), 1.0, 1e-6);
    EXPECT_GT(std::stod(campi[6]), 0.0);
    EXPECT_LT(std::stod(campi[6]), 10.0) << "a grid point within a mesh step";
    OpzioniLotto sconosciuta;
    // A name that is not an exact column name, here missing its "_g" suffix, is rejected with an
    // exception.
    sconosciuta.campi = {"SLV_ag"};
    EXPECT_THROW(esegui(sconosciuta), engine::ErroreZentavo);

    // JSON lines: the fields of `parametri --formato json`, after the row's own.
    OpzioniLotto jsonl;
    jsonl.forma = FormaLotto::Jsonl;
    const auto linee = righe(esegui(jsonl));
    // JSON lines have no header, so there is exactly one line per input row.
    ASSERT_EQ(linee.size(), 4u);
    const auto primo = nlohmann::json::parse(linee[0]);
    EXPECT_EQ(primo["id"], "R");
    EXPECT_EQ(primo["esito"], "ok");
    const DatiOpera opera;
    const auto atteso = nlohmann::json::parse(
        JsonRisultato(roma, {{}, std::nullopt, InED50({12.4964f, 41.9028f, false})}, 2, false, &opera));
    for (const char *campo : {"sito", "num_vert", "stati", "vertici"}) EXPECT_EQ(primo[campo], atteso[campo]) << campo;
    EXPECT_EQ(nlohmann::json::parse(linee[2])["esito"], "fuori griglia");
    // A row that failed to parse carries no "stati" object.
    EXPECT_FALSE(nlohmann::json::parse(linee[3]).contains("stati"));
}

std::string LeggeDalloZip(const fs::path &zip, const char *interno)
{
    // GDAL's /vsizip/ path with the archive name inside braces lets the archive path contain any
    // characters before the inner entry.
    const std::string percorso = "/vsizip/{" + zip.string() + "}/" + interno;
    VSILFILE *f = VSIFOpenL(percorso.c_str(), "rb");
    // A missing entry, or a file that is not a zip, gives an empty string.
    if (!f) return {};
    std::string testo;
    char buffer[65536];
    // The entry is read in 64 KiB chunks until a read returns 0.
    for (std::size_t n; (n = VSIFReadL(buffer, 1, sizeof buffer, f)) > 0;) testo.append(buffer, n);
    VSIFCloseL(f);
    return testo;
}

// One cell of a worksheet's XML: its text (inline string or value) and the
// index of its format. Empty text when the cell is absent.
struct Cella {
    std::string testo;
    // Stays -1 when the cell has no s attribute.
    int formato = -1;
};

// Returns the text between the first <etichetta> at or after da and its closing tag. It returns
// empty if no such tag starts at or before a.
std::string TraEtichette(const std::string &xml, std::size_t da, std::size_t a, const std::string &etichetta)
{
    const std::string apre = "<" + etichetta + ">", chiude = "</" + etichetta + ">";
    const auto inizio = xml.find(apre, da);
    if (inizio == std::string::npos || inizio > a) return {};
    return xml.substr(inizio + apre.size(), xml.find(chiude, inizio) - inizio - apre.size());
}

Cella CellaDelFoglio(const std::string &foglio, const std::string &riferimento)
{
    // The search includes the closing quote, so looking for A1 never matches A10.
    const auto inizio = foglio.find("<c r=\"" + riferimento + "\"");
    if (inizio == std::string::npos) return {};
    const auto fine = foglio.find("</c>", inizio);
    Cella c;
    c.testo = TraEtichette(foglio, inizio, fine, "v");
    // A value element is preferred, and an inline string's t element is used only when there is no
    // value.
    if (c.testo.empty()) c.testo = TraEtichette(foglio, inizio, fine, "t");
    const auto s = foglio.find(" s=\"", inizio);
    // An s attribute counts only if it comes before this cell's </c>. stoi stops at the closing
    // quote.
    if (s < fine) c.formato = std::stoi(foglio.substr(s + 4));
    return c;
}

// The number format code of each cell format (index into cellXfs).
std::vector<std::string> FormatiNumero(const std::string &stili)
{
    // Built-in id 0 is General. Other built-in ids absent from numFmt come out as empty text
    // through operator[].
    std::map<std::string, std::string> codici = {{"0", "General"}};
    for (auto p = stili.find("<numFmt "); p != std::string::npos; p = stili.find("<numFmt ", p + 1)) {
        // The offsets 10 and 12 are the lengths of `numFmtId="` and `formatCode="`.
        const auto id = stili.find("numFmtId=\"", p) + 10, codice = stili.find("formatCode=\"", p) + 12;
        codici[stili.substr(id, stili.find('"', id) - id)] = stili.substr(codice, stili.find('"', codice) - codice);
    }
    std::vector<std::string> formati;
    const auto xfs = stili.find("<cellXfs"), fineXfs = stili.find("</cellXfs>");
    // The position in the vector is the cell's s index, because cellXfs is walked in order.
    for (auto p = stili.find("<xf ", xfs); p < fineXfs; p = stili.find("<xf ", p + 1)) {
        const auto id = stili.find("numFmtId=\"", p) + 10;
        formati.push_back(codici[stili.substr(id, stili.find('"', id) - id)]);
    }
    return formati;
}

TEST(PuntiSismici, DueBlocchiDiColonneConLeLoroIntestazioni)
{
    const prova::CartellaTemporanea lavoro("punti_sismici");
    Calcolatore calcolatore(prova::InstallazioneDimostrativa());
    const fs::path file = lavoro.percorso() / punti_sismici::kNomePuntiSismici;
    // Any existing workbook at the path is overwritten without asking.
    std::ofstream(file) << "previous workbook";  // overwritten without asking
    punti_sismici::ScrivePuntiSismici(calcolatore.Griglia(), file);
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
    // Writing leaves no temporary file in the folder.
    for (const auto &voce : fs::directory_iterator(lavoro.percorso()))
        EXPECT_EQ(voce.path().filename().string().find(".zentavo-tmp-"), std::string::npos) << voce.path();

    // Specific cells: nine rows per point, one per reference return period,
    // in block order; the second column block starts with the 5,557th point
    // (index 5,556) and repeats the header in row 1.
    const engine::TGrigliaGeoDati &g = calcolatore.Griglia();
    const std::vector<std::string> formati = FormatiNumero(LeggeDalloZip(file, "xl/styles.xml"));
    auto numero = [&](const std::string &rif) { return std::stod(CellaDelFoglio(foglio, rif).testo); };
    auto formato = [&](const std::string &rif) {
        const int f = CellaDelFoglio(foglio, rif).formato;
        // "?" means the cell has no style index or the index is outside cellXfs.
        return f >= 0 && f < static_cast<int>(formati.size()) ? formati[f] : std::string("?");
    };
    struct Testo {
        const char *cella, *atteso;
    };
    // Row 2 + 9·k + b holds point k at period b: A8 is the seventh period (TR_475), and A11 starts
    // point 1.
    for (const Testo &t : {Testo{"A1", "Tempo"}, Testo{"I1", "Tc*"}, Testo{"K1", "Tempo"}, Testo{"S1", "Tc*"},
                           Testo{"A2", "TR_30"}, Testo{"A8", "TR_475"}, Testo{"A10", "TR_2475"},
                           Testo{"A11", "TR_30"}, Testo{"K2", "TR_30"}, Testo{"K46756", "TR_2475"}})
        EXPECT_EQ(CellaDelFoglio(foglio, t.cella).testo, t.atteso) << t.cella;
    struct Numero {
        const char *cella;
        float atteso;
    };
    const int secondo = 5556, ultimo = engine::kPuntiGriglia - 1;
    // g[b] is the b-th return-period table, and values are compared as the floats the grid stores.
    for (const Numero &n : {Numero{"B2", static_cast<float>(g[0].Id[0])}, Numero{"B10", static_cast<float>(g[8].Id[0])},
                            Numero{"B11", static_cast<float>(g[0].Id[1])},
                            Numero{"L2", static_cast<float>(g[0].Id[secondo])},
                            Numero{"L46756", static_cast<float>(g[8].Id[ultimo])}, Numero{"C2", g[0].XY[0][0]},
                            Numero{"D2", g[0].XY[0][1]}, Numero{"E2", g[0].Lon[0]}, Numero{"F2", g[0].Lat[0]},
                            Numero{"G2", g[0].ag[0]}, Numero{"G8", g[6].ag[0]}, Numero{"H8", g[6].Fo[0]},
                            Numero{"I8", g[6].Tc[0]}, Numero{"Q2", g[0].ag[secondo]}})
        EXPECT_EQ(static_cast<float>(numero(n.cella)), n.atteso) << n.cella << ": ag in tenths of g, as stored";
    // Ids and period labels use General, while coordinates and parameters use four decimals.
    EXPECT_EQ(formato("B2"), "General") << "ids carry no number format";
    EXPECT_EQ(formato("A2"), "General");
    for (const char *valore : {"C2", "D2", "E2", "F2", "G2", "H2", "I2", "S46756"})
        EXPECT_EQ(formato(valore), "0.0000") << valore;
}

TEST(PuntiSismici, UnaFormaATabellaConLeUnitaDiMisuraEIlTempoDiRitornoComeNumero)
{
    const prova::CartellaTemporanea lavoro("tabella_griglia");
    Calcolatore calcolatore(prova::InstallazioneDimostrativa());
    const fs::path file = lavoro.percorso() / "griglia.xlsx";
    punti_sismici::ScriveTabellaGriglia(calcolatore.Griglia(), file);
    ApreShape(prova::InstallazioneDimostrativa() / "Shape/Griglia/Griglia.shp");  // registers GDAL's drivers

    // The workbook names its sheet after the grid.
    EXPECT_NE(LeggeDalloZip(file, "xl/workbook.xml").find("name=\"Griglia NTC 2008\""), std::string::npos);
    const std::string foglio = LeggeDalloZip(file, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(foglio.empty());
    const engine::TGrigliaGeoDati &g = calcolatore.Griglia();
    for (const auto &[cella, atteso] : std::vector<std::pair<std::string, std::string>>{
             {"A1", "Id"}, {"D1", "TR [anni]"}, {"E1", "ag [g]"}, {"F1", "ag [g/10]"}, {"H1", "Tc* [s]"}})
        EXPECT_EQ(CellaDelFoglio(foglio, cella).testo, atteso) << cella;
    const auto numero = [&](const std::string &rif) { return std::stod(CellaDelFoglio(foglio, rif).testo); };
    // Row 2 + 9·k + b: point k at the b-th reference period.
    EXPECT_EQ(numero("A2"), g[0].Id[0]);
    // The return period is written as a number, not a label.
    EXPECT_EQ(numero("D2"), 30);
    EXPECT_EQ(numero("D8"), 475);
    EXPECT_EQ(numero("D10"), 2475);
    EXPECT_EQ(numero("A11"), g[0].Id[1]);
    EXPECT_EQ(static_cast<float>(numero("F8")), g[6].ag[0]) << "tenths of g, as the grid stores them";
    // Column E is column F divided by 10, giving g.
    EXPECT_NEAR(numero("E8"), g[6].ag[0] / 10.0, 1e-7) << "g";
    // With 10,751 points the last row is 1 + 10,751 × 9 = 96,760, and the row after it must be
    // empty.
    const std::string ultima = std::to_string(1 + engine::kPuntiGriglia * engine::kNumTR);
    EXPECT_EQ(numero("A" + ultima), g[8].Id[engine::kPuntiGriglia - 1]);
    EXPECT_EQ(CellaDelFoglio(foglio, "A" + std::to_string(2 + engine::kPuntiGriglia * engine::kNumTR)).testo, "");
    // The header row is frozen and the columns carry an autofilter.
    EXPECT_NE(foglio.find("<pane ySplit=\"1\""), std::string::npos) << "header row frozen";
    EXPECT_NE(foglio.find("<autoFilter"), std::string::npos);
}

}  // namespace
}  // namespace zentavo::cli
