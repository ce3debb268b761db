/*
 * Builds fixtures for the map tests. ScriveShapefile turns shapes and rows of text into a
 * shapefile; CreaInstallazione uses it, with the grid writer and the municipality database writer,
 * to lay out an install folder whose layers line up: municipality shapes 0, 1 and 2 hold the
 * reference points of records Uno (2, 2), Due (6, 2) and Tre (2, 6). InMemoria builds shapes
 * without files.
 */
#include "fixture_mappa.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/engine/scrittura_griglia.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::mappa::prova {

namespace fs = std::filesystem;

Forma FormaDa(int tipo, std::initializer_list<Anello> parti) {
    Forma forma(tipo);
    // A new part before each ring, so each list becomes its own part, even a single point.
    for (const auto &parte : parti) {
        forma.NuovaParte();
        for (const auto &p : parte) forma.InsertPoint(p.x(), p.y());
    }
    return forma;
}

Anello Quadrato(double x0, double y0, double x1, double y1) {
    // Five points, the first repeated to close the ring; with y up the order runs clockwise, the
    // order shapefiles use for outer rings.
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
}

void ScriveShapefile(const fs::path &percorso, int tipo, const std::vector<std::string> &campi,
                     const std::vector<RigaFixture> &righe) {
    fs::create_directories(percorso.parent_path());
    Shapefile sf;
    // ASSERT_TRUE returns from this void function on failure, so nothing after a failed step is
    // written.
    ASSERT_TRUE(sf.CreateNew(percorso.string(), tipo));
    for (int i = 0; i < static_cast<int>(campi.size()); ++i) {
        int posizione = i;
        ASSERT_TRUE(sf.EditInsertField({campi[i], kCampoTesto, 40, 0}, posizione));
    }
    for (int k = 0; k < static_cast<int>(righe.size()); ++k) {
        int indice = k;
        ASSERT_TRUE(sf.EditInsertShape(righe[k].forma, indice));
        for (int i = 0; i < static_cast<int>(righe[k].valori.size()); ++i)
            ASSERT_TRUE(sf.EditCellValue(i, k, righe[k].valori[i]));
    }
    // Commits the edits; on failure the message carries the shapefile's last error.
    ASSERT_TRUE(sf.StopEditingShapes(true)) << sf.UltimoErrore();
}

namespace {

void ScriveGriglia(const fs::path &cartella) {
    // Points run 100 to a row, 0.001° apart: point 257 has id 10257 at lon 10.057, lat 42.002.
    std::vector<engine::PuntoRiferimento> punti(engine::kPuntiGriglia);
    for (int k = 0; k < engine::kPuntiGriglia; ++k) {
        engine::PuntoRiferimento &p = punti[k];
        p.id = 10000 + k;
        p.lon = 10.0f + 0.001f * static_cast<float>(k % 100);
        p.lat = 42.0f + 0.001f * static_cast<float>(k / 100);
        for (int t = 0; t < engine::kNumTR; ++t) {
            p.ag[t] = 2.0f;
            p.Fo[t] = 2.5f;
            p.Tc[t] = 0.3f;
        }
        // Every point gets kAgComune in block 6; points 0, 1 and 2 are then given the other three
        // values.
        p.ag[6] = kAgComune;
    }
    punti[0].ag[6] = kAgMassimo;
    punti[1].ag[6] = kAgMinimo;
    punti[2].ag[6] = kAgClasse5;
    engine::ScriveGeoDati((cartella / engine::kNomeFileGeoDati).string(), *engine::CostruisceGriglia(punti));
}

}  // namespace

TCoordComune Comune(const char *nome, float lon, float lat, float alt, int32_t forma, const char *provincia,
                    const char *regione, int32_t formaProvincia, int32_t formaRegione) {
    TCoordComune c{};
    // Stored as Windows-1252, the encoding NomeDi and the others read back.
    testo::ImpostaStringaCorta(c.Nome, testo::Windows1252DaUtf8(nome));
    testo::ImpostaStringaCorta(c.Prov, testo::Windows1252DaUtf8(provincia));
    testo::ImpostaStringaCorta(c.Reg, testo::Windows1252DaUtf8(regione));
    c.Lon = lon;
    c.Lat = lat;
    c.Alt = alt;
    c.Id_sf_COM = forma;
    c.Id_sf_PROV = formaProvincia;
    c.Id_sf_REG = formaRegione;
    return c;
}

