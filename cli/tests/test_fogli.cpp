// Spreadsheets in and out of the batch, and the seismic points workbook of
// the command, as a user meets them: workbooks made by another program (here
// GDAL's XLSX driver) go in, real workbooks come out.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <fstream>
#include <map>
#include <memory>

#include "cartelle_prova.hpp"
#include "zentavo/cli/csv.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;
using prova::Esito;

// Deleter that lets Dataset call GDALClose when it leaves scope, including on an early return from
// an ASSERT.
struct ChiudeDataset {
    void operator()(GDALDataset *d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, ChiudeDataset>;

// A cell: a number, or a text.
struct Valore {
    // Tells which of n and t holds the cell's value; the other member is left at its default.
    bool numero;
    double n;
    std::string t;
};
Valore N(double n) { return {true, n, {}}; }
Valore T(std::string t) { return {false, 0, std::move(t)}; }

// A workbook of one sheet written by GDAL: the first row's names, then the
// rows; a column is numeric when its first cell is.
void CreaFoglio(const fs::path &file, const std::vector<std::string> &nomi, const std::vector<std::vector<Valore>> &righe)
{
    GDALAllRegister();
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("XLSX");
    // An ASSERT inside a void helper returns only from the helper, so the calling test goes on
    // without a workbook.
    ASSERT_NE(driver, nullptr);
    // Zero size, zero bands and GDT_Unknown ask the driver for a vector-only dataset.
    Dataset d(driver->Create(file.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    ASSERT_TRUE(d);
    // A layer with no geometry (wkbNone) becomes the sheet, named Siti.
    OGRLayer *foglio = d->CreateLayer("Siti", nullptr, wkbNone, nullptr);
    ASSERT_NE(foglio, nullptr);
    for (std::size_t c = 0; c < nomi.size(); ++c) {
        // Each column's type comes from the first row only. righe must be non-empty, and its first
        // row must be at least as wide as nomi.
        OGRFieldDefn campo(nomi[c].c_str(), righe[0][c].numero ? OFTReal : OFTString);
        ASSERT_EQ(foglio->CreateField(&campo), OGRERR_NONE);
    }
    for (const auto &riga : righe) {
        OGRFeature f(foglio->GetLayerDefn());
        for (std::size_t c = 0; c < riga.size(); ++c) {
            // Fields are set by position, so the cells in a row follow the order of nomi.
            if (riga[c].numero) f.SetField(static_cast<int>(c), riga[c].n);
            else f.SetField(static_cast<int>(c), riga[c].t.c_str());
        }
        // The workbook is only finished when d closes at the end of the function.
        ASSERT_EQ(foglio->CreateFeature(&f), OGRERR_NONE);
    }
}

// The first sheet of a workbook, read back by GDAL: per column its type and
// its cells as text.
struct Colonna {
    OGRFieldType tipo;
    std::vector<std::string> celle;
};
// Returns the columns keyed by their header, or an empty map when the file does not open as XLSX
// or has no sheet.
std::map<std::string, Colonna> LeggeFoglio(const fs::path &file)
{
    GDALAllRegister();
    // A null-terminated driver list, so the file is opened only as XLSX.
    const char *const driver[] = {"XLSX", nullptr};
    // HEADERS=FORCE takes the first row as column names. FIELD_TYPES=AUTO lets the driver infer
    // numeric types, which the test checks.
    const char *const opzioni[] = {"HEADERS=FORCE", "FIELD_TYPES=AUTO", nullptr};
    Dataset d(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, driver, opzioni));
    std::map<std::string, Colonna> colonne;
    if (!d || d->GetLayerCount() == 0) return colonne;
    OGRLayer *foglio = d->GetLayer(0);
    OGRFeatureDefn *def = foglio->GetLayerDefn();
    // std::map orders columns by name, so the sheet's column order is lost, and two columns with
    // the same header would share one entry.
    for (int c = 0; c < def->GetFieldCount(); ++c) colonne[def->GetFieldDefn(c)->GetNameRef()].tipo = def->GetFieldDefn(c)->GetType();
    // Each feature is owned by f and replaced in turn; the loop stops when GetNextFeature returns
    // null.
    for (std::unique_ptr<OGRFeature> f(foglio->GetNextFeature()); f; f.reset(foglio->GetNextFeature()))
        for (int c = 0; c < def->GetFieldCount(); ++c)
            colonne[def->GetFieldDefn(c)->GetNameRef()].celle.push_back(f->GetFieldAsString(c));
    return colonne;
}

// Appends the demonstration install folder option to every command, and names the run's files
// "esecuzione" inside the work folder.
Esito Esegui(const fs::path &lavoro, const std::string &argomenti)
{
    return prova::EseguiZentavo(lavoro / "esecuzione", argomenti + " " + prova::OpzioneCartellaDimostrativa());
}

// Single-quotes a path for the shell command line, so spaces stay inside one argument.
std::string Q(const fs::path &p) { return "'" + p.string() + "'"; }

TEST(Fogli, IlLottoLeggeUnaCartellaDiLavoroEDaLoStessoRisultatoDelCsv)
{
    const prova::CartellaTemporanea lavoro("fogli_lotto");
    const fs::path siti = lavoro.percorso() / "siti.xlsx";
    // Number cells, and text cells with a decimal comma as Italian users type.
    CreaFoglio(siti, {"id", "lon", "lat", "vn"},
               {{T("Roma"), N(12.4964), T("41,9028"), N(50)}, {T("L'Aquila"), N(13.3984), T("42,3512"), N(100)}});
    // The same two sites as a semicolon-separated CSV with decimal commas, used as the reference.
    std::ofstream(lavoro.percorso() / "siti.csv") << "id;lon;lat;vn\nRoma;12,4964;41,9028;50\nL'Aquila;13,3984;42,3512;100\n";
    const std::string campi = " --campi id,SLV_TR_anni,SLV_ag_g,SLV_Fo,esito --stile-uscita internazionale";

    const Esito daFoglio = Esegui(lavoro.percorso(), "lotto -i " + Q(siti) + campi);
    ASSERT_EQ(daFoglio.stato, 0) << daFoglio.err;
    const Esito daCsv = Esegui(lavoro.percorso(), "lotto -i " + Q(lavoro.percorso() / "siti.csv") + campi);
    ASSERT_EQ(daCsv.stato, 0) << daCsv.err;
    // The workbook input must give byte-identical output to the CSV input.
    EXPECT_EQ(daFoglio.out, daCsv.out);
    // Matching from a newline pins the second site's row: its id, then its SLV_TR_anni field.
    EXPECT_NE(daFoglio.out.find("\nL'Aquila,949,"), std::string::npos) << daFoglio.out;

    // Out as a workbook that another program reads, numbers typed.
    const fs::path risultati = lavoro.percorso() / "risultati.xlsx";
    const Esito scritto = Esegui(lavoro.percorso(), "lotto -i " + Q(siti) + " -o " + Q(risultati) + campi);
    ASSERT_EQ(scritto.stato, 0) << scritto.err;
    const auto colonne = LeggeFoglio(risultati);
    // Exactly the five columns named in --campi.
    ASSERT_EQ(colonne.size(), 5u);
    EXPECT_EQ(colonne.at("id").tipo, OFTString);
    EXPECT_EQ(colonne.at("esito").tipo, OFTString);
    for (const char *numerica : {"SLV_TR_anni", "SLV_ag_g", "SLV_Fo"})
        EXPECT_TRUE(colonne.at(numerica).tipo == OFTReal || colonne.at(numerica).tipo == OFTInteger) << numerica;
    // Splits the CSV output into fields, line by line. Row 0 is the header, hence the i + 1 below.
    const auto righeCsv = [&] {
        std::vector<std::vector<std::string>> r;
        std::istringstream s(daCsv.out);
        for (std::string riga; std::getline(s, riga);) r.push_back(DivideRigaCsv(riga));
        return r;
    }();
    ASSERT_EQ(colonne.at("SLV_ag_g").celle.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(colonne.at("id").celle[i], righeCsv[i + 1][0]);
        // Compared as numbers, because the cell text and the CSV text may spell the same value
        // differently.
        EXPECT_EQ(std::stod(colonne.at("SLV_ag_g").celle[i]), std::stod(righeCsv[i + 1][2])) << "the same value";
    }
    // Writing the workbook must leave no temporary file behind.
    for (const auto &voce : fs::directory_iterator(lavoro.percorso()))
        EXPECT_EQ(voce.path().filename().string().find(".zentavo-tmp-"), std::string::npos) << voce.path();
}

// A file is named for what it holds: never read as text and quoted as bytes.
TEST(Fogli, UnFileCheNonECiòCheDiceIlSuoNomeVieneDetto)
{
    const prova::CartellaTemporanea lavoro("fogli_nomi");
    const fs::path p = lavoro.percorso();
    CreaFoglio(p / "foglio.xlsx", {"lon", "lat"}, {{N(12.5), N(41.9)}});
    // A real workbook under a .csv name, so its content and its name disagree.
    fs::copy_file(p / "foglio.xlsx", p / "siti.csv");
    std::ofstream(p / "testo.xlsx") << "lon,lat\n12.5,41.9\n";
    // Eight bytes written in binary mode to a .xls name. The expected message for it is listed in
    // the cases below.
    std::ofstream(p / "vecchio.xls", std::ios::binary) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    struct Caso {
        std::string argomenti, messaggio;
    };
    const Caso casi[] = {
        {"lotto -i " + Q(p / "siti.csv"), "è un archivio zip, come una cartella di lavoro .xlsx, ma il suo nome dice .csv"},
        {"lotto -i " + Q(p / "testo.xlsx"), "non è una cartella di lavoro .xlsx (il contenuto non è un archivio zip)"},
        {"lotto -i " + Q(p / "vecchio.xls"), "vecchio formato .xls (Excel 97-2003)"},
        {"lotto -i " + Q(p / "foglio.xlsx") + " -o " + Q(p / "uscita.xls"), "usare l'estensione .xlsx"},
        {"lotto --formato jsonl -i " + Q(p / "foglio.xlsx") + " -o " + Q(p / "uscita.xlsx"), "--formato jsonl"},
    };
    for (const Caso &c : casi) {
        const Esito e = Esegui(p, c.argomenti);
        EXPECT_EQ(e.stato, 1) << c.argomenti;
        EXPECT_NE(e.err.find(c.messaggio), std::string::npos) << e.err;
        // The message must not quote the file's bytes, and "PK" would appear if zip content were
        // echoed.
        EXPECT_EQ(e.err.find("PK"), std::string::npos) << "no bytes of the file: " << e.err;
        // Exactly one newline: every refusal is a single-line message.
        EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
    }
    // No refused run may create its output file.
    EXPECT_FALSE(fs::exists(p / "uscita.xls"));
    EXPECT_FALSE(fs::exists(p / "uscita.xlsx"));
}

// `punti-sismici` writes PuntiSismici.xlsx in the current folder, with units
// in its headers and the table's decimals, not the floats' binary expansion.
TEST(Fogli, PuntiSismiciNellaCartellaCorrenteConUnitaEDecimali)
{
    const prova::CartellaTemporanea lavoro("fogli_punti");
    // Runs through the shell after cd, so the command's current folder is the work folder, where
    // the workbook must appear.
    const Esito e = zentavo::prova::Esegue(lavoro.percorso() / "esecuzione",
                                           "cd " + Q(lavoro.percorso()) + " && '" + ZENTAVO_ESEGUIBILE +
                                               "' punti-sismici " + prova::OpzioneCartellaDimostrativa());
    ASSERT_EQ(e.stato, 0) << e.err;
    const fs::path file = lavoro.percorso() / "PuntiSismici.xlsx";
    ASSERT_TRUE(fs::exists(file)) << e.out;
    EXPECT_FALSE(fs::exists(prova::InstallazioneDimostrativa() / "PuntiSismici.xlsx"));
    GDALAllRegister();
    // /vsizip/ reads one member of the zip directly; sheet1.xml holds the first sheet's cells.
    VSILFILE *f = VSIFOpenL(("/vsizip/" + file.string() + "/xl/worksheets/sheet1.xml").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string foglio;
    char buffer[65536];
    // Reads in 64 KiB chunks until VSIFReadL returns 0.
    for (std::size_t n; (n = VSIFReadL(buffer, 1, sizeof buffer, f)) > 0;) foglio.append(buffer, n);
    VSIFCloseL(f);
    // The shared strings member may be absent; then the text stays empty and only the sheet is
    // searched.
    const auto stringhe = [&] {
        VSILFILE *s = VSIFOpenL(("/vsizip/" + file.string() + "/xl/sharedStrings.xml").c_str(), "rb");
        std::string t;
        if (!s) return t;
        for (std::size_t n; (n = VSIFReadL(buffer, 1, sizeof buffer, s)) > 0;) t.append(buffer, n);
        VSIFCloseL(s);
        return t;
    }();
    // A header can be stored inline in the sheet or in the shared strings, so both texts are
    // searched together.
    EXPECT_NE((foglio + stringhe).find("ag [g/10]"), std::string::npos);
    // Every number is its float's shortest text (6.544813, not
    // 6.54481315612793).
    std::size_t conRumore = 0, numeri = 0;
    // The loop's increment counts each <v> element, and searching from p + 1 moves past the
    // current match.
    for (auto p = foglio.find("<v>"); p != std::string::npos; p = foglio.find("<v>", p + 1), ++numeri) {
        const std::string v = foglio.substr(p + 3, foglio.find("</v>", p) - p - 3);
        char breve[32];
        // Parsed as a float, then to_chars gives the shortest text that reads back as that float.
        // A stored text carrying extra binary digits differs from it in double and is counted as
        // noise.
        const float valore = std::stof(v);
        const auto fine = std::to_chars(breve, breve + sizeof breve, valore).ptr;
        if (std::stod(v) != std::stod(std::string(breve, fine))) ++conRumore;
    }
    // Shared-string cells also have a <v>, holding a whole-number index, so they count here and
    // pass the noise check.
    EXPECT_GT(numeri, 96759u * 7);
    EXPECT_EQ(conRumore, 0u);
}

}  // namespace
}  // namespace zentavo::cli
