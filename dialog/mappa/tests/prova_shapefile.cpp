/*
 * Round-trip tests for Shapefile. A new polygon file gets fields inserted at chosen positions,
 * shapes and cell values, is saved by StopEditingShapes(true) and is read back. Edits require
 * StartEditingShapes on an opened file, and StopEditingShapes(false) discards them. SaveAs can
 * overwrite another shapefile and moves Filename to the new path only on success. Opening a
 * missing file leaves an empty object that still answers queries.
 */
#include <gtest/gtest.h>

#include "fixture_mappa.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// A municipality with an enclave and an exclave, written and read back: the
// rings must come back as one shape whose hole is still a hole.
TEST(Shapefile, CreaModificaSalvaERilegge) {
    CartellaTemporanea cartella;
    const std::string percorso = (cartella.percorso() / "Contorni.shp").string();
    Shapefile sf;
    ASSERT_TRUE(sf.CreateNew(percorso, kFormaPoligono));
    int campo = 0;
    // The position is both input and output: the requested slot goes in and the slot actually used
    // comes back.
    ASSERT_TRUE(sf.EditInsertField({"Lon", kCampoDouble, 18, 6}, campo));
    // Position 0 puts "Nome" before "Lon", so the final order is Nome, Lon, Id.
    campo = 0;  // inserted before "Lon"
    ASSERT_TRUE(sf.EditInsertField({"Nome", kCampoTesto, 40, 0}, campo));
    campo = 5;  // past the end: appended
    ASSERT_TRUE(sf.EditInsertField({"Id", kCampoIntero, 9, 0}, campo));
    // A position of 5 with two fields present lands at the end, index 2.
    EXPECT_EQ(campo, 2);
    int forma = 0;
    // One shape from three rings: an outer square, a hole at 3..7 inside it, and a separate square
    // at 20..22 belonging to the same shape.
    ASSERT_TRUE(sf.EditInsertShape(
        FormaDa(kFormaPoligono, {Quadrato(0, 0, 10, 10), Quadrato(3, 3, 7, 7), Quadrato(20, 0, 22, 2)}), forma));
    forma = 1;
    ASSERT_TRUE(sf.EditInsertShape(FormaDa(kFormaPoligono, {Quadrato(30, 0, 31, 1)}), forma));
    // The first index is the field and the second the shape, as the CellValue reads below confirm.
    ASSERT_TRUE(sf.EditCellValue(0, 0, QStringLiteral("Città di Prova")));
    ASSERT_TRUE(sf.EditCellValue(1, 0, 12.345678));
    ASSERT_TRUE(sf.EditCellValue(2, 0, 42));
    // Field 3 does not exist and shape 2 does not exist, so both writes are refused rather than
    // growing the table.
    EXPECT_FALSE(sf.EditCellValue(3, 0, 1));
    EXPECT_FALSE(sf.EditCellValue(0, 2, 1));
    ASSERT_TRUE(sf.StopEditingShapes(true)) << sf.UltimoErrore();

    Shapefile letto;
    ASSERT_TRUE(letto.Open(percorso)) << letto.UltimoErrore();
    EXPECT_EQ(letto.ShapeType(), kFormaPoligono);
    ASSERT_EQ(letto.NumShapes(), 2);
    ASSERT_EQ(letto.NumFields(), 3);
    EXPECT_EQ(letto.Field(0).Name, "Nome");
    EXPECT_EQ(letto.Field(1).Type, kCampoDouble);
    EXPECT_EQ(letto.Field(2).Type, kCampoIntero);
    EXPECT_EQ(letto.CellValue(0, 0).toString(), QStringLiteral("Città di Prova"));
    EXPECT_DOUBLE_EQ(letto.CellValue(1, 0).toDouble(), 12.345678);
    EXPECT_EQ(letto.CellValue(2, 0).toInt(), 42);
    // Shape 1's name was never set, so it reads back null, not an empty string.
    EXPECT_TRUE(letto.CellValue(0, 1).isNull());
    // (1,1) is in the outer ring, (5,5) in the hole, and (21,1) in the separate square. That
    // square belongs to shape 0 only.
    EXPECT_TRUE(letto.PointInShape(0, 1, 1));
    EXPECT_FALSE(letto.PointInShape(0, 5, 5));
    EXPECT_TRUE(letto.PointInShape(0, 21, 1));
    EXPECT_FALSE(letto.PointInShape(1, 21, 1));
    // The extents cover every shape, so xMax comes from shape 1's square at 30..31.
    EXPECT_DOUBLE_EQ(letto.Extents().xMax, 31);
}

