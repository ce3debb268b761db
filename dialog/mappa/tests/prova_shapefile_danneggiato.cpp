// Damaged shapefiles, made here from a sound one: GDAL's errors while
// reading are caught, the layer says it is damaged and how, and the form
// names the file in its status line and once in a message.
#include <gtest/gtest.h>

#include <QStatusBar>
#include <QTest>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>

#include "fixture_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/scelte_utente.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa::prova {
namespace {

namespace fs = std::filesystem;

// Three squares; record k of the .shp starts at byte 100 + k * 136.
void ScriveSano(const fs::path &shp) {
    ScriveShapefile(shp, kFormaPoligono, {"NOME"},
                    {{FormaDa(kFormaPoligono, {Quadrato(0, 0, 1, 1)}), {"a"}},
                     {FormaDa(kFormaPoligono, {Quadrato(1, 0, 2, 1)}), {"b"}},
                     {FormaDa(kFormaPoligono, {Quadrato(2, 0, 3, 1)}), {"c"}}});
}

// Offsets inside the first polygon record: its first part index, its first x.
constexpr std::streamoff kPrimaParte = 100 + 8 + 4 + 32 + 4 + 4;
// The single part index is four bytes, so the first x coordinate follows it directly.
constexpr std::streamoff kPrimaX = kPrimaParte + 4;

// Opening for both reading and writing, without truncation, keeps the file's length; only `quanti`
// bytes at posizione change.
void Sovrascrive(const fs::path &file, std::streamoff posizione, const void *byte, std::size_t quanti) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(posizione);
    f.write(static_cast<const char *>(byte), static_cast<std::streamsize>(quanti));
}

// One kind of damage: a label for failure messages and a function that corrupts the files named
// after the given .shp path.
struct Danno {
    const char *descrizione;
    void (*applica)(const fs::path &shp);
};

const Danno kDanni[] = {
    {"truncated .shp", [](const fs::path &shp) { fs::resize_file(shp, fs::file_size(shp) / 2); }},
    {"header only .shp", [](const fs::path &shp) { fs::resize_file(shp, 100); }},
    {"random .dbf",
     [](const fs::path &shp) {
         // A fixed seed makes the random .dbf the same bytes on every run, so a failure can be
         // reproduced.
         std::mt19937 casuale(7);
         std::ofstream dbf(fs::path(shp).replace_extension(".dbf"), std::ios::binary | std::ios::trunc);
         for (int k = 0; k < 400; ++k) dbf.put(static_cast<char>(casuale()));
     }},
    {"NaN coordinate",
     [](const fs::path &shp) {
         const double nan = std::numeric_limits<double>::quiet_NaN();
         // Only the first x of the first record becomes NaN; the rest of the file stays valid.
         Sovrascrive(shp, kPrimaX, &nan, sizeof nan);
     }},
    {"part index beyond the points",
     [](const fs::path &shp) {
         // A first part index of 1000 points far past the few vertices of the first record.
         const std::int32_t parte = 1000;
         Sovrascrive(shp, kPrimaParte, &parte, sizeof parte);
     }},
};

// Each damage starts from a fresh, verified sound file. The damaged file must then either fail to
// open or open with a Danno report. Either way the explanation must name the file, and whatever
// loads must hold only finite coordinates.
TEST(ShapefileDanneggiato, OgniDannoESegnalato) {
    for (const Danno &danno : kDanni) {
        CartellaTemporanea cartella;
        const fs::path shp = cartella.percorso() / "strato.shp";
        ScriveSano(shp);
        Shapefile sano;
        ASSERT_TRUE(sano.Open(shp.string()));
        EXPECT_TRUE(sano.Danno().empty()) << sano.Danno();
        ASSERT_EQ(sano.NumShapes(), 3);

        danno.applica(shp);
        Shapefile sf;
        const bool aperto = sf.Open(shp.string());
        // Which text explains the damage depends on whether Open succeeded: UltimoErrore on
        // failure, Danno on success.
        const std::string &spiegazione = aperto ? sf.Danno() : sf.UltimoErrore();
        EXPECT_FALSE(spiegazione.empty()) << danno.descrizione;
        EXPECT_NE(spiegazione.find("strato.shp"), std::string::npos) << danno.descrizione << ": " << spiegazione;
        // What is shown holds only sound coordinates, at the shapes' places.
        EXPECT_LE(sf.NumShapes(), 3) << danno.descrizione;
        for (int k = 0; k < sf.NumShapes(); ++k)
            for (const auto &parte : sf.Shape(k).Parti())
                for (const QPointF &p : parte)
                    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << danno.descrizione;
    }
}

// Collects messages instead of showing them, so the test can count how often the form reports.
struct ScelteProva : ScelteUtente {
    QStringList messaggi;
    void Messaggio(QWidget *, const QString &testo) override { messaggi << testo; }
};

TEST(ShapefileDanneggiato, IlFormNominaIlFileUnaVolta) {
    CartellaTemporanea cartella;
    CreaInstallazione(cartella.percorso(), true);
    const fs::path laghi = cartella.percorso() / kFileLaghi;
    // Cutting 20 bytes off the lakes file's end makes that one layer damaged in the installation
    // the form loads.
    fs::resize_file(laghi, fs::file_size(laghi) - 20);
    // Points the engine at the temporary installation.
    engine::MotoreGIS.CartellaDll = cartella.conSeparatore();
    auto scelte = std::make_shared<ScelteProva>();
    TFMapMain form(scelte);
    form.resize(1000, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(100);
    // A second resize after the first display gives the form another chance to report; the message
    // must still appear only once.
    form.resize(900, 700);
    QTest::qWait(100);
    ASSERT_EQ(scelte->messaggi.size(), 1) << scelte->messaggi.join('\n').toStdString();
    EXPECT_TRUE(scelte->messaggi[0].contains(QStringLiteral("ITA_water_areas_dcw.shp")))
        << scelte->messaggi[0].toStdString();
    // Besides the single message, the status line must keep naming the file and say the layer
    // loaded only partly.
    const QString stato = form.BarraStato().AvvisoLayer();
    EXPECT_TRUE(stato.contains(QStringLiteral("ITA_water_areas_dcw.shp"))) << stato.toStdString();
    EXPECT_TRUE(stato.contains(QStringLiteral("parzial"))) << stato.toStdString();
}

}  // namespace
}  // namespace zentavo::mappa::prova