void CreaInstallazione(const fs::path &cartella, bool conStrade) {
    ScriveGriglia(cartella);
    // Due's NaN altitude is the table's "unknown", which AltitudinePerSito turns into no altitude.
    const std::vector<TCoordComune> comuni = {Comune("Uno", 2, 2, 100, 0), Comune("Due", 6, 2, NAN, 1),
                                              Comune("Tre", 2, 6, 300, 2)};
    archivio::ScriveDatabaseComuni(cartella, comuni);
    const fs::path shape = cartella / "Shape";
    // Alfa covers every municipality square; Beta, at 10..20, has no province or municipality but
    // holds grid point 10002, the lake and the river.
    ScriveShapefile(shape / "regioni2010/reg2010_s.shp", kFormaPoligono, {"COD_REG", "NOME"},
                    {{FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10)}), {"01", "Alfa"}},
                     {FormaDa(kFormaPoligono, {Quadrato(10, 0, 20, 10)}), {"02", "Beta"}}});
    ScriveShapefile(shape / "province2010/prov2010_s.shp", kFormaPoligono, {"COD_PROV", "COD_REG", "NOME"},
                    {{FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10)}), {"001", "01", "Provincia Alfa"}}});
    // The squares cover 0..8 × 0..4 and 0..4 × 4..8, leaving 4..8 × 4..8 without a municipality.
    ScriveShapefile(shape / "comuni2010/com2010_s.shp", kFormaPoligono, {"A", "B", "C", "D", "E", "F", "NOME"},
                    {{FormaDa(kFormaPoligono, {Quadrato(0, 0, 4, 4)}), {"", "", "", "", "", "", "Uno"}},
                     {FormaDa(kFormaPoligono, {Quadrato(4, 0, 8, 4)}), {"", "", "", "", "", "", "Due"}},
                     {FormaDa(kFormaPoligono, {Quadrato(0, 4, 4, 8)}), {"", "", "", "", "", "", "Tre"}}});
    // These ids match the first three grid points, though their positions differ from the grid's
    // coordinates near lon 10°, lat 42°.
    ScriveShapefile(shape / "Griglia/Griglia.shp", kFormaPunto, {"ID"},
                    {{FormaDa(kFormaPunto, {{{2, 2}}}), {"10000"}},
                     {FormaDa(kFormaPunto, {{{5, 5}}}), {"10001"}},
                     {FormaDa(kFormaPunto, {{{15, 5}}}), {"10002"}}});
    ScriveShapefile(shape / "Dettagli/ITA_water_areas_dcw.shp", kFormaPoligono, {"nome"},
                    {{FormaDa(kFormaPoligono, {Quadrato(12, 2, 14, 4)}), {"Lago"}}});
    ScriveShapefile(shape / "Dettagli/ITA_water_lines_dcw.shp", kFormaLinea, {"nome"},
                    {{FormaDa(kFormaLinea, {{{12, 8}, {18, 8}}}), {"Fiume"}}});
    // The roads line runs at y 9 across region Alfa.
    if (conStrade)
        ScriveShapefile(shape / "Dettagli/ITA_roads.shp", kFormaLinea, {"nome"},
                        {{FormaDa(kFormaLinea, {{{1, 9}, {9, 9}}}), {"Strada"}}});
}

}  // namespace zentavo::mappa::prova

namespace zentavo::mappa::prova {

std::shared_ptr<Shapefile> InMemoria(int tipo, const std::vector<Forma> &forme) {
    auto sf = std::make_shared<Shapefile>();
    // An empty path keeps it in memory; results go unchecked here, unlike in ScriveShapefile.
    sf->CreateNew("", tipo);
    for (const auto &forma : forme) {
        // Appends: each new shape's index is the current count.
        int indice = sf->NumShapes();
        sf->EditInsertShape(forma, indice);
    }
    return sf;
}

}  // namespace zentavo::mappa::prova
