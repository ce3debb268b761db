// The importers on the demonstration data: attribute order, shape numbers of
// the municipality database, names in one code page, the grid layer's order,
// and an install folder that a failed import leaves as it was.
#include <gtest/gtest.h>

#include <ogrsf_frmts.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cartelle_prova.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/cli/dati_dimostrativi.hpp"
#include "zentavo/cli/importa_confini.hpp"
#include "zentavo/cli/importa_griglia.hpp"
#include "zentavo/cli/importazione.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;
using prova::CartellaTemporanea;
using prova::InstallazioneDimostrativa;

// Opens one shapefile and keeps its dataset open while holding a reference to the dataset's single
// layer. Members are initialised in declaration order, so dataset must stay declared before
// strato: StratoUnico dereferences it.
struct Strato {
    explicit Strato(const fs::path &p) : dataset(ApreShape(p)), strato(StratoUnico(*dataset, p)) {}
    // OGR's GetFeature hands the caller a feature it must delete, so the unique_ptr frees it.
    // Shapefile feature ids count from 0 in source order.
    std::unique_ptr<OGRFeature> Forma(int32_t i) { return std::unique_ptr<OGRFeature>(strato.GetFeature(i)); }
    // The temporary feature lives until the end of the full expression, so the field text is
    // copied into the std::string before the feature is freed.
    std::string Campo(int32_t forma, int campo) { return Forma(forma)->GetFieldAsString(campo); }
    DatasetGdal dataset;
    OGRLayer &strato;
};

// Turns the record's Windows-1252 bytes into UTF-8, so they compare with the UTF-8 literals and
// with the shapefile field text.
std::string Testo(const uint8_t (&corta)[256]) { return testo::Utf8DaWindows1252(testo::LeggeStringaCorta(corta)); }

TEST(Importazione, LeColonneDeiNomiStannoDoveLeLeggeIlDialogo)
{
    const fs::path install = InstallazioneDimostrativa();
    Strato regioni(install / kShapeRegioni), province(install / kShapeProvince), comuni(install / kShapeComuni);
    // Region shapes in source order: 04, 06, 12.
    EXPECT_EQ(regioni.Campo(0, 1), "TRENTINO-ALTO ADIGE") << "list name, a..z upper-cased";
    // Field 1 holds the upper-cased list name and field 2 holds the name as written.
    EXPECT_EQ(regioni.Campo(0, 2), "Trentino-Alto Adige");
    EXPECT_EQ(regioni.Campo(2, 1), "LAZIO");
    EXPECT_EQ(province.Campo(1, 2), "Gorizia");
    EXPECT_EQ(province.Campo(2, 4), "Lazio");
    // Municipality shapes are in reverse list order in the demonstration data.
    EXPECT_EQ(comuni.Campo(0, 6), "Città Demo");
    // The name is still checked through field 6, like shape 0 above, because field 6 is the column
    // the dialog reads names from.
    EXPECT_EQ(comuni.Campo(4, 6), "Savogna d'Isonzo-Sovodnje ob Soci") << "č has no Windows-1252 byte";
    EXPECT_EQ(comuni.Campo(4, 0), "031022");
    // The encoding is taken from the layer's .cpg file, and it is the same code page the database
    // records use.
    EXPECT_EQ(std::string(regioni.strato.GetMetadataItem("ENCODING_FROM_CPG", "SHAPEFILE")), "CP1252");
}

TEST(Importazione, OgniRecordPuntaAlleSueForme)
{
    const fs::path install = InstallazioneDimostrativa();
    Strato regioni(install / kShapeRegioni), province(install / kShapeProvince), comuni(install / kShapeComuni);
    const auto tabella = archivio::LeggeDatabaseComuni(install);
    // The demonstration database has six municipalities.
    ASSERT_EQ(tabella.size(), 6u);
    for (std::size_t i = 0; i < tabella.size(); ++i) {
        const TCoordComune &c = tabella[i];
        SCOPED_TRACE(Testo(c.Nome));
        // With six records, record 0 points at shape 5 and record 5 at shape 0, matching the
        // reversed shape order.
        EXPECT_EQ(int32_t{c.Id_sf_COM}, static_cast<int32_t>(tabella.size() - 1 - i));
        EXPECT_EQ(comuni.Campo(c.Id_sf_COM, 6), Testo(c.Nome));
        EXPECT_EQ(province.Campo(c.Id_sf_PROV, 2), Testo(c.Prov));
        // The region layer's field 1 is upper-cased, so the record's region is upper-cased before
        // it is compared.
        EXPECT_EQ(regioni.Campo(c.Id_sf_REG, 1), testo::MaiuscoleAscii(Testo(c.Reg)));
        const OGRPoint punto(c.Lon, c.Lat);
        // The record's coordinates must fall inside the polygon of the municipality it names.
        EXPECT_TRUE(comuni.Forma(c.Id_sf_COM)->GetGeometryRef()->Contains(&punto));
    }
    EXPECT_EQ(Testo(tabella[0].Reg), "Trentino-Alto Adige");
    EXPECT_EQ(testo::LeggeStringaCorta(tabella[1].Nome), "Savogna d'Isonzo-Sovodnje ob Soci");
    // Unlike the layer fields, the record keeps its single-byte text and is not converted to
    // UTF-8.
    EXPECT_EQ(testo::LeggeStringaCorta(tabella[5].Nome), "Citt\xE0 Demo") << "Windows-1252 in the record";
    EXPECT_TRUE(std::isnan(tabella[5].Alt)) << "an empty altitude is unknown, not 0 m";
    EXPECT_EQ(float{tabella[3].Alt}, 20.0f);
}

