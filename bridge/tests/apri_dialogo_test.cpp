// The bridge call end to end: a registry file, a stand-in library and, for the
// hand-off, a stand-in next-generation program written by the test.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>

#include "file_scambio.hpp"
#include "stato_prova.h"
#include "supporto_prove.hpp"
#include "zentavo/bridge/apri_dialogo.hpp"
#include "zentavo/bridge/formato_numerico.hpp"
#include "zentavo/bridge/libreria_gis.hpp"
#include "zentavo/bridge/sistema_operativo.hpp"

using namespace zentavo::bridge;
using namespace zentavo::prova;

namespace {

// Decimal '.' and thousands ','. SetUp installs it as the user's format, so the request and answer
// texts do not depend on the machine's locale.
constexpr FormatoNumerico kPunto{'.', ','};
const std::string kPassaggioEseguito = "richiesta.txt";

// A site with positive coordinates, so the request carries ESITO=1. Its ED50 values differ from
// the WGS84 ones, so a test can tell whether the conversion ran.
TGIS_DatiOut SitoNoto()
{
    TGIS_DatiOut dati{};
    dati.LonSito = 12.4964f;
    dati.LatSito = 41.9028f;
    dati.LonSitoED50 = 12.4f;
    dati.LatSitoED50 = 41.8f;
    dati.alt = 21.0f;
    ImpostaNomeLocNew(dati, "Roma");
    return dati;
}

// LON uses ',', which kPunto takes as the thousands separator and which still reads as 9.19.
// DIST_COSTA 120500 mm becomes 0.1205 km, and HLIV 122000 mm becomes 122 m.
const char *const kRispostaMilano =
    "ESITO=1\r\nLON=9,19\r\nLAT=45.4642\r\nCLASSE_USO=3\r\nTIPO_COSTR=2\r\nVN=100\r\n"
    "DIST_COSTA=120500\r\nHLIV=122000\r\nSITO=Milano\r\nESISTENTE=1\r\nCALC_VAL_SERV=0\r\n";

class ApriDialogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        mkdir(cartellaNext.c_str(), 0755);
        mkdir(cartellaComune.c_str(), 0755);
        // The previous probe is kept so TearDown can restore it.
        formatoPrecedente = ImpostaSondaFormatoNumerico([] { return kPunto; });
    }
    void TearDown() override
    {
        ScaricaLibreriaGIS();
        ImpostaSondaFormatoNumerico(formatoPrecedente);
    }

    // Registry, binding and a clean record of the stand-in's calls.
    void Prepara(const std::string &cartellaLibreria, const std::string &versioneNext = "2016.7.1")
    {
        // Dropped and unloaded first, so each call starts from a new registry and a fresh load,
        // also when a test prepares several cases in a loop.
        registro.reset();
        ScaricaLibreriaGIS();
        registro.emplace(RegistroNorvel({{"pathZentavo", cartellaLibreria},
                                         {"PathZentavoNext", cartellaNext},
                                         {"VersioneZentavoNext", versioneNext},
                                         {"PathNorvel", cartellaComune}}));
        CaricaLibreriaGIS();
        stato = nullptr;
        // With no library loaded (empty folder or missing library), stato stays null and a test
        // must not read it.
        if (LibreriaGIS.handle) {
            auto leggeStato = reinterpret_cast<TProvaStatoLibreria>(dlsym(LibreriaGIS.handle, "ProvaStatoLibreria"));
            ASSERT_NE(leggeStato, nullptr);
            stato = leggeStato();
            *stato = StatoProva{};
        }
    }

    // The stand-in next-generation program: keeps a copy of the request and
    // of its arguments, then answers with `risposta` and, when given, leaves
    // a picture in the common folder.
    void ProgrammaNext(const std::string &risposta, const std::optional<std::string> &immagine = std::nullopt)
    {
        ScriveFile(cartellaNext + "risposta", risposta);
        // The script runs in its own folder and receives the exchange file as $1. It saves the
        // request and its arguments, then overwrites the request with the answer.
        std::string script = "#!/bin/sh\n"
                             "cd \"$(dirname \"$0\")\"\n"
                             "cp \"$1\" richiesta.txt\n"
                             "printf '%s\\n' \"$#\" \"$@\" > argomenti\n"
                             "cp risposta \"$1\"\n";
        // Only when a picture is given, so tests can check whether the bridge carries it over to
        // fileImmagine.
        if (immagine) {
            ScriveFile(cartellaNext + "immagine", *immagine);
            script += "cp immagine \"$(dirname \"$1\")/Zentavo.bmp\"\n";
        }
        ScriveFile(cartellaNext + "Zentavo.exe", script, true);
    }

    bool Apri(TGIS_DatiOut &dati, bool mostraMessaggio = true)
    {
        // The values match those checked below. 5 arrives as the normative; 2, 3 and 100 as
        // construction type, use class and nominal life; false and true as service values and
        // existing building.
        return ApriDialogoGIS(&applicazione, false, 5, 2, 3, 100, true, fileImmagine, dati, mostraMessaggio);
    }

    bool PassaggioEseguito() const { return !LeggeFile(cartellaNext + kPassaggioEseguito).empty(); }

    CartellaTemporanea cartella;
    // The common folder's name contains a space, so the exchange path must still reach the program
    // as one argument.
    const std::string cartellaNext = cartella.conSeparatore() + "next/";
    const std::string cartellaComune = cartella.conSeparatore() + "comune norvel/";
    // The non-ASCII name exercises the conversion of the picture path to UTF-16.
    const std::string fileImmagine = cartella.conSeparatore() + "immagine è.bmp";
    ZentavoApplicazione applicazione{this, nullptr};
    std::optional<RegistroProva> registro;
    StatoProva *stato = nullptr;
    RegistraMessaggi messaggi;
    SondaFormatoNumerico formatoPrecedente;
};

