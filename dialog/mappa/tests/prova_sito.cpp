// Which municipality holds a point, and what the province and municipality
// lists hold for a region and a province.
#include <gtest/gtest.h>

#include "fixture_mappa.hpp"
#include "sito/dati_sito.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "sito/trova_comune.hpp"

namespace zentavo::mappa::prova {
namespace {

// Three municipalities side by side (shapes 0..2), one of another province
// far to the east (shape 3), and a strip (shape 4) whose nearest vertex lies
// 0.05° from the sea point of the fallback cases.
std::shared_ptr<Shapefile> ComuniDiProva() {
    return InMemoria(kFormaPoligono, {FormaDa(kFormaPoligono, {Quadrato(0, 0, 4, 4)}),
                                      FormaDa(kFormaPoligono, {Quadrato(4, 0, 8, 4)}),
                                      FormaDa(kFormaPoligono, {Quadrato(0, 4, 4, 8)}),
                                      FormaDa(kFormaPoligono, {Quadrato(20, 0, 21, 1)}),
                                      FormaDa(kFormaPoligono, {Quadrato(10.25, 0.5, 11, 0.6)})});
}

TEST(TrovaComune, ContenimentoNellOrdineDellaTabellaPoiIDueRipieghi) {
    const auto comuni = ComuniDiProva();
    const std::vector<TCoordComune> tabella = {
        Comune("Uno", 2, 2, 0, 0, "P", "R", 7, 9),
        Comune("Due", 6, 2, 0, 1, "P", "R", 7, 9),
        Comune("Tre", 2, 6, 0, 2, "P", "R", 7, 9),
        Comune("Lontano", 25, 5, 0, 3, "Q", "S", 8, 10),
        // The sea point (10.2, 0.5) is 0.2° from this reference point ...
        Comune("Costa", 10.2, 0.3, 0, 3, "P", "R", 7, 9),
        // ... and 0.05° from a vertex of this municipality of the same province.
        Comune("Vicino", 11, 1, 0, 4, "P", "R", 7, 9),
    };
    struct Caso {
        const char *nome;
        double lon, lat;
        int comune, provincia, regione;
    };
    const Caso casi[] = {
        {"inside the second", 6, 1, 1, 7, 9},
        {"on the shared border: the first record in table order", 4, 2, 0, 7, 9},
        {"at sea: the nearer boundary of the same province wins", 10.2, 0.5, 4, 7, 9},
        {"no reference point nearer than 0.5", 14, 14, -1, -1, -1},
        {"exactly 0.5 from a reference point is not nearer", 25.5, 5, -1, -1, -1},
    };
    for (const Caso &c : casi) {
        const ComuneDelPunto trovato = CercaComuneDelPunto(tabella, *comuni, c.lon, c.lat);
        EXPECT_EQ(trovato.comune, c.comune) << c.nome;
        EXPECT_EQ(trovato.provincia, c.provincia) << c.nome;
        EXPECT_EQ(trovato.regione, c.regione) << c.nome;
    }

    // Reversed table: the shared border now belongs to "Due".
    const std::vector<TCoordComune> rovesciata(tabella.rbegin(), tabella.rend());
    EXPECT_EQ(CercaComuneDelPunto(rovesciata, *comuni, 4, 2).comune, 1);
}

TEST(TrovaComune, NessunConfineEntroUnDecimoTieneIlPuntoDiRiferimentoPiuVicino) {
    const auto comuni = ComuniDiProva();
    // The only other record of the province has its vertices far away; a
    // record of another province with a vertex right by the point is ignored.
    const std::vector<TCoordComune> tabella = {Comune("Costa", 10.2, 0.3, 0, 1, "P", "R", 7, 9),
                                               Comune("Altrove", 30, 30, 0, 4, "Q", "S", 8, 10)};
    EXPECT_EQ(CercaComuneDelPunto(tabella, *comuni, 10.2, 0.5).comune, 1);
}

TEST(ElenchiAmministrativi, ProvinceUnaVoltaPerFormaOrdinateSenzaBadareAlleMaiuscole) {
    const std::vector<TCoordComune> tabella = {
        Comune("Aosta", 7.3, 45.7, 0, 0, "Valle d'Aosta/Vallée d'Aoste", "Valle d'Aosta/Vallée d'Aoste", 3, 0),
        Comune("Roma", 12.5, 41.9, 0, 1, "Roma", "Lazio", 1, 1),
        Comune("Castello", 12.5, 42.1, 0, 2, "Roma", "Lazio", 1, 1),
        Comune("Anzio", 12.6, 41.4, 0, 3, "Roma", "Lazio", 1, 1),
        Comune("Latina", 12.9, 41.5, 0, 4, "latina", "Lazio", 2, 1),
        Comune("Viterbo", 12.1, 42.4, 0, 5, "Viterbo", "Lazio", 0, 1),
    };
    EXPECT_EQ(ProvinceDellaRegione(tabella, "LAZIO", 4), (QStringList{"latina", "Roma", "Viterbo"}));
    // Only a..z are folded: the region layer's "VALLéE" matches the list's "Vallée".
    EXPECT_EQ(ProvinceDellaRegione(tabella, "VALLE D'AOSTA/VALLéE D'AOSTE", 4),
              QStringList{"Valle d'Aosta/Vallée d'Aoste"});
    EXPECT_TRUE(ProvinceDellaRegione(tabella, "VALLÉE", 4).isEmpty());
    EXPECT_EQ(ProvinceDellaRegione(tabella, "", 4).size(), 4);
}

TEST(ElenchiAmministrativi, ComuniNellOrdineDellaTabellaConILoroRecord) {
    const std::vector<TCoordComune> tabella = {
        Comune("Castello", 13.5, 46.0, 0, 0, "Gorizia", "Friuli-Venezia Giulia", 0, 0),
        Comune("Roma", 12.5, 41.9, 0, 1, "Roma", "Lazio", 1, 1),
        Comune("Castello", 12.5, 42.1, 0, 2, "Roma", "Lazio", 1, 1),
    };
    const ElencoComuni tutti = ComuniDi(tabella, "", "");
    EXPECT_EQ(tutti.nomi, (QStringList{"Castello", "Roma", "Castello"}));
    EXPECT_EQ(tutti.indici, (std::vector<int32_t>{0, 1, 2}));
    const ElencoComuni roma = ComuniDi(tabella, "lazio", "ROMA");
    EXPECT_EQ(roma.nomi, (QStringList{"Roma", "Castello"}));
    EXPECT_EQ(roma.indici, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(ComuniDi(tabella, "Lazio", "Gorizia").nomi.isEmpty());
}

// The altitude once the site moves: kept only for the site it was given
// for; otherwise the municipality's, or "n.d." (none).
TEST(AltitudinePerSito, SoloPerIlSitoACuiAppartiene) {
    const PuntoWgs84 qui{13.3995, 42.3498}, altrove{13.5, 42.1};
    const std::optional<float> nessuna;
    struct Caso {
        const char *nome;
        AltitudineSito attuale;
        PuntoWgs84 nuovo;
        std::optional<float> delComune;
        bool sceltoComune;
        std::optional<float> attesa;
        FonteAltitudine fonte;
    };
    const Caso casi[] = {
        {"the municipality's, another site", {714.0f, FonteAltitudine::Comune, qui}, altrove, 1375.0f, false,
         1375.0f, FonteAltitudine::Comune},
        {"another site, no municipality", {714.0f, FonteAltitudine::Comune, qui}, altrove, nessuna, false, nessuna,
         FonteAltitudine::Nessuna},
        {"another site, the table's unknown altitude", {714.0f, FonteAltitudine::Comune, qui}, altrove, NAN, false,
         nessuna, FonteAltitudine::Nessuna},
        {"typed for this site", {333.0f, FonteAltitudine::Digitata, qui}, qui, 714.0f, false, 333.0f,
         FonteAltitudine::Digitata},
        {"typed for the next site", {333.0f, FonteAltitudine::Digitata, std::nullopt}, altrove, 1375.0f, false,
         333.0f, FonteAltitudine::Digitata},
        {"typed for another site", {333.0f, FonteAltitudine::Digitata, qui}, altrove, 1375.0f, false, 1375.0f,
         FonteAltitudine::Comune},
        {"the online service's, same site", {21.0f, FonteAltitudine::Servizio, qui}, qui, 714.0f, false, 21.0f,
         FonteAltitudine::Servizio},
        {"a municipality chosen wins", {333.0f, FonteAltitudine::Digitata, qui}, qui, 714.0f, true, 714.0f,
         FonteAltitudine::Comune},
        {"chosen, the table's unknown altitude", {333.0f, FonteAltitudine::Digitata, qui}, qui, NAN, true, nessuna,
         FonteAltitudine::Nessuna},
        {"no municipality in the list keeps this site's", {333.0f, FonteAltitudine::Digitata, qui}, qui, nessuna,
         true, 333.0f, FonteAltitudine::Digitata},
    };
    for (const Caso &c : casi) {
        const AltitudineSito a = AltitudinePerSito(c.attuale, c.nuovo, c.delComune, c.sceltoComune);
        EXPECT_EQ(a.metri, c.attesa) << c.nome;
        EXPECT_EQ(a.fonte, c.fonte) << c.nome;
        EXPECT_EQ(a.sito, std::optional<PuntoWgs84>(c.nuovo)) << c.nome;
    }
}

}  // namespace
}  // namespace zentavo::mappa::prova