TEST(Importazione, LoStratoDellaGrigliaSegueLArchivioDellaGrigliaELInstallazioneECompleta)
{
    const fs::path install = InstallazioneDimostrativa();
    // The grid is allocated on the heap and filled by LeggeGeoDati from the installed grid file.
    auto griglia = std::make_unique<engine::TGrigliaGeoDati>();
    engine::LeggeGeoDati((install / engine::kNomeFileGeoDati).string(), *griglia);
    Strato punti(install / kShapeGriglia);
    ASSERT_EQ(punti.strato.GetFeatureCount(), engine::kPuntiGriglia);
    // Samples the first, the second, one inner and the last point. Element [0] is the first
    // return-period table.
    for (const int32_t k : {0, 1, 5000, engine::kPuntiGriglia - 1}) {
        EXPECT_EQ(punti.Forma(k)->GetFieldAsInteger(0), (*griglia)[0].Id[k]) << k;
        // The grid stores floats while the shape field is a double, so the field is narrowed
        // before the float comparison.
        EXPECT_FLOAT_EQ(static_cast<float>(punti.Forma(k)->GetFieldAsDouble(1)), (*griglia)[0].Lon[k]) << k;
    }
    EXPECT_TRUE(fs::exists(install / kShapeLaghi));
    EXPECT_TRUE(fs::exists(install / kShapeFiumi));
    EXPECT_FALSE(fs::exists(install / kShapeStrade)) << "no roads in the data, none installed";
    std::ifstream edizione(install / kFileEdizione);
    std::stringstream testo;
    testo << edizione.rdbuf();
    EXPECT_EQ(testo.str(), "data=2010-01-01\ntesto=01 GENNAIO 2010\norigine=DIMOSTRATIVI\n");
    // A successful import leaves no temporary working folder behind.
    EXPECT_FALSE(fs::exists(install / ".importazione.tmp"));
}

TEST(Importazione, UnImportazioneFallitaLasciaLInstallazionePrecedente)
{
    const CartellaTemporanea lavoro("importazione_fallita");
    const fs::path dati = lavoro.percorso() / "dati", install = lavoro.percorso() / "install";
    GeneraDatiDimostrativi(dati);
    ImportaCartella({dati, install, "2023-06", false}, [](const std::string &) {});
    // This size is recorded so the later failed import can be shown to leave the file untouched.
    const auto primaIndice = fs::file_size(install / "CoorCom2.dat");

    // A municipality whose ISTAT code has no shape: the import must stop.
    std::ofstream(dati / "comuni/comuni.csv", std::ios::app) << "099999,Fantasma,Lazio,Roma,RM,12.0,42.0,10\n";
    try {
        ImportaCartella({dati, install, "2023-06", false}, [](const std::string &) {});
        // This line is reached only if the import does not throw.
        FAIL() << "expected an error";
    } catch (const engine::ErroreZentavo &e) {
        EXPECT_NE(std::string(e.what()).find("099999"), std::string::npos) << e.what();
    }
    // The index keeps its earlier size, so the previous install survives the failed import.
    EXPECT_EQ(fs::file_size(install / "CoorCom2.dat"), primaIndice);
    EXPECT_FALSE(fs::exists(install / ".importazione.tmp"));

    // The source folder "vuota" is never created, and importing from a missing folder also throws.
    EXPECT_THROW(ImportaCartella({lavoro.percorso() / "vuota", install, "2023-06", false}, [](const std::string &) {}),
                 engine::ErroreZentavo);
}