TEST(Shapefile, AnnullareLaModificaRipristinaIlContenuto) {
    CartellaTemporanea cartella;
    const auto percorso = cartella.percorso() / "a.shp";
    ScriveShapefile(percorso, kFormaPunto, {"ID"}, {{FormaDa(kFormaPunto, {{{1, 2}}}), {"7"}}});
    Shapefile sf;
    ASSERT_TRUE(sf.Open(percorso.string()));
    int indice = 0;
    // Without StartEditingShapes an insert is refused and the file stays at one shape.
    EXPECT_FALSE(sf.EditInsertShape(FormaDa(kFormaPunto, {{{3, 4}}}), indice));  // not editing
    ASSERT_TRUE(sf.StartEditingShapes());
    ASSERT_TRUE(sf.EditInsertShape(FormaDa(kFormaPunto, {{{3, 4}}}), indice));
    // Shape 1 is the point just inserted; its ID gets "8".
    ASSERT_TRUE(sf.EditCellValue(0, 1, QStringLiteral("8")));
    EXPECT_EQ(sf.NumShapes(), 2);
    // Stopping without saving drops both the inserted shape and the cell edit.
    ASSERT_TRUE(sf.StopEditingShapes(false));
    EXPECT_EQ(sf.NumShapes(), 1);
    EXPECT_EQ(sf.CellValue(0, 0).toString(), QStringLiteral("7"));
}

TEST(Shapefile, SalvaConNomeESostituisce) {
    CartellaTemporanea cartella;
    const auto origine = cartella.percorso() / "a.shp";
    const auto copia = cartella.percorso() / "b.shp";
    ScriveShapefile(origine, kFormaLinea, {"N"},
                    {{FormaDa(kFormaLinea, {{{0, 0}, {1, 1}}}), {"x"}}, {FormaDa(kFormaLinea, {{{2, 2}, {3, 3}}}), {"y"}}});
    ScriveShapefile(copia, kFormaLinea, {"N"}, {{FormaDa(kFormaLinea, {{{9, 9}, {8, 8}}}), {"z"}}});

    Shapefile sf;
    ASSERT_TRUE(sf.Open(origine.string()));
    // The target already holds a different one-shape file; saving replaces it with the source's
    // two shapes.
    ASSERT_TRUE(sf.SaveAs(copia.string())) << sf.UltimoErrore();
    EXPECT_EQ(sf.Filename(), copia.string());
    Shapefile letto;
    ASSERT_TRUE(letto.Open(copia.string()));
    EXPECT_EQ(letto.NumShapes(), 2);
    EXPECT_EQ(letto.CellValue(0, 1).toString(), QStringLiteral("y"));
    // Nothing of the temporary folder stays behind.
    int voci = 0;
    // A directory adds 100 and a file adds 1, so any leftover directory pushes the total to 100 or
    // more, whatever the number of files.
    for (const auto &voce : fs::directory_iterator(cartella.percorso())) voci += voce.is_directory() ? 100 : 1;
    EXPECT_LT(voci, 100);

    // Saving into a missing folder fails, sets an error and keeps Filename at the last good path.
    EXPECT_FALSE(sf.SaveAs((cartella.percorso() / "manca" / "c.shp").string()));
    EXPECT_FALSE(sf.UltimoErrore().empty());
    EXPECT_EQ(sf.Filename(), copia.string());
}

// A failed Open leaves zero shapes, invalid extents and an error. Reading an absent cell gives
// null instead of failing.
TEST(Shapefile, FileMancanteLasciaUnoShapefileVuoto) {
    Shapefile sf;
    EXPECT_FALSE(sf.Open("/nessuna/cartella/x.shp"));
    EXPECT_EQ(sf.NumShapes(), 0);
    EXPECT_FALSE(sf.Extents().Valida());
    EXPECT_FALSE(sf.UltimoErrore().empty());
    EXPECT_TRUE(sf.CellValue(0, 0).isNull());
}

}  // namespace
}  // namespace zentavo::mappa::prova