TEST_F(ApriDialogo, PassaggioConEsitoUnoCompletaSitoParametriEImmagine)
{
    Prepara(CARTELLA_PROVA_COMPLETA);
    ProgrammaNext(kRispostaMilano, "BM immagine del sito");
    // An older picture already at the caller's path must be replaced by the program's.
    ScriveFile(fileImmagine, "vecchia immagine");
    const TGIS_DatiOut originale = SitoNoto();
    TGIS_DatiOut dati = originale;

    EXPECT_TRUE(Apri(dati));

    EXPECT_TRUE(messaggi.testi.empty());
    // The expected request is built from the record as it was before the answer changed it.
    EXPECT_EQ(LeggeFile(cartellaNext + "richiesta.txt"), TestoRichiesta({false, 2, 3, 100, true}, originale, kPunto));
    // One argument: the exchange file inside the PathNorvel folder.
    EXPECT_EQ(LeggeFile(cartellaNext + "argomenti"), "1\n" + cartellaComune + "Zentavo.txt\n");
    EXPECT_EQ(float{dati.LonSito}, 9.19f);
    EXPECT_EQ(float{dati.LatSito}, 45.4642f);
    // 120500 mm / 1000000 = 0.1205 km.
    EXPECT_EQ(float{dati.distCosta}, 0.1205f);
    EXPECT_EQ(float{dati.alt}, 122.0f);
    EXPECT_EQ(NomeLocNew(dati), "Milano");
    EXPECT_EQ(float{dati.LonSitoED50}, 9.19f + PROVA_SPOSTAMENTO_ED50);
    EXPECT_EQ(float{dati.LatSitoED50}, 45.4642f + PROVA_SPOSTAMENTO_ED50);
    EXPECT_EQ(stato->chiamateCalcolo, 1);
    EXPECT_EQ(stato->formaCalcolo, 2);
    EXPECT_EQ(stato->normativa, 5);
    EXPECT_EQ(stato->lonCalcolo, float{dati.LonSitoED50});
    EXPECT_EQ(stato->latCalcolo, float{dati.LatSitoED50});
    EXPECT_EQ(stato->vnCalcolo, 100);
    EXPECT_EQ(stato->cuCalcolo, 3);
    EXPECT_EQ(stato->riservatoCalcolo, 1);
    EXPECT_EQ(float{dati.SLV.Tr}, PROVA_TR_CALCOLO);
    // After a hand-off the library's own dialog is not opened.
    EXPECT_EQ(stato->chiamateDialogo, 0);
    EXPECT_EQ(LeggeFile(fileImmagine), "BM immagine del sito");
}

