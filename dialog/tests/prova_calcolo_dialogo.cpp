// The dialog computes a site as the library's export does: the record it
// hands back on confirmation carries, byte for byte, what
// CalcolaParametriSismici2 gives for the same ED50 point and work data, on
// mainland sites, the decree's islands, at sea near and far from the coast
// and at the grid's edges. The altitude follows the site.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "form/pannello_risultati.hpp"
#include "form/colonna_sito.hpp"
#include "form_prova.hpp"
#include "supporto_dialogo.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::prova {
namespace {

struct SitoProva {
    std::string nome;
    double lon, lat;  // WGS84, as typed
};

std::vector<SitoProva> SitiProva() {
    std::vector<SitoProva> siti = {
        // Mainland, north to south.
        {"Aosta", 7.3154, 45.7370},     {"Torino", 7.6869, 45.0703},    {"Milano", 9.1900, 45.4642},
        {"Trento", 11.1211, 46.0679},   {"Venezia", 12.3155, 45.4408},  {"Gorizia", 13.6167, 45.9409},
        {"Genova", 8.9463, 44.4056},    {"Bologna", 11.3426, 44.4949},  {"Firenze", 11.2558, 43.7696},
        {"Ancona", 13.5189, 43.6158},   {"Perugia", 12.3888, 43.1107},  {"Roma", 12.4964, 41.9028},
        {"L'Aquila", 13.3995, 42.3498}, {"Ovindoli", 13.5, 42.1},       {"Campobasso", 14.6560, 41.5603},
        {"Napoli", 14.2681, 40.8518},   {"Potenza", 15.8056, 40.6404},  {"Bari", 16.8719, 41.1171},
        {"Lecce", 18.1710, 40.3515},    {"Cosenza", 16.2540, 39.2983},  {"Reggio Calabria", 15.6470, 38.1113},
        {"Palermo", 13.3615, 38.1157},  {"Catania", 15.0873, 37.5079},  {"Cagliari", 9.1217, 39.2238},
        {"Sassari", 8.5550, 40.7259},
        // The decree's island zones.
        {"Sardegna, inland", 9.0, 40.0},    {"Capraia", 9.84, 43.05},        {"Elba", 10.25, 42.78},
        {"Giglio", 10.90, 42.35},           {"Ustica", 12.17, 38.70},        {"Pantelleria", 11.99, 36.80},
        {"Lampedusa", 12.60, 35.50},        {"Ponza", 12.96, 40.90},         {"Ischia side zone", 13.42, 40.80},
        {"Tremiti", 15.50, 42.15},          {"Eolie west", 14.45, 38.55},    {"Eolie east", 15.00, 38.60},
        // At sea within the fallbacks (half a degree of a reference point).
        {"off Fiumicino", 12.15, 41.70},    {"off Napoli", 14.10, 40.70},    {"off Venezia", 12.55, 45.30},
        {"off Bari", 17.10, 41.30},         {"off Palermo", 13.40, 38.35},
        // At sea beyond the fallbacks.
        {"Tirreno", 11.0, 39.0},            {"Ionio", 18.5, 37.0},           {"Adriatico", 15.5, 43.5},
        {"Canale di Sicilia", 12.5, 36.5},
    };
    // The grid's edges: just inside its westernmost, easternmost, southern
    // and northern points.
    const engine::BloccoGeoDati &griglia = engine::MotoreGIS.GrigliaGeoDati[0];
    std::array<int, 4> estremi{0, 0, 0, 0};
    for (int k = 0; k < engine::kPuntiGriglia; ++k) {
        if (griglia.Lon[k] < griglia.Lon[estremi[0]]) estremi[0] = k;
        if (griglia.Lon[k] > griglia.Lon[estremi[1]]) estremi[1] = k;
        if (griglia.Lat[k] < griglia.Lat[estremi[2]]) estremi[2] = k;
        if (griglia.Lat[k] > griglia.Lat[estremi[3]]) estremi[3] = k;
    }
    const char *nomi[] = {"grid west edge", "grid east edge", "grid south edge", "grid north edge"};
    for (int i = 0; i < 4; ++i)
        siti.push_back({nomi[i], std::round(griglia.Lon[estremi[i]] * 1e4) / 1e4,
                        std::round(griglia.Lat[estremi[i]] * 1e4) / 1e4});
    return siti;
}

// The byte ranges of the record the dialog's computation fills.
struct Campo {
    const char *nome;
    std::size_t posizione, dimensione;
};
constexpr std::size_t kValoriStato = 4 * sizeof(float);  // ag, Fo, Tc*, TR: the reserve follows
const Campo kCampiCalcolati[] = {
    {"NumVert", offsetof(TGIS_DatiOut, NumVert), sizeof(int32_t)},
    {"SLV", offsetof(TGIS_DatiOut, SLV), kValoriStato},
    {"SLC", offsetof(TGIS_DatiOut, SLC), kValoriStato},
    {"SLD", offsetof(TGIS_DatiOut, SLD), kValoriStato},
    {"SLO", offsetof(TGIS_DatiOut, SLO), kValoriStato},
    {"NumPunti", offsetof(TGIS_DatiOut, NumPunti), sizeof(TGIS_vetPInteger)},
    {"LonPunti", offsetof(TGIS_DatiOut, LonPunti), sizeof(TGIS_vetPSingle)},
    {"LatPunti", offsetof(TGIS_DatiOut, LatPunti), sizeof(TGIS_vetPSingle)},
};

bool StessiByte(const TGIS_DatiOut &a, const TGIS_DatiOut &b, const Campo &campo) {
    return std::memcmp(reinterpret_cast<const unsigned char *>(&a) + campo.posizione,
                       reinterpret_cast<const unsigned char *>(&b) + campo.posizione, campo.dimensione) == 0;
}

// A record filled with a pattern, so that a byte left alone shows.
TGIS_DatiOut RecordSegnato() {
    TGIS_DatiOut rec;
    std::memset(&rec, 0xA5, sizeof rec);
    return rec;
}

void ConfrontaConLEsportazione(const std::string &cartella) {
    LibreriaDialogo libreria(cartella);
    ASSERT_TRUE(libreria.Caricata());
    auto scelte = std::make_shared<ScelteProva>();
    auto form = ApreForm(cartella, scelte);
    mappa::ColonnaSito &c = form->Colonna();
    struct Opera {
        const char *classe;
        const char *anni;
        int32_t VN, CU;
    };
    const Opera opere[] = {{"II", "50", 50, 2}, {"IV", "100", 100, 4}, {"I", "10", 10, 1}};
    int confrontati = 0, rifiutati = 0;
    for (const SitoProva &sito : SitiProva()) {
        const Opera &opera = opere[confrontati % std::size(opere)];
        Sceglie(c.ComboBox1, QString::fromLatin1(opera.classe));
        c.EditEx3->setText(QString::fromLatin1(opera.anni));
        c.Edit1->setText(QString::number(sito.lon, 'f', 4));
        c.Edit2->setText(QString::number(sito.lat, 'f', 4));
        c.SB_Applica->click();
        ASSERT_TRUE(scelte->messaggi.isEmpty()) << sito.nome << ": " << scelte->messaggi.join(' ').toStdString();

        const engine::CoordGeo ed50 = form->Sito().ed50;
        TGIS_DatiOut atteso = RecordSegnato();
        libreria.CalcolaParametriSismici2(Norm_DM2008, ed50.lon, ed50.lat, opera.VN, opera.CU, 0, &atteso);
        const char *messaggio = nullptr;
        const int32_t errore = libreria.ZentavoUltimoErrore(&messaggio);
        TGIS_DatiOut scritto = RecordSegnato();
        if (errore != 0) {
            // The export refuses the site: so does the dialog, and the
            // caller's record keeps what it held.
            EXPECT_ANY_THROW(form->ScriveRecordConfermato(scritto)) << sito.nome;
            EXPECT_TRUE(StessiByte(scritto, RecordSegnato(), {"record", 0, sizeof(TGIS_DatiOut)})) << sito.nome;
            ++rifiutati;
            continue;
        }
        form->ScriveRecordConfermato(scritto);
        for (const Campo &campo : kCampiCalcolati)
            EXPECT_TRUE(StessiByte(scritto, atteso, campo)) << sito.nome << ": " << campo.nome;
        // The states' reserves and the per-vertex tables stay the caller's.
        EXPECT_TRUE(StessiByte(scritto, RecordSegnato(), {"SLV reserve", offsetof(TGIS_DatiOut, SLV) + kValoriStato,
                                                          sizeof(TGIS_ParZS::persi)}))
            << sito.nome;
        EXPECT_TRUE(StessiByte(scritto, RecordSegnato(),
                               {"agPunti", offsetof(TGIS_DatiOut, agPunti), sizeof(TGIS_DatiOut::agPunti)}))
            << sito.nome;
        ++confrontati;
    }
    EXPECT_GE(confrontati, 40) << rifiutati << " sites refused";
}

TEST(CalcoloDialogo, RecordConfermatoComeCalcolaParametriSismici2) { ConfrontaConLEsportazione(CARTELLA_DIALOGO); }

TEST(CalcoloDialogo, RecordConfermatoComeCalcolaParametriSismici2SuiDatiReali) {
    if (!DatiReali(CARTELLA_INSTALLAZIONE)) GTEST_SKIP() << "install folder without the real lists";
    ConfrontaConLEsportazione(CARTELLA_INSTALLAZIONE);
}

// Work data the engine refuses give a report that says so, and no
// confirmation: the caller never gets numbers computed for them.
TEST(CalcoloDialogo, DatiDellOperaNonValidiNonSiConfermano) {
    auto scelte = std::make_shared<ScelteProva>();
    auto form = ApreForm(CARTELLA_DIALOGO, scelte);
    mappa::ColonnaSito &c = form->Colonna();
    c.EditEx3->setText(QStringLiteral("0"));
    c.Edit1->setText(QStringLiteral("12.5000"));
    c.Edit2->setText(QStringLiteral("41.9000"));
    c.SB_Applica->click();
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Dati dell'opera non validi")))
        << form->RigheRisultati().join('\n').toStdString();
    c.SB_Chiudi->click();
    EXPECT_FALSE(form->Confermato());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(scelte->messaggi.size(), 1);
    EXPECT_TRUE(scelte->messaggi.front().startsWith(QStringLiteral("Dati dell'opera non validi")));
}

// The altitude follows the site. Roma (20 m) chosen from the lists, then a
// point typed in Castello (310 m) or in Città Demo (altitude unknown): the
// report and the record give that municipality's altitude, never Roma's. An
// altitude the person types goes with the site it was typed for.
TEST(CalcoloDialogo, LAltitudineSegueIlSito) {
    auto scelte = std::make_shared<ScelteProva>();
    auto form = ApreForm(CARTELLA_DIALOGO, scelte);
    mappa::ColonnaSito &c = form->Colonna();
    const auto applica = [&](const char *lon, const char *lat, const char *altitudineDigitata = nullptr) {
        c.Edit1->setText(QString::fromLatin1(lon));
        c.Edit2->setText(QString::fromLatin1(lat));
        if (altitudineDigitata) {
            c.NxTextItem7->setText(QString::fromLatin1(altitudineDigitata));
            emit c.NxTextItem7->textEdited(c.NxTextItem7->text());
        }
        c.SB_Applica->click();
    };
    const auto altitudineConfermata = [&] {
        TGIS_DatiOut dati{};
        form->ScriveRecordConfermato(dati);
        return dati.alt;
    };
    ScegliePerLocalita(*form, QStringLiteral("Lazio"), QStringLiteral("Roma"), QStringLiteral("Roma"));
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("20.00"));
    Sceglie(c.Radiogroup1, QStringLiteral("per Coordinate"));