// A table with a zero or negative value used to be imported into a grid the
// engine computed NaN from; the importer now names the row and the column.
TEST(Importazione, UnaTabellaDellaGrigliaConValoriCheIlMotoreNonPuoUsareVieneRifiutata)
{
    const CartellaTemporanea lavoro("griglia_non_valida");
    const fs::path dati = lavoro.percorso() / "dati";
    GeneraDatiDimostrativi(dati);
    std::vector<std::string> righe;
    {
        std::ifstream f(dati / kTabellaGriglia);
        // Every line of the generated table is kept, so each case below can rebuild the file with
        // only one value changed.
        for (std::string r; std::getline(f, r);) righe.push_back(r);
    }
    struct Caso {
        int colonna;  // 0 ID, 3 ag_30, 4 F0_30, 5 Tc_30 ... 29 Tc_2475
        const char *valore;
        const char *atteso;
    };
    const Caso casi[] = {
        {0, "0", "riga 3: ID 0 non positivo"},
        {0, "-7", "riga 3: ID -7 non positivo"},
        {3, "0", "riga 3: ag_30 non valido: \"0\" (deve essere maggiore di zero)"},
        {24, "-1.2", "riga 3: ag_975 non valido: \"-1.2\""},
        {4, "-0", "riga 3: F0_30 non valido"},
        {29, "0.0", "riga 3: Tc_2475 non valido"},
        {5, "inf", "riga 3: Tc_30 non valido: \"inf\""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.valore) + " in column " + std::to_string(c.colonna));
        std::vector<std::string> campi;
        std::stringstream riga(righe[2]);
        for (std::string campo; std::getline(riga, campo, ',');) campi.push_back(campo);
        // campi is rebuilt from the unchanged line on each case, so exactly one bad value is
        // present per run.
        campi[static_cast<std::size_t>(c.colonna)] = c.valore;
        {
            // The file is truncated and rewritten. The scope closes the stream so the content is
            // flushed before the import reads it.
            std::ofstream f(dati / kTabellaGriglia, std::ios::trunc);
            for (std::size_t i = 0; i < righe.size(); ++i) {
                if (i != 2) {
                    f << righe[i] << '\n';
                    continue;
                }
                // Fields are re-joined with commas and no quoting, which matches how they were
                // split.
                for (std::size_t k = 0; k < campi.size(); ++k) f << (k ? "," : "") << campi[k];
                f << '\n';
            }
        }
        const fs::path install = lavoro.percorso() / "install";
        try {
            ImportaCartella({dati, install, "2023-06", false}, [](const std::string &) {});
            ADD_FAILURE() << "expected an error";
        } catch (const engine::ErroreZentavo &e) {
            EXPECT_EQ(e.codice(), ZENTAVO_ERR_FORMATO);
            EXPECT_NE(std::string(e.what()).find(c.atteso), std::string::npos) << e.what();
        }
        // No grid file may reach the install when a value is rejected.
        EXPECT_FALSE(fs::exists(install / engine::kNomeFileGeoDati));
    }
}

TEST(Importazione, UnaNuovaImportazioneSenzaStradeRimuoveIlVecchioStratoDelleStrade)
{
    const CartellaTemporanea lavoro("importazione_strade");
    const fs::path dati = lavoro.percorso() / "dati", install = lavoro.percorso() / "install";
    GeneraDatiDimostrativi(dati);
    const fs::path strade = install / kShapeStrade;
    // Fake road files from an earlier import are placed beside a file the user added to the same
    // folder.
    fs::create_directories(strade.parent_path());
    for (const char *estensione : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
        std::ofstream(fs::path(strade).replace_extension(estensione)) << "roads of an earlier import";
    const fs::path altro = strade.parent_path() / "mio_strato.shp";
    std::ofstream(altro) << "a layer of the user";

    // The demonstration data has no roads, so this import must delete the old road layer, every
    // extension of it, and nothing else.
    ImportaCartella({dati, install, "2023-06", false}, [](const std::string &) {});
    for (const char *estensione : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
        EXPECT_FALSE(fs::exists(fs::path(strade).replace_extension(estensione))) << estensione;
    EXPECT_TRUE(fs::exists(altro)) << "other files of the install stay";
    EXPECT_TRUE(fs::exists(install / kShapeLaghi));
    // The municipality database of the new import is installed as usual.
    EXPECT_EQ(archivio::LeggeDatabaseComuni(install).size(), 6u);
}

TEST(Importazione, NomiDelleRegioniEDateDellEdizione)
{
    // The "/Südtirol" suffix is dropped, while Valle d'Aosta keeps its bilingual name, and an
    // unknown region is an error.
    EXPECT_EQ(RegioneElenco("Trentino-Alto Adige/Südtirol"), "Trentino-Alto Adige");
    EXPECT_EQ(RegioneElenco("Valle d'Aosta/Vallée d'Aoste"), "Valle d'Aosta/Vallée d'Aoste");
    EXPECT_EQ(RegioneElenco("Lazio"), "Lazio");
    EXPECT_THROW(RegioneElenco("Atlantide"), engine::ErroreZentavo);

    // A year-month gives the month in capitals and the year, and a full date adds the day.
    EXPECT_EQ(TestoEdizione("2023-06"), "GIUGNO 2023");
    EXPECT_EQ(TestoEdizione("2010-01-01"), "01 GENNAIO 2010");
    // Rejected forms: empty, year only, month 13, one-digit month, day 32, and words.
    for (const char *sbagliata : {"", "2023", "2023-13", "2023-6", "2023-06-32", "giugno 2023"})
        EXPECT_THROW(TestoEdizione(sbagliata), engine::ErroreZentavo) << sbagliata;
}

}  // namespace
}  // namespace zentavo::cli
