// The build's install folder made from the real data (skipped when the build
// found none): the municipality database against the installed shapes.
#include <gtest/gtest.h>

#include <ogrsf_frmts.h>

#include <cmath>
#include <sstream>

#include "cartelle_prova.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/cli/cerca_comune.hpp"
#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/importa_confini.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;

class DatiReali : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP inside SetUp stops the test before its body runs, so install_ is only set and
        // read when the build found real data.
        if (!prova::InstallazioneConDatiReali()) GTEST_SKIP() << "the build found no real data";
        install_ = prova::InstallazioneDellaBuild();
    }
    // Root of the build's install folder: the municipality database and every shape are opened
    // relative to it.
    fs::path install_;
};

// The point CercaComune returns for Roma must fall inside the shape that Roma's database row
// points to, and must carry the stored altitude.
TEST_F(DatiReali, RomaStaDentroLaFormaDelSuoComune)
{
    const ComuneTrovato roma = CercaComune(install_, "Roma");
    const auto tabella = archivio::LeggeDatabaseComuni(install_);
    // The database row is looked up on its own by its stored short-string name, so that its shape
    // index can be checked against CercaComune's point.
    const auto it = std::find_if(tabella.begin(), tabella.end(),
                                 [](const TCoordComune &c) { return testo::LeggeStringaCorta(c.Nome) == "Roma"; });
    // ASSERT ends the test here when no row matches, so the end iterator is never dereferenced
    // below.
    ASSERT_NE(it, tabella.end());
    auto comuni = ApreShape(install_ / kShapeComuni);
    // Id_sf_COM is used directly as the feature id in the municipality layer, and the unique_ptr
    // owns the returned feature. Reading the name from field 6 confirms that the id and the shape
    // agree.
    std::unique_ptr<OGRFeature> forma(StratoUnico(*comuni, kShapeComuni).GetFeature(it->Id_sf_COM));
    EXPECT_STREQ(forma->GetFieldAsString(6), "Roma");
    // OGRPoint takes x before y, so longitude goes first.
    const OGRPoint punto(roma.lon, roma.lat);
    EXPECT_TRUE(forma->GetGeometryRef()->Contains(&punto));
    // Exact float comparison: 20.0f is exactly representable, so any other stored altitude fails.
    EXPECT_EQ(roma.altitudine, 20.0f);
}

// Every database row must index inside all three layers and carry the same names that those
// features hold.
TEST_F(DatiReali, OgniNumeroDiFormaStaNellIntervalloEINomiCoincidono)
{
    const auto tabella = archivio::LeggeDatabaseComuni(install_);
    EXPECT_EQ(tabella.size(), 7899u);
    // The datasets must outlive r, p and c, because each layer reference belongs to its dataset.
    auto regioni = ApreShape(install_ / kShapeRegioni), province = ApreShape(install_ / kShapeProvince),
         comuni = ApreShape(install_ / kShapeComuni);
    OGRLayer &r = StratoUnico(*regioni, kShapeRegioni), &p = StratoUnico(*province, kShapeProvince),
             &c = StratoUnico(*comuni, kShapeComuni);
    std::vector<std::string> nomiRegioni, nomiProvince, nomiComuni;
    // Features are pushed in layer order, so a vector index stands for the feature position that
    // the Id_sf_ fields are checked against.
    for (auto &f : r) nomiRegioni.push_back(f->GetFieldAsString(1));
    for (auto &f : p) nomiProvince.push_back(f->GetFieldAsString(2));
    for (auto &f : c) nomiComuni.push_back(f->GetFieldAsString(6));
    // These sizes match the bounds tested in the loop below, so those range checks also guard the
    // vector indexing.
    ASSERT_EQ(nomiRegioni.size(), 20u);
    ASSERT_EQ(nomiProvince.size(), 107u);
    ASSERT_EQ(nomiComuni.size(), 7899u);

    int senzaAltitudine = 0;
    for (const TCoordComune &m : tabella) {
        // The database stores names in Windows-1252; converting them to UTF-8 makes accented names
        // comparable with the shape fields.
        const std::string nome = testo::Utf8DaWindows1252(testo::LeggeStringaCorta(m.Nome));
        // A bad index ends the test at the first offending row, and the message names it, before
        // any out-of-range element is read.
        ASSERT_TRUE(m.Id_sf_COM >= 0 && m.Id_sf_COM < 7899) << nome;
        ASSERT_TRUE(m.Id_sf_PROV >= 0 && m.Id_sf_PROV < 107) << nome;
        ASSERT_TRUE(m.Id_sf_REG >= 0 && m.Id_sf_REG < 20) << nome;
        EXPECT_EQ(nomiComuni[m.Id_sf_COM], nome);
        EXPECT_EQ(nomiProvince[m.Id_sf_PROV], testo::Utf8DaWindows1252(testo::LeggeStringaCorta(m.Prov))) << nome;
        // MaiuscoleAscii runs before the conversion to UTF-8, so only ASCII letters are
        // capitalised. The region field is therefore compared in capitals.
        EXPECT_EQ(nomiRegioni[m.Id_sf_REG], testo::Utf8DaWindows1252(testo::MaiuscoleAscii(testo::LeggeStringaCorta(m.Reg)))) << nome;
        // A missing altitude is stored as NaN. The count of such rows is held to a fixed total.
        if (std::isnan(m.Alt)) ++senzaAltitudine;
    }
    EXPECT_EQ(senzaAltitudine, 35);
}