    applica("12.5000", "42.1500");
    EXPECT_EQ(form->Sito().nomeComune, QStringLiteral("Castello"));
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("310.00"));
    EXPECT_TRUE(form->RigheRisultati().front().startsWith(QStringLiteral("Comune di Castello - ")));
    EXPECT_TRUE(form->RigheRisultati().front().endsWith(QStringLiteral("Altitudine = 310.00 metri s.l.m.")));
    EXPECT_FLOAT_EQ(altitudineConfermata(), 310.0f);

    applica("12.8000", "41.9500");
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("n.d."));
    EXPECT_TRUE(form->RigheRisultati().front().endsWith(QStringLiteral("Altitudine =  n.d. metri s.l.m.")));
    EXPECT_TRUE(std::isnan(altitudineConfermata()));

    // Typed with the coordinates: kept for that site, also when applied again.
    applica("12.5000", "42.1000", "333");
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("333"));
    EXPECT_TRUE(form->RigheRisultati().front().endsWith(QStringLiteral("Altitudine = 333.00 metri s.l.m.")));
    applica("12.5000", "42.1000");
    EXPECT_FLOAT_EQ(altitudineConfermata(), 333.0f);
    // Another site: the typed altitude was not for it.
    applica("12.5000", "41.9000");
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("20.00"));
    EXPECT_FLOAT_EQ(altitudineConfermata(), 20.0f);
    EXPECT_TRUE(scelte->messaggi.isEmpty()) << scelte->messaggi.join(' ').toStdString();
}