TEST_F(ApriDialogo, PassaggioSenzaConfermaOIncompletoNonCalcolaENonCopia)
{
    // Three cases. esito_zero leaves the record unchanged. meno_di_nove_righe writes LON and LAT
    // before the missing sixth line stops reading, so the name stays Roma. file_vuoto has no ESITO
    // line, so nothing is written.
    const struct {
        const char *nome;
        const char *risposta;
        bool sitoCambiato;
    } casi[] = {
        {"esito_zero", "ESITO=0\r\nLON=9\r\nLAT=45\r\n\r\n\r\n\r\n0\r\n0\r\nSITO=Milano\r\n\r\n\r\n", false},
        {"meno_di_nove_righe", "ESITO=1\r\nLON=9\r\nLAT=45\r\n", true},
        {"file_vuoto", "", false},
    };
    for (const auto &caso : casi) {
        Prepara(CARTELLA_PROVA_COMPLETA);
        ProgrammaNext(caso.risposta, "BM nuova");
        ScriveFile(fileImmagine, "immagine del chiamante");
        const TGIS_DatiOut originale = SitoNoto();
        TGIS_DatiOut dati = originale;

        // Neither an unconfirmed nor an interrupted answer makes the call fail or show a message.
        EXPECT_TRUE(Apri(dati)) << caso.nome;

        EXPECT_TRUE(PassaggioEseguito()) << caso.nome;
        EXPECT_TRUE(messaggi.testi.empty()) << caso.nome;
        if (caso.sitoCambiato) {
            EXPECT_EQ(float{dati.LonSito}, 9.0f) << caso.nome;
            EXPECT_EQ(NomeLocNew(dati), "Roma") << caso.nome;
        } else {
            // The whole record, compared byte for byte, must be unchanged.
            EXPECT_EQ(std::memcmp(&dati, &originale, sizeof dati), 0) << caso.nome;
        }
        // Without an applied answer neither conversion nor calculation runs, and the picture is
        // not copied.
        EXPECT_EQ(stato->chiamateConversione + stato->chiamateCalcolo, 0) << caso.nome;
        EXPECT_EQ(LeggeFile(fileImmagine), "immagine del chiamante") << caso.nome;
    }
}

TEST_F(ApriDialogo, PassaggioConErroreDellaLibreriaSegnalatoSenzaCopiareLImmagine)
{
    // A failed conversion or calculation must not leave the caller a new
    // picture beside parameters of the previous site.
    const struct {
        const char *nome;
        int32_t erroreConversione, erroreCalcolo;
        int chiamateCalcolo;
        const char *messaggio;
    } casi[] = {
        {"conversione_rifiutata", 203, 0, 0, "Coordinate non valide"},
        {"calcolo_fallito", 0, 101, 1, "File \"GeoDati.dat\" non trovato"},
    };
    for (const auto &caso : casi) {
        Prepara(CARTELLA_PROVA_COMPLETA);
        stato->erroreConversione = caso.erroreConversione;
        stato->erroreCalcolo = caso.erroreCalcolo;
        ProgrammaNext(kRispostaMilano, "BM nuova");
        ScriveFile(fileImmagine, "immagine del chiamante");
        TGIS_DatiOut dati = SitoNoto();

        try {
            // Apri is expected to throw ErroreDialogoGIS carrying the library's code and text.
            Apri(dati);
            ADD_FAILURE() << caso.nome << ": no error reported";
        } catch (const ErroreDialogoGIS &e) {
            EXPECT_EQ(e.codice(), caso.erroreConversione + caso.erroreCalcolo) << caso.nome;
            EXPECT_STREQ(e.what(), caso.messaggio) << caso.nome;
        }

        // A refused conversion stops before any calculation; a failed calculation was called once.
        EXPECT_EQ(stato->chiamateCalcolo, caso.chiamateCalcolo) << caso.nome;
        EXPECT_NE(float{dati.SLV.Tr}, PROVA_TR_CALCOLO) << caso.nome;
        EXPECT_EQ(NomeLocNew(dati), "Milano") << caso.nome;  // the answer read before the failure stays
        EXPECT_EQ(LeggeFile(fileImmagine), "immagine del chiamante") << caso.nome;
        EXPECT_TRUE(messaggi.testi.empty()) << caso.nome;
    }
}

TEST_F(ApriDialogo, ProgrammaCheNonParteRileggeLaPropriaRichiesta)
{
    Prepara(CARTELLA_PROVA_COMPLETA);
    // A file the system cannot run makes the launch fail.
    ScriveFile(cartellaNext + "Zentavo.exe", "non eseguibile");
    // A picture left in the common folder before this call.
    ScriveFile(cartellaComune + "Zentavo.bmp", "BM di una volta precedente");
    TGIS_DatiOut dati = SitoNoto();

    EXPECT_TRUE(Apri(dati));

    // The launch failure is only shown as a message; the call still returns true.
    EXPECT_EQ(messaggi.testi, std::vector<std::string>{"CreateProcess non eseguita correttamente"});
    // The request said "ESITO=1": read back as an answer, for the same site.
    EXPECT_EQ(float{dati.LonSito}, 12.4964f);
    // The unchanged request is read as an answer with ESITO=1, so the calculation runs on the
    // caller's own site shifted to ED50.
    EXPECT_EQ(stato->chiamateCalcolo, 1);
    EXPECT_EQ(stato->lonCalcolo, 12.4964f + PROVA_SPOSTAMENTO_ED50);
    // The picture found in the common folder is copied, although no program ran during this call.
    EXPECT_EQ(LeggeFile(fileImmagine), "BM di una volta precedente");
}

