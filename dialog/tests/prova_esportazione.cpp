// VisualizzaDialog driven in-process through the built library, as a host
// program calls it: the dialog is found among the application's windows and
// its controls are used by their object names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <cstring>
#include <ogrsf_frmts.h>

#include "supporto_dialogo.hpp"
#include "zentavo/engine/parola_controllo_fpu.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::prova {
namespace {

namespace fs = std::filesystem;

// Bit 6 of the x87 control word is reserved and reads as 1.
constexpr uint16_t kBitRiservato = 0x0040;

// A record as a host fills it, with recognisable bytes where the dialog must
// never write.
TGIS_DatiOut RecordOspite(float lon, float lat) {
    // Every byte is first filled with 0x5A, so any write outside the fields set below shows up in
    // Differenze; the ED50 pair, the mode, the altitude, the coast distance and the flag are
    // zeroed, and two names are set.
    TGIS_DatiOut r;
    std::memset(&r, 0x5A, sizeof r);
    r.LonSito = lon;
    r.LatSito = lat;
    r.LonSitoED50 = 0;
    r.LatSitoED50 = 0;
    r.TipoRic = 0;
    r.alt = 0;
    r.distCosta = 0;
    r.ED50 = 0;
    testo::ImpostaStringaCorta(r.NomeLoc, "Ospite");
    testo::ImpostaStringaCorta(r.nomeLoc_new, "");
    return r;
}

// The raw bytes of the record, padding included, are copied so that two images can be compared one
// byte at a time.
std::vector<uint8_t> Byte(const TGIS_DatiOut &r) {
    const auto *p = reinterpret_cast<const uint8_t *>(&r);
    return {p, p + sizeof r};
}

// Byte ranges [da, a) of the record that differ between two images.
std::vector<std::pair<size_t, size_t>> Differenze(const TGIS_DatiOut &prima, const TGIS_DatiOut &dopo) {
    const auto a = Byte(prima), b = Byte(dopo);
    std::vector<std::pair<size_t, size_t>> diverse;
    // A differing byte next to the previous range extends it instead of opening a new one. For
    // example, bytes 4, 5 and 9 differing give [4,6) and [9,10).
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!diverse.empty() && diverse.back().second == i)
            diverse.back().second = i + 1;
        else
            diverse.emplace_back(i, i + 1);
    }
    return diverse;
}

