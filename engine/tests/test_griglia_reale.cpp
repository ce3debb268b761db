// With the decree's grid table present: a grid file built from it gives, at
// each grid point's own coordinates, that point's values for the reference
// periods of VN 50, class II (475, 975, 50, 30 years).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "griglia_prova.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

// ZENTAVO_DATA_DIR is a string-literal macro, and literal concatenation forms the table path.
const std::filesystem::path kTabella = ZENTAVO_DATA_DIR "/griglia/ntc2008_griglia.csv";

// Each row after the header has 30 comma-separated fields: id, lon and lat, then ag, Fo and Tc for
// each of the nine periods. Period k therefore starts at field 3 + 3k, so period 6 is in fields 21
// to 23.
std::vector<PuntoRiferimento> LeggeTabella()
{
    std::ifstream file(kTabella);
    std::string riga;
    std::getline(file, riga);  // header
    std::vector<PuntoRiferimento> punti;
    while (std::getline(file, riga)) {
        std::istringstream campi(riga);
        std::string campo;
        std::vector<std::string> v;
        while (std::getline(campi, campo, ',')) v.push_back(campo);
        // A row with the wrong field count stops the test rather than shifting every later value.
        if (v.size() != 30) throw std::runtime_error("bad row: " + riga);
        PuntoRiferimento p;
        p.id = std::stoi(v[0]);
        p.lon = std::strtof(v[1].c_str(), nullptr);
        p.lat = std::strtof(v[2].c_str(), nullptr);
        for (int k = 0; k < kNumTR; ++k) {
            p.ag[k] = std::strtof(v[3 + 3 * k].c_str(), nullptr);
            p.Fo[k] = std::strtof(v[4 + 3 * k].c_str(), nullptr);
            p.Tc[k] = std::strtof(v[5 + 3 * k].c_str(), nullptr);
        }
        punti.push_back(p);
    }
    return punti;
}

TEST(GrigliaReale, ValoriAiPuntiDellaGriglia)
{
    // The test is skipped, not failed, when the data folder has no table.
    if (!std::filesystem::exists(kTabella)) GTEST_SKIP() << "no grid table at " << kTabella;
    const std::vector<PuntoRiferimento> punti = LeggeTabella();
    ASSERT_EQ(punti.size(), static_cast<std::size_t>(kPuntiGriglia));

    prova::CartellaTemporanea cartella;
    // The grid goes through a file and is read back, so the file writer and reader are covered
    // along with the computation.
    ScriveGeoDati((cartella.percorso() / "GeoDati.dat").string(), *CostruisceGriglia(punti));
    auto motore = std::make_unique<TMotoreGIS>();
    LeggeGeoDati((cartella.percorso() / "GeoDati.dat").string(), motore->GrigliaGeoDati);

    int suIsola = 0;
    for (const PuntoRiferimento &p : punti) {
        TGIS_DatiOut rec{};
        // The site is the grid point itself, so the expected values are that point's own table
        // values.
        CalcolaSito(*motore, 5, p.lon, p.lat, 50, 2, rec);
        ASSERT_GE(int32_t{rec.NumVert}, 1);
        // Island points whose mesh has at most two vertices are only checked for taking four
        // points in NumPunti[3]. They are counted and skip the value comparison.
        if (rec.NumVert <= 2 && ZonaIsola(p.lon, p.lat) != 0) {
            ++suIsola;
            EXPECT_EQ(int32_t{rec.NumPunti[3]}, 4) << "point " << p.id << " takes the island's corners";
            continue;
        }
        const struct {
            const TGIS_ParZS &stato;
            int k;
        } attesi[] = {{rec.SLV, 6}, {rec.SLC, 7}, {rec.SLD, 1}, {rec.SLO, 0}};
        for (const auto &a : attesi) {
            // The table gives ag in tenths of g, hence the division by 10 before comparing with
            // the state's ag.
            EXPECT_FLOAT_EQ(a.stato.ag, p.ag[a.k] / 10) << "point " << p.id << " period " << a.k;
            EXPECT_FLOAT_EQ(a.stato.Fo, p.Fo[a.k]) << "point " << p.id << " period " << a.k;
            EXPECT_FLOAT_EQ(a.stato.Tc_s, p.Tc[a.k]) << "point " << p.id << " period " << a.k;
        }
    }
    // The cap keeps the island skip from hiding a failure across many points.
    EXPECT_LT(suIsola, 10);
}

}  // namespace
}  // namespace zentavo::engine
