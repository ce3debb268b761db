/*
 * Checks ScriveContorniFile, which turns a four-vertex mesh into a one-polygon outline shapefile
 * in a Shape subfolder and writes a copy at the top of the given folder. Each written file is read
 * back twice: through the project's Shapefile reader and straight through GDAL's OGR. Both readers
 * must find the same closed ring of five vertices and two double fields, Lon and Lat. A second
 * write must replace the first without leaving any extra files. The error tests block the folder
 * in several ways and hand the write to AttendeErroreFile together with that folder.
 */
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "file_prova.hpp"
#include "fixture_mappa.hpp"
#include "form/contorni.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

using Maglia = std::array<VerticeContorno, 4>;

// Slots as the engine fills them: nearest, diagonal, northing step, easting
// step. The site north-east of the nearest point makes the ring run
// counter-clockwise, north-west clockwise: GDAL would turn the first around.
// Nine decimals check that eight survive the .dbf.
const Maglia kMagliaNordEst = {{{12.500000001, 41.900000002},
                                {12.566666667, 41.950000004},
                                {12.500000003, 41.950123456},
                                {12.566666668, 41.900000005}}};
// The same slot order as above, mirrored west of the nearest point, so the ring winds the other
// way.
const Maglia kMagliaNordOvest = {{{12.5, 41.9}, {12.4375, 41.95}, {12.5, 41.95}, {12.4375, 41.9}}};

// Slot indices in the order the ring must list them: northing step, nearest, easting step,
// diagonal, and back to the first to close it. Both meshes expect this one order, whichever way it
// winds.
constexpr std::array<int, 5> kAnelloAtteso = {2, 0, 3, 1, 2};

// Reads through the project's reader. It expects a polygon type, one shape and one part, the ring
// in slot order, and fields holding slot 2.
void VerificaConShapefile(const std::string &percorso, const Maglia &maglia) {
    SCOPED_TRACE(percorso);
    Shapefile letto;
    ASSERT_TRUE(letto.Open(percorso)) << letto.UltimoErrore();
    EXPECT_EQ(letto.ShapeType(), kFormaPoligono);
    ASSERT_EQ(letto.NumShapes(), 1);
    ASSERT_EQ(letto.Shape(0).Parti().size(), 1u);
    const auto &anello = letto.Shape(0).Parti()[0];
    ASSERT_EQ(anello.size(), kAnelloAtteso.size());
    for (size_t i = 0; i < anello.size(); ++i) {
        // The .shp holds doubles: exact.
        EXPECT_EQ(anello[i].x(), maglia[kAnelloAtteso[i]].lon) << i;
        EXPECT_EQ(anello[i].y(), maglia[kAnelloAtteso[i]].lat) << i;
    }
    ASSERT_EQ(letto.NumFields(), 2);
    EXPECT_EQ(letto.Field(0).Name, "Lon");
    EXPECT_EQ(letto.Field(1).Name, "Lat");
    EXPECT_EQ(letto.Field(0).Type, kCampoDouble);
    EXPECT_EQ(letto.Field(1).Type, kCampoDouble);
    // The fields carry slot 2, the northing step. The tolerance of 1e-8 allows for the eight
    // decimals the .dbf keeps: 41.950123456 may read back as 41.95012346.
    EXPECT_NEAR(letto.CellValue(0, 0).toDouble(), maglia[2].lon, 1e-8);
    EXPECT_NEAR(letto.CellValue(1, 0).toDouble(), maglia[2].lat, 1e-8);
}