TEST_F(ApriDialogo, LibrerieIncompleteNelPassaggio)
{
    // Without the datum shift the user is told, and the calculation uses the
    // ED50 coordinates already in the record; without any calculation the
    // picture is not copied either.
    const struct {
        const char *cartella;
        int formaCalcolo;
        bool immagineCopiata;
    } casi[] = {{CARTELLA_PROVA_RIDOTTA, 1, true}, {CARTELLA_PROVA_MINIMA, 0, false}};
    for (const auto &caso : casi) {
        Prepara(caso.cartella);
        ProgrammaNext(kRispostaMilano, "BM nuova");
        ScriveFile(fileImmagine, "immagine del chiamante");
        // Prepara does not clear messages, so each case clears them itself.
        messaggi.testi.clear();
        TGIS_DatiOut dati = SitoNoto();

        EXPECT_TRUE(Apri(dati)) << caso.cartella;

        // Both incomplete libraries give the same single message.
        EXPECT_EQ(messaggi.testi, std::vector<std::string>{"Versione di \"Zentavo Utility\" non corretta"});
        EXPECT_EQ(stato->formaCalcolo, caso.formaCalcolo) << caso.cartella;
        if (caso.formaCalcolo) {
            // With no conversion, the calculation receives the record's ED50 pair, 12.4 and 41.8,
            // unchanged.
            EXPECT_EQ(stato->lonCalcolo, 12.4f);
            EXPECT_EQ(stato->latCalcolo, 41.8f);
            EXPECT_EQ(stato->cuCalcolo, 3);
        }
        EXPECT_EQ(LeggeFile(fileImmagine), caso.immagineCopiata ? "BM nuova" : "immagine del chiamante");
    }
}

TEST_F(ApriDialogo, SceltaTraPassaggioEDialogo)
{
    // A hand-off needs an admitted version, an accepted system and the program file. 2016.7.0,
    // "2016.7" and "2016.7.x" fail the version. {6, 1, NT, 3} classifies as 0 and fails, while {5,
    // 2, NT, 0} classifies as 5 and passes. A missing program falls back to the dialog.
    const struct {
        const char *nome;
        const char *versione;
        DatiVersioneSistema sistema;
        bool programmaPresente;
        bool passaggio;
    } casi[] = {
        {"versione_minima", "2016.7.1", {10, 0, kPiattaformaNT, 1}, true, true},
        {"versione_successiva", "2017.1.0", {10, 0, kPiattaformaNT, 1}, true, true},
        {"versione_precedente", "2016.7.0", {10, 0, kPiattaformaNT, 1}, true, false},
        {"versione_in_due_parti", "2016.7", {10, 0, kPiattaformaNT, 1}, true, false},
        {"versione_non_numerica", "2016.7.x", {10, 0, kPiattaformaNT, 1}, true, false},
        {"sistema_server_6_1", "2016.7.1", {6, 1, kPiattaformaNT, 3}, true, false},
        {"sistema_5_2_workstation", "2016.7.1", {5, 2, kPiattaformaNT, 0}, true, true},
        {"programma_assente", "2016.7.1", {10, 0, kPiattaformaNT, 1}, false, false},
    };
    for (const auto &caso : casi) {
        // Each case installs its own system data and restores the previous probe at its end.
        const auto sondaPrecedente = ImpostaSondaVersioneSistema([&] { return caso.sistema; });
        Prepara(CARTELLA_PROVA_COMPLETA, caso.versione);
        // Files from the previous case are removed, so a stale request or program cannot count for
        // this one.
        std::remove((cartellaNext + kPassaggioEseguito).c_str());
        std::remove((cartellaNext + "Zentavo.exe").c_str());
        if (caso.programmaPresente) ProgrammaNext(kRispostaMilano);
        TGIS_DatiOut dati = SitoNoto();

        EXPECT_TRUE(Apri(dati)) << caso.nome;

        EXPECT_EQ(PassaggioEseguito(), caso.passaggio) << caso.nome;
        // Exactly one path runs: the dialog is opened once exactly when there was no hand-off.
        EXPECT_EQ(stato->chiamateDialogo, caso.passaggio ? 0 : 1) << caso.nome;
        ImpostaSondaVersioneSistema(sondaPrecedente);
    }
}