// Names as people type them, against the official list.
TEST_F(DatiReali, IComuniSiTrovanoCoiNomiCheLaGenteDigita)
{
    // scritto is the name as typed, provincia is a filter ("" means none), and trovato is the
    // official name expected, or nullptr when the lookup must throw.
    struct Caso {
        const char *scritto, *provincia, *trovato;
    };
    const Caso casi[] = {
        {"Reggio Calabria", "", "Reggio di Calabria"},
        {"Reggio Emilia", "", "Reggio nell'Emilia"},
        {"Bolzano", "", "Bolzano/Bozen"},
        {"Bozen", "", "Bolzano/Bozen"},
        {"Cefalu", "", "Cefalù"},
        {"CEFALÙ", "", "Cefalù"},
        {"cefalu'", "", "Cefalù"},
        {"L’Aquila", "", "L'Aquila"},
        {"Montecatini Terme", "", "Montecatini-Terme"},
        {"Roma ", "", "Roma"},
        {"Lecce", "LE", "Lecce"},
        {"Lecce", "lecce", "Lecce"},
        {"Castello", "BZ", nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.scritto);
        if (!c.trovato) {
            EXPECT_THROW(CercaComune(install_, c.scritto, c.provincia), engine::ErroreZentavo);
            continue;
        }
        // Only the returned name is compared, so a case checks which municipality is chosen, not
        // its coordinates.
        EXPECT_EQ(CercaComune(install_, c.scritto, c.provincia).nome, c.trovato);
    }
}

TEST_F(DatiReali, UnNomeSconosciutoSuggerisceIPiuVicini)
{
    // Returns the error text, or "found" when nothing was thrown, so a lookup that succeeds fails
    // both checks.
    const auto messaggio = [&](const std::string &nome) {
        try {
            CercaComune(install_, nome);
        } catch (const engine::ErroreZentavo &e) {
            return std::string(e.what());
        }
        return std::string("found");
    };
    EXPECT_NE(messaggio("Milno").find("Forse intendevi: Milano (Milano)"), std::string::npos) << messaggio("Milno");
    // The trailing space means the message must list a longer name that begins with "San
    // Giovanni", not just echo the typed text.
    EXPECT_NE(messaggio("San Giovanni").find("San Giovanni "), std::string::npos) << messaggio("San Giovanni");
}

// The whole report for Roma on the real grid, frozen: any change to the
// municipality's point, its rounding, the datum shift, the mesh search or the
// interpolation shows up here as a changed line.
TEST_F(DatiReali, IlRapportoDiRomaECongelato)
{
    // Only the folder and the municipality are set. Every other field keeps its default, which the
    // frozen heading shows as VN 50 and class II.
    ArgomentiParametri a;
    a.cartella = install_;
    a.comune = "Roma";
    std::ostringstream uscita;
    // The report is written to the given stream, and 0 is the success status.
    ASSERT_EQ(ComandoParametri(a, uscita), 0);
    const std::string testo = uscita.str();
    // The heading runs up to and including the first blank line, and it holds kVersioneZentavo. If
    // no blank line exists, npos + 2 wraps to 1 and the one-character heading fails the check.
    const std::string heading = testo.substr(0, testo.find("\n\n") + 2);
    EXPECT_EQ(heading, std::string("Zentavo ") + libreria::kVersioneZentavo +
                           " - Azione sismica di progetto secondo il D.M. 14/01/2008\n"
                           "Vita nominale VN = 50 anni; classe d'uso II (CU = 1.0); VR = VN x CU = 50 anni\n"
                           "Coordinate del sito (WGS84): lon 12.4837, lat 41.8928; in ED50: lon 12.484626, "
                           "lat 41.893791 (spostamento 134 m)\n"
                           "Griglia di riferimento: Allegato B al D.M. 14/01/2008, 10751 punti; elenchi dei comuni: "
                           "GIUGNO 2023\n\n");
    // The rest is compared byte for byte, tabs and trailing tabs included.
    EXPECT_EQ(testo.substr(heading.size()),
              "Comune di Roma - Coordinate sito (Datum - ED50) : Longitudine = 12.4846° ; Latitudine = 41.8938°; "
              "Altitudine = 20.00 metri s.l.m.\n"
              "\n"
              "Punti della maglia:\t28290 \t28291 \t28512 \t28513 \t\n"
              "\n"
              "Valori dei parametri ag, Fo, Tc* per i periodi di ritorno TR associati a ciascun Stato Limite\n"
              "STATO LIMITE        TR [anni]\t\tag [g]\t\t  Fo\t\tTc* [s]\n"
              "    SLO\t\t   30\t\t\t0.043\t\t2.536\t\t0.256\n"
              "    SLD\t\t   50\t\t\t0.055\t\t2.503\t\t0.269\n"
              "    SLV\t\t  475\t\t\t0.121\t\t2.627\t\t0.294\n"
              "    SLC\t\t  975\t\t\t0.151\t\t2.615\t\t0.303\n");
}

}  // namespace
}  // namespace zentavo::cli