// Straight through OGR, as another GIS program would read the file.
void VerificaConOgr(const std::string &percorso, const Maglia &maglia) {
    SCOPED_TRACE(percorso);
    // Drivers must be registered before GDALDataset::Open can recognise the shapefile.
    GDALAllRegister();
    std::unique_ptr<GDALDataset> ds(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    ASSERT_TRUE(ds);
    OGRLayer *layer = ds->GetLayer(0);
    // wkbFlatten drops the 2.5D and measure flags, so only the base geometry type is compared.
    EXPECT_EQ(wkbFlatten(layer->GetGeomType()), wkbPolygon);
    ASSERT_EQ(layer->GetFeatureCount(), 1);
    const OGRFeatureDefn *definizione = layer->GetLayerDefn();
    ASSERT_EQ(definizione->GetFieldCount(), 2);
    EXPECT_STREQ(definizione->GetFieldDefn(0)->GetNameRef(), "Lon");
    EXPECT_STREQ(definizione->GetFieldDefn(1)->GetNameRef(), "Lat");
    EXPECT_EQ(definizione->GetFieldDefn(0)->GetType(), OFTReal);
    EXPECT_EQ(definizione->GetFieldDefn(1)->GetType(), OFTReal);
    // The caller owns what GetNextFeature returns, so the unique_ptr releases it.
    std::unique_ptr<OGRFeature> elemento(layer->GetNextFeature());
    ASSERT_TRUE(elemento);
    EXPECT_NEAR(elemento->GetFieldAsDouble(0), maglia[2].lon, 1e-8);
    EXPECT_NEAR(elemento->GetFieldAsDouble(1), maglia[2].lat, 1e-8);
    const OGRGeometry *geometria = elemento->GetGeometryRef();
    ASSERT_TRUE(geometria);
    ASSERT_EQ(wkbFlatten(geometria->getGeometryType()), wkbPolygon);
    // The type check just above is what makes this cast to a polygon valid.
    const OGRPolygon &poligono = *geometria->toPolygon();
    EXPECT_EQ(poligono.getNumInteriorRings(), 0);
    const OGRLinearRing &anello = *poligono.getExteriorRing();
    ASSERT_EQ(anello.getNumPoints(), static_cast<int>(kAnelloAtteso.size()));
    for (int i = 0; i < anello.getNumPoints(); ++i) {
        EXPECT_EQ(anello.getX(i), maglia[kAnelloAtteso[i]].lon) << i;
        EXPECT_EQ(anello.getY(i), maglia[kAnelloAtteso[i]].lat) << i;
    }
}

// Collects only the entries directly inside the folder, without recursing, as a set so that
// listing order does not matter.
std::set<std::string> Nomi(const fs::path &cartella) {
    std::set<std::string> nomi;
    for (const auto &voce : fs::directory_iterator(cartella)) nomi.insert(voce.path().filename().string());
    return nomi;
}

TEST(Contorni, AnelloCampiERitornoInEntrambiIFileInOgniVerso) {
    // Both windings go through the same checks, each in a fresh folder.
    for (const Maglia *maglia : {&kMagliaNordEst, &kMagliaNordOvest}) {
        CartellaTemporanea cartella;
        const auto contorni = ScriveContorniFile(cartella.conSeparatore(), *maglia);
        const std::string principale = (cartella.percorso() / "Shape" / "Contorni.shp").string();
        const std::string copia = (cartella.percorso() / "Contorni.shp").string();

        ASSERT_TRUE(contorni);
        EXPECT_EQ(contorni->Filename(), principale);
        // The returned shapefile is already out of edit mode and holds the single outline.
        EXPECT_FALSE(contorni->InModifica());
        EXPECT_EQ(contorni->NumShapes(), 1);
        for (const auto &percorso : {principale, copia}) {
            VerificaConShapefile(percorso, *maglia);
            VerificaConOgr(percorso, *maglia);
        }
    }
}

TEST(Contorni, UnaSecondaConfermaSostituisceLaPrima) {
    CartellaTemporanea cartella;
    ScriveContorniFile(cartella.conSeparatore(), kMagliaNordOvest);
    ScriveContorniFile(cartella.conSeparatore(), kMagliaNordEst);
    VerificaConShapefile((cartella.percorso() / "Shape" / "Contorni.shp").string(), kMagliaNordEst);
    VerificaConShapefile((cartella.percorso() / "Contorni.shp").string(), kMagliaNordEst);
    // No temporary folder or leftover of the first write stays behind.
    const std::set<std::string> attesi = {"Contorni.cpg", "Contorni.dbf", "Contorni.shp", "Contorni.shx"};
    EXPECT_EQ(Nomi(cartella.percorso() / "Shape"), attesi);
    // The top level holds the copy's four files and the Shape folder, nothing else.
    auto inCima = attesi;
    inCima.insert("Shape");
    EXPECT_EQ(Nomi(cartella.percorso()), inCima);
}

void ErroreScrivendoIn(const std::string &cartella) {
    AttendeErroreFile([&] { ScriveContorniFile(cartella, kMagliaNordEst); }, cartella);
}

TEST(Contorni, CartellaCheNonSiPuoScrivereDaErroreFile) {
    CartellaTemporanea cartella;
    // A subfolder that does not exist.
    ErroreScrivendoIn((cartella.percorso() / "manca" / "").string());

    // "Shape" taken by a file: the main outline cannot be written.
    CartellaTemporanea conFile;
    std::ofstream(conFile.percorso() / "Shape") << "x";
    ErroreScrivendoIn(conFile.conSeparatore());

    // The copy's old name taken by a folder that cannot be deleted.
    CartellaTemporanea conCartella;
    fs::create_directories(conCartella.percorso() / "Contorni.shp" / "dentro");
    ErroreScrivendoIn(conCartella.conSeparatore());
}

TEST(Contorni, CartellaDiSolaLetturaDaErroreFile) {
    // Root ignores permission bits, so the write would succeed and the check would be meaningless.
    if (geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    CartellaTemporanea cartella;
    fs::create_directory(cartella.percorso() / "Shape");
    ASSERT_EQ(chmod((cartella.percorso() / "Shape").c_str(), 0555), 0);
    // Both Shape and its parent are made read-only, so neither the main outline nor the copy can
    // be written.
    ASSERT_EQ(chmod(cartella.percorso().c_str(), 0555), 0);
    ErroreScrivendoIn(cartella.conSeparatore());
    // Write permission is given back so that the temporary folder can be removed afterwards.
    chmod(cartella.percorso().c_str(), 0755);
    chmod((cartella.percorso() / "Shape").c_str(), 0755);
}

}  // namespace
}  // namespace zentavo::mappa::prova