TEST_F(ApriDialogo, DialogoNellaFormaAttualeRiceveTuttiGliArgomenti)
{
    // 2016.7.0 is below the minimum, so the dialog opens in its current form.
    Prepara(CARTELLA_PROVA_COMPLETA, "2016.7.0");
    TGIS_DatiOut dati{};

    EXPECT_TRUE(Apri(dati));

    ASSERT_EQ(stato->chiamateDialogo, 1);
    // The current form takes seven arguments, with the application and the record passed by
    // address.
    EXPECT_EQ(stato->argomentiDialogo, 7);
    EXPECT_EQ(stato->applicazione, &applicazione);
    EXPECT_EQ(stato->tipoCostruzione, 2);
    EXPECT_EQ(stato->classeUso, 3);
    EXPECT_EQ(stato->vitaNominale, 100);
    EXPECT_EQ(stato->esistente, 1);
    EXPECT_EQ(stato->datiDialogo, &dati);
    EXPECT_EQ(int32_t{dati.NumVert}, PROVA_NUMVERT_DIALOGO);
    // The picture name in the shared string form: UTF-16, with its header.
    const std::u16string atteso = u"" + std::u16string(fileImmagine.begin(), fileImmagine.end() - 6) + u"è.bmp";
    EXPECT_EQ(stato->codePageNomeFile, 1200);
    EXPECT_EQ(stato->elemSizeNomeFile, 2);
    ASSERT_EQ(stato->lunghezzaNomeFile, static_cast<int32_t>(atteso.size()));
    // Read up to the zero unit after the text, so this comparison agrees with the length checked
    // above.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(stato->nomeFile)), atteso);
    EXPECT_TRUE(messaggi.testi.empty());
}

TEST_F(ApriDialogo, LibreriaSenzaVersioneUsaLaFormaPrecedente)
{
    Prepara(CARTELLA_PROVA_RIDOTTA, "");
    TGIS_DatiOut dati{};
    EXPECT_TRUE(Apri(dati));
    EXPECT_EQ(stato->argomentiDialogo, 6);
    EXPECT_EQ(stato->classeUso, 3);
    EXPECT_EQ(stato->datiDialogo, &dati);
}

TEST_F(ApriDialogo, SenzaDialogoMessaggioSoloSeRichiesto)
{
    // The minimal library has no dialog, and an empty folder loads no library; in both cases Apri
    // returns false.
    for (const char *libreria : {CARTELLA_PROVA_MINIMA, ""}) {
        for (const bool mostra : {true, false}) {
            Prepara(libreria, "");
            messaggi.testi.clear();
            TGIS_DatiOut dati{};
            EXPECT_FALSE(Apri(dati, mostra));
            // The message appears exactly once when mostraMessaggio is true, and never otherwise.
            EXPECT_EQ(messaggi.testi.size(), mostra ? 1u : 0u) << libreria;
            if (mostra) {
                EXPECT_EQ(messaggi.testi[0], "Funzionalità Zentavo non disponibile. Libreria dinamica non installata "
                                             "o non registrata");
            }
        }
    }
}

TEST_F(ApriDialogo, ErroreSegnalatoDalDialogoArrivaAlChiamante)
{
    Prepara(CARTELLA_PROVA_COMPLETA, "");
    stato->erroreDialogo = 101;
    TGIS_DatiOut dati{};
    try {
        Apri(dati);
        FAIL() << "no error reported";
    } catch (const ErroreDialogoGIS &e) {
        EXPECT_EQ(e.codice(), 101);
        EXPECT_STREQ(e.what(), "File \"GeoDati.dat\" non trovato");
    }
}

TEST_F(ApriDialogo, SenzaChiaveNelRegistroUnMessaggioPerOgniLettura)
{
    // A registry file with only its header line, so no key exists.
    registro.emplace("REGEDIT4\r\n");
    // Loading reads pathZentavo and reports the missing key once; Apri's reads report it twice
    // more before the not-available message.
    CaricaLibreriaGIS();
    TGIS_DatiOut dati{};
    EXPECT_FALSE(Apri(dati));
    // The message names the key without its root, in the form the bridge passes it.
    const std::string chiaveMancante = "Chiave \"\\Software\\Norvel\" non trovata";
    EXPECT_EQ(messaggi.testi, (std::vector<std::string>{chiaveMancante, chiaveMancante, chiaveMancante,
                                                         kMessaggioNonDisponibile}));
}

}  // namespace