// Each test has its own copy of the folder: confirming writes files there.
class Esportazione : public ::testing::Test {
protected:
    // Members are initialised in declaration order: first the folder copy named after the running
    // test, then its path, then the library loaded from that path. These three lines must keep
    // this order.
    CartellaPropria propria{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const std::string cartellaProva = propria.Percorso();
    LibreriaDialogo libreria{cartellaProva};
};

TEST_F(Esportazione, ModoLiberoRomaDaiElenchiEChiudi) {
    ASSERT_TRUE(libreria.Caricata());
    const fs::path immagine = fs::path(cartellaProva) / "immagine_sito.bmp";
    fs::remove(immagine);
    // The record starts zeroed, then the reserve, the SLV reserve and the per-vertex tables are
    // marked with 0xA5. prima keeps this image so that those bytes can later be shown unchanged.
    TGIS_DatiOut dati{};
    std::memset(dati.persi, 0xA5, sizeof dati.persi);
    std::memset(dati.SLV.persi, 0xA5, sizeof dati.SLV.persi);
    std::memset(dati.agPunti, 0xA5, sizeof dati.agPunti);
    const TGIS_DatiOut prima = dati;
    QSize mappa;
    QStringList righe;
    QuandoApertoEsegui([&](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Zentavo 2025.11.1"));
        EXPECT_EQ(Trova<QPushButton>(d, "SB_Chiudi")->text(), QStringLiteral("CHIUDI"));
        EXPECT_FALSE(Trova<QPushButton>(d, "SB_Annulla")->isVisible());
        EXPECT_EQ(Trova<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("II"));
        EXPECT_EQ(Trova<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Opere ordinarie"));
        EXPECT_EQ(Trova<QLineEdit>(d, "EditEx3")->text(), QStringLiteral("50"));
        EXPECT_TRUE(Trova<QComboBox>(d, "ComboBox1")->isEnabled());
        EXPECT_EQ(Trova<QLineEdit>(d, "Edit1")->text(), QStringLiteral("0.0000"));
        EXPECT_FALSE(Trova<QPushButton>(d, "SB_CalcAlt")->isVisible());
        EXPECT_FALSE(Trova<QPushButton>(d, "SB_CalcAlt")->isEnabled());
        EXPECT_EQ(RigheRisultati(d), QStringList{"ATTENZIONE COORDINATE DEL SITO NON INSERITE OPPURE NON VALIDE!!!"});
        // Bit 6 is masked on both sides, since it reads as 1 whatever word was set.
        EXPECT_EQ(engine::LeggeParolaControllo() & ~kBitRiservato, engine::kParolaControlloDialogo & ~kBitRiservato);

        Sceglie(Trova<QComboBox>(d, "Radiogroup1"), QStringLiteral("per Località"));
        EXPECT_TRUE(Trova<QComboBox>(d, "cmb_Reg")->isEnabled());
        EXPECT_FALSE(Trova<QRadioButton>(d, "NxRadioItem2")->isEnabled());
        Sceglie(Trova<QComboBox>(d, "cmb_Reg"), QStringLiteral("Lazio"));
        Sceglie(Trova<QComboBox>(d, "cmb_Prov"), QStringLiteral("Roma"));
        Sceglie(Trova<QComboBox>(d, "cmb_Com"), QStringLiteral("Roma"));
        EXPECT_EQ(Trova<QLineEdit>(d, "Edit1")->text(), QStringLiteral("12.4837"));
        EXPECT_EQ(Trova<QLineEdit>(d, "Edit2")->text(), QStringLiteral("41.8928"));
        EXPECT_EQ(Trova<QLineEdit>(d, "NxTextItem7")->text(), QStringLiteral("20.00"));
        righe = RigheRisultati(d);
        mappa = Trova<QWidget>(d, "Map")->size();
        // A second click arrives while the first one's closing lets events
        // run: it must not shrink the map again or write twice.
        QPushButton *chiudi = Trova<QPushButton>(d, "SB_Chiudi");
        // singleShot with zero delay queues the second click on the event loop, so it fires while
        // the first click is still being handled.
        QTimer::singleShot(0, chiudi, [chiudi] { chiudi->click(); });
        chiudi->click();
    });
    // 0x027F sets the x87 precision field (bits 8–9) to 53 bits. The check after the call shows
    // that the library restores the host's word when it returns.
    const uint16_t parolaOspite = 0x027F;  // 53-bit precision: not the dialog's
    engine::ImpostaParolaControllo(parolaOspite);
    libreria.VisualizzaDialog(nullptr, 0, 0, 0, 0, StringaProva(QString::fromStdString(immagine.string())).Puntatore(),
                              &dati);
    EXPECT_EQ(engine::LeggeParolaControllo() & ~kBitRiservato, parolaOspite & ~kBitRiservato);
    // This puts back the usual x87 word, 0x037F (64-bit precision, all exceptions masked), for the
    // code that follows.
    engine::ImpostaParolaControllo(0x037F);
    const char *messaggio = nullptr;
    EXPECT_EQ(libreria.ZentavoUltimoErrore(&messaggio), ZENTAVO_OK) << messaggio;

    // The panel shows what the command prints for the same municipality.
    EXPECT_EQ(righe, RigheComando(cartellaProva, {"--comune", "Roma", "--provincia", "Roma"}));

    // The record: the site, its name and mode, and the same values the
    // calculation export gives for the site's ED50 point.
    EXPECT_EQ(dati.TipoRic, GIS_TIPORIC_LOCALITA);
    EXPECT_EQ(testo::LeggeStringaCorta(dati.nomeLoc_new), "Roma");
    EXPECT_FLOAT_EQ(dati.LonSito, 12.4837f);
    EXPECT_FLOAT_EQ(dati.LatSito, 41.8928f);
    EXPECT_FLOAT_EQ(dati.alt, 20.0f);
    EXPECT_EQ(dati.ED50, 0);
    TGIS_DatiOut atteso{};
    float lonED50 = 0, latED50 = 0;
    libreria.ConvCoord_WGS84toED50(12.4837f, 41.8928f, &lonED50, &latED50);
    // The arguments 5, 50 and 2 are the same work data the dialog showed by default: class II and
    // 50 years.
    libreria.CalcolaParametriSismici2(5, lonED50, latED50, 50, 2, 0, &atteso);
    EXPECT_EQ(int32_t{dati.NumVert}, 4);
    for (const auto stato : {&TGIS_DatiOut::SLV, &TGIS_DatiOut::SLC, &TGIS_DatiOut::SLD, &TGIS_DatiOut::SLO}) {
        // 16 bytes are the four floats of a limit state. After them, 100 bytes of that state's
        // reserve must still hold what prima had.
        EXPECT_EQ(std::memcmp(&(dati.*stato), &(atteso.*stato), 16), 0) << "ag, Fo, Tc*, TR";
        EXPECT_EQ(std::memcmp((dati.*stato).persi, (prima.*stato).persi, 100), 0) << "reserve of a limit state";
    }
    EXPECT_EQ(std::memcmp(dati.NumPunti, atteso.NumPunti, sizeof dati.NumPunti), 0);
    EXPECT_EQ(std::memcmp(dati.LonPunti, atteso.LonPunti, sizeof dati.LonPunti), 0);
    EXPECT_EQ(std::memcmp(dati.LatPunti, atteso.LatPunti, sizeof dati.LatPunti), 0);
    EXPECT_LT(int32_t{dati.NumPunti[0]}, int32_t{dati.NumPunti[1]}) << "vertices sorted by grid number";
    // The ED50 longitude is only checked to within 5e-5 degrees of the conversion's result, not
    // bit for bit.
    EXPECT_NEAR(dati.LonSitoED50, lonED50, 5e-5);
    EXPECT_EQ(std::memcmp(dati.agPunti, prima.agPunti, sizeof dati.agPunti), 0) << "per-vertex tables untouched";
    EXPECT_EQ(std::memcmp(dati.persi, prima.persi, sizeof dati.persi), 0) << "reserve untouched";

    // The caller's picture: a BMP two thirds of the map's size.
    const auto bmp = LeggeByte(immagine);
    // A BMP has a 54-byte header (14-byte file header plus 40-byte info header). Width and height
    // are 32-bit values at offsets 18 and 22, and the height may be negative for top-down rows,
    // hence the abs.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    int32_t larghezza = 0, altezza = 0;
    std::memcpy(&larghezza, &bmp[18], 4);
    std::memcpy(&altezza, &bmp[22], 4);
    // For example, a map 600 pixels wide must give a picture 400 pixels wide.
    EXPECT_EQ(larghezza, qRound(mappa.width() / 3.0 * 2));
    EXPECT_EQ(std::abs(altezza), qRound(mappa.height() / 3.0 * 2));

    // The mesh outline, in Shape/ and beside the library: vertices 2, 0, 3, 1.
    for (const fs::path &file : {fs::path(cartellaProva) / "Shape/Contorni.shp", fs::path(cartellaProva) / "Contorni.shp"}) {
        GDALDatasetUniquePtr ds(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR));
        ASSERT_TRUE(ds) << file;
        OGRLayer *layer = ds->GetLayer(0);
        ASSERT_EQ(layer->GetFeatureCount(), 1);
        OGRFeatureUniquePtr forma(layer->GetNextFeature());
        const OGRLinearRing *anello = forma->GetGeometryRef()->toPolygon()->getExteriorRing();
        ASSERT_GE(anello->getNumPoints(), 4);
        // The ring's points 0 to 3 must be the record's vertices 2, 0, 3, 1, in that order.
        const int ordine[] = {2, 0, 3, 1};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(anello->getX(k), dati.LonPunti[ordine[k]], 1e-6) << file << " point " << k;
            EXPECT_NEAR(anello->getY(k), dati.LatPunti[ordine[k]], 1e-6) << file << " point " << k;
        }
        EXPECT_GE(forma->GetFieldIndex("Lon"), 0);
        EXPECT_GE(forma->GetFieldIndex("Lat"), 0);
    }
}