// The same sequence on the real lists: L'Aquila, then a point in Ovindoli.
TEST(CalcoloDialogo, DallAquilaAOvindoliSuiDatiReali) {
    if (!DatiReali(CARTELLA_INSTALLAZIONE)) GTEST_SKIP() << "install folder without the real lists";
    auto scelte = std::make_shared<ScelteProva>();
    auto form = ApreForm(CARTELLA_INSTALLAZIONE, scelte);
    mappa::ColonnaSito &c = form->Colonna();
    ScegliePerLocalita(*form, QStringLiteral("Abruzzo"), QStringLiteral("L'Aquila"), QStringLiteral("L'Aquila"));
    EXPECT_EQ(c.NxTextItem7->text(), QStringLiteral("714.00"));
    Sceglie(c.Radiogroup1, QStringLiteral("per Coordinate"));
    c.Edit1->setText(QStringLiteral("13.5"));
    c.Edit2->setText(QStringLiteral("42.1"));
    c.SB_Applica->click();
    const QString prima = form->RigheRisultati().front();
    EXPECT_TRUE(prima.startsWith(QStringLiteral("Comune di Ovindoli - "))) << prima.toStdString();
    EXPECT_NE(c.NxTextItem7->text(), QStringLiteral("714.00"));
    EXPECT_FALSE(prima.contains(QStringLiteral("714.00"))) << prima.toStdString();
}

}  // namespace
}  // namespace zentavo::prova
