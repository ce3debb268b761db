// Batch output against the library's own export, and the workbook's layout.
#include <gtest/gtest.h>

#include <cpl_vsi.h>

#include <fstream>
#include <sstream>

#include "cartelle_prova.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/lotto.hpp"
#include "zentavo/cli/punti_sismici.hpp"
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
    EXPECT_FALSE(fs::exists(lavoro.percorso() / "PuntiSismici.xls.tmp"));
}

}  // namespace
}  // namespace zentavo::cli