TEST_F(Esportazione, DatiFissiEAnnullaCompletanoSoloLED50) {
    ASSERT_TRUE(libreria.Caricata());
    struct Caso {
        const char *nome;
        float lonED50, latED50;
        bool completato;
    };
    // In the first case an ED50 longitude of 0 counts as missing, so on Annulla the ED50 pair is
    // filled from the WGS84 site. In the second case both values are present, and the record must
    // come back byte for byte as it went in.
    const Caso casi[] = {{"longitude missing", 0, 40, true}, {"both present", 12.4, 41.8, false}};
    for (const Caso &caso : casi) {
        TGIS_DatiOut dati = RecordOspite(12.5f, 41.9f);
        dati.LonSitoED50 = caso.lonED50;
        dati.LatSitoED50 = caso.latED50;
        dati.TipoRic = GIS_TIPORIC_COORDINATE;
        const TGIS_DatiOut prima = dati;
        QuandoApertoEsegui([](QWidget *d) {
            // The work data come from the arguments 2, 3, 100 passed to VisualizzaDialog below:
            // they are shown locked, and the buttons become OK and Annulla.
            EXPECT_EQ(Trova<QComboBox>(d, "ComboBox1")->currentText(), QStringLiteral("III"));
            EXPECT_EQ(Trova<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Opere ordinarie"));
            EXPECT_EQ(Trova<QLineEdit>(d, "EditEx3")->text(), QStringLiteral("100"));
            EXPECT_FALSE(Trova<QComboBox>(d, "ComboBox1")->isEnabled());
            EXPECT_FALSE(Trova<QLineEdit>(d, "EditEx3")->isEnabled());
            EXPECT_EQ(Trova<QPushButton>(d, "SB_Chiudi")->text(), QStringLiteral("OK"));
            EXPECT_TRUE(Trova<QPushButton>(d, "SB_Annulla")->isVisible());
            EXPECT_EQ(Trova<QLineEdit>(d, "Edit1")->text(), QStringLiteral("12.5000"));
            Trova<QPushButton>(d, "SB_Annulla")->click();
        });
        libreria.VisualizzaDialog(nullptr, 2, 3, 100, 0, nullptr, &dati);
        TGIS_DatiOut atteso = prima;
        if (caso.completato) {
            float lon = 0, lat = 0;
            libreria.ConvCoord_WGS84toED50(12.5f, 41.9f, &lon, &lat);
            atteso.LonSitoED50 = lon;
            atteso.LatSitoED50 = lat;
        }
        // An empty result means no byte changed except the expected ED50 pair, reserve and padding
        // included.
        EXPECT_TRUE(Differenze(atteso, dati).empty()) << caso.nome;
    }
}

// The coast distance is shown only once measured: a record's 0 leaves the
// field empty (never "0.000000"), and either value goes back to the caller
// as it came.
TEST_F(Esportazione, DistanzaDallaCostaVuotaFinoAllaMisura) {
    ASSERT_TRUE(libreria.Caricata());
    struct Caso {
        float distCosta;
        QString campo;
    };
    // A distance of 0 leaves the field empty, while 12.5 is shown with six decimals.
    for (const Caso &caso : {Caso{0.0f, QString()}, Caso{12.5f, QStringLiteral("12.500000")}}) {
        TGIS_DatiOut dati = RecordOspite(12.5f, 41.9f);
        dati.TipoRic = GIS_TIPORIC_COORDINATE;
        dati.distCosta = caso.distCosta;
        QuandoApertoEsegui([&](QWidget *d) {
            EXPECT_EQ(Trova<QLineEdit>(d, "NxTextItem8")->text(), caso.campo) << caso.distCosta;
            Trova<QPushButton>(d, "SB_Chiudi")->click();
        });
        libreria.VisualizzaDialog(nullptr, 2, 3, 100, 0, nullptr, &dati);
        const float distanzaTornata = dati.distCosta;  // packed: copied before comparing
        EXPECT_EQ(distanzaTornata, caso.distCosta);
    }
}

TEST_F(Esportazione, CartellaSenzaComuniLasciaIlRecordEDiceErrore) {
    // A copy of the library and its dialog module beside a grid but no
    // municipality files.
    const fs::path cartella = fs::temp_directory_path() / "zentavo-dialogo-senza-comuni";
    // The fixed temp folder is removed first because copy_file fails by default when the target
    // already exists, as it would after an earlier run.
    fs::remove_all(cartella);
    fs::create_directories(cartella);
    for (const char *file : {"Zentavo_dll.so", "Zentavo_dialogo.so"})
        fs::copy_file(fs::path(cartellaProva) / file, cartella / file);
    fs::copy_file(fs::path(cartellaProva) / "GeoDati.dat", cartella / "GeoDati.dat");
    // Appending "" adds a trailing separator, so the folder path ends with '/'.
    LibreriaDialogo sola((cartella / "").string());
    ASSERT_TRUE(sola.Caricata());
    TGIS_DatiOut dati = RecordOspite(12.5f, 41.9f);
    const TGIS_DatiOut prima = dati;
    RispondeAiMessaggi messaggi;
    sola.VisualizzaDialog(nullptr, 0, 0, 0, 0, nullptr, &dati);
    const char *messaggio = nullptr;
    EXPECT_EQ(sola.ZentavoUltimoErrore(&messaggio), ZENTAVO_ERR_FILE);
    // The error message must name the missing municipality file.
    EXPECT_NE(std::string(messaggio).find("CoorCom2.dat"), std::string::npos) << messaggio;
    // RispondeAiMessaggi collects any message box the dialog shows; here none may appear.
    EXPECT_TRUE(messaggi.testi.isEmpty()) << "a Qt host tells the person itself";
    EXPECT_TRUE(Differenze(prima, dati).empty());
    fs::remove_all(cartella);

    // With the folder already gone, a call with no record must still report
    // ZENTAVO_ERR_PUNTATORE_NULLO.
    sola.VisualizzaDialog(nullptr, 0, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(sola.ZentavoUltimoErrore(&messaggio), ZENTAVO_ERR_PUNTATORE_NULLO);
}

TEST_F(Esportazione, ConfermaSenzaComuneEImmagineNonScrivibile) {
    ASSERT_TRUE(libreria.Caricata());
    TGIS_DatiOut dati = RecordOspite(12.5f, 41.9f);
    RispondeAiMessaggi messaggi;
    QuandoApertoEsegui([](QWidget *d) { Trova<QPushButton>(d, "SB_Chiudi")->click(); });
    // The directory of this path does not exist, so the image cannot be written. The confirmation
    // still succeeds, and a single message names the path.
    const QString immagine = QStringLiteral("/cartella-che-non-esiste/sito.bmp");
    libreria.VisualizzaDialog(nullptr, 0, 0, 0, 0, StringaProva(immagine).Puntatore(), &dati);
    const char *messaggio = nullptr;
    EXPECT_EQ(libreria.ZentavoUltimoErrore(&messaggio), ZENTAVO_OK) << "the confirmed site is a result";
    ASSERT_EQ(messaggi.testi.size(), 1) << messaggi.testi.join(' ').toStdString();
    EXPECT_TRUE(messaggi.testi.front().contains(immagine)) << messaggi.testi.front().toStdString();
    // Written back all the same: the site, the mode, the list's placeholder.
    EXPECT_EQ(dati.TipoRic, GIS_TIPORIC_COORDINATE);
    // No municipality was chosen, so nomeLoc_new receives the list's placeholder text.
    EXPECT_EQ(testo::LeggeStringaCorta(dati.nomeLoc_new), "- Scegliere il comune -");
    EXPECT_EQ(int32_t{dati.NumVert}, 4);
    EXPECT_FLOAT_EQ(dati.LonSito, 12.5f);
}

// Records, in order, each help context the dialog sends to the host.
struct RichiesteGuida {
    std::vector<int32_t> contesti;
};
// contesto is the pointer given as the first member of ZentavoApplicazione, cast back here to the
// RichiesteGuida it points to.
void ZENTAVO_CALL MostraGuidaProva(void *contesto, int32_t contestoHelp) {
    static_cast<RichiesteGuida *>(contesto)->contesti.push_back(contestoHelp);
}

TEST_F(Esportazione, LaGuidaVaAllApplicazioneDelChiamante) {
    ASSERT_TRUE(libreria.Caricata());
    RichiesteGuida richieste;
    ZentavoApplicazione applicazione{&richieste, &MostraGuidaProva};
    TGIS_DatiOut dati = RecordOspite(12.5f, 41.9f);
    QuandoApertoEsegui([](QWidget *d) {
        d->findChild<QAction *>(QStringLiteral("Action14"))->trigger();
        d->findChild<QAction *>(QStringLiteral("TB_Help"))->trigger();
        Trova<QPushButton>(d, "SB_Chiudi")->click();
    });
    libreria.VisualizzaDialog(&applicazione, 0, 0, 0, 0, nullptr, &dati);
    // Both help actions must reach the caller's callback, each with context 0.
    EXPECT_EQ(richieste.contesti, (std::vector<int32_t>{0, 0}));
}

}  // namespace
}  // namespace zentavo::prova
