// Zentavo_App's run, in process: start-up, splash, the bridge call, the end.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <optional>

#include "processo_launcher.hpp"
#include "stato_prova.h"
#include "supporto_prove.hpp"
#include "ufabout.hpp"
#include "zentavo/bridge/apri_dialogo.hpp"
#include "zentavo/bridge/libreria_gis.hpp"

using namespace zentavo;
using namespace zentavo::launcher;
using namespace zentavo::prova;

namespace {

// One call that reached the help entry point, with dati kept as the raw integer.
struct RichiestaGuida {
    std::u16string file;
    uint32_t comando;
    uintptr_t dati;
};

// The text shown when the registry lacks the key; a registry without it yields this message three
// times.
const std::string kChiaveMancante = "Chiave \"\\Software\\Norvel\" non trovata";

// Each test runs one whole program life inside the test run's QApplication through Esegui. It then
// inspects the messages shown, the help calls and a copy of the library's state.
class EsecuzioneLauncher : public ::testing::Test {
protected:
    // Runs the program's life with the given registry; `prepara` steers the
    // stand-in library once it is bound.
    void Esegui(const std::string &registro, const std::function<void(StatoProva &)> &prepara = {})
    {
        RegistroProva file(registro);
        // Help requests are recorded in `guida` instead of being shown.
        ProcessoLauncher processo([this](uintptr_t, const char16_t *f, uint32_t comando, uintptr_t dati) {
            guida.push_back({f, comando, dati});
        });
        // When no library is bound, or it lacks the ProvaStatoLibreria export, stato stays null
        // and statoFinale stays empty.
        if (bridge::LibreriaGIS.handle) {
            if (auto leggeStato = reinterpret_cast<TProvaStatoLibreria>(
                    dlsym(bridge::LibreriaGIS.handle, "ProvaStatoLibreria"))) {
                StatoProva &s = *leggeStato();
                // Reset before `prepara` so that only this test's settings apply.
                s = StatoProva{};
                if (prepara) prepara(s);
                stato = &s;
            }
        }
        // Kept to check that the dialog received this very object.
        oggettoApplicazione = processo.applicazione.OggettoApplicazione();
        TFAbout splash(processo.applicazione);
        // Showing the splash starts the run: a second later its timer hides it, makes the bridge
        // call and ends the program.
        splash.show();
        bool scaduto = false;
        // Watchdog: if the program has not ended by limiteMs, this leaves the loop and marks the
        // run as hung, so the test fails instead of blocking.
        QTimer::singleShot(limiteMs, [&] {
            scaduto = true;
            QCoreApplication::quit();
        });
        QElapsedTimer cronometro;
        cronometro.start();
        QApplication::exec();
        durataMs = cronometro.elapsed();
        EXPECT_FALSE(scaduto) << "the program did not end";
        EXPECT_FALSE(splash.isVisible());
        if (stato) statoFinale = *stato;  // the library is freed with `processo`
    }

    RegistraMessaggi messaggi;
    std::vector<RichiestaGuida> guida;
    StatoProva *stato = nullptr;
    std::optional<StatoProva> statoFinale;
    ZentavoApplicazione *oggettoApplicazione = nullptr;
    qint64 durataMs = 0;
    int limiteMs = 15000;  // past it the program is taken as hung
};

// Polls every 50 ms for a visible top-level FMapMain window and presses its SB_Chiudi once. The
// lower bound of 900 ms leaves margin under the splash timer's 1000 ms.
TEST_F(EsecuzioneLauncher, ConLaLibreriaRealeApreIlDialogoEFinisceQuandoSiChiude)
{
    // The person closes the map dialog with "CHIUDI" as soon as it shows.
    bool aperto = false;
    QTimer cerca;
    cerca.setInterval(50);
    QObject::connect(&cerca, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("FMapMain") || !w->isVisible()) continue;
            aperto = true;
            cerca.stop();
            w->findChild<QPushButton *>(QStringLiteral("SB_Chiudi"))->click();
            return;
        }
    });
    cerca.start();
    Esegui(RegistroNorvel({{"pathZentavo", CARTELLA_LIBRERIA_REALE}}));
    EXPECT_TRUE(aperto);
    EXPECT_TRUE(messaggi.testi.empty());
    EXPECT_GE(durataMs, 900);  // the splash stayed up for its second
}

// The online map's browser engine starts inside the library's dialog module,
// long after the application: without shared contexts it crashed the launcher
// on the first page.
TEST_F(EsecuzioneLauncher, LaMappaOnLineNonFermaIlProgramma)
{
    // The map stays open ten seconds with the online page running before it is closed, long enough
    // for a crash in the browser engine to show.
    constexpr int kInVitaMs = 10000;
    bool online = false;
    QTimer cerca;
    cerca.setInterval(50);
    QObject::connect(&cerca, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QStringLiteral("FMapMain") || !w->isVisible()) continue;
            cerca.stop();
            for (QAction *azione : w->findChildren<QAction *>())
                if (azione->text() == QStringLiteral("Visualizza Mappa On-Line")) {
                    azione->trigger();
                    online = true;
                }
            // The window is the context object, so the click is dropped if the window is gone
            // first.
            QTimer::singleShot(kInVitaMs, w, [w] { w->findChild<QPushButton *>(QStringLiteral("SB_Chiudi"))->click(); });
            return;
        }
    });
    cerca.start();
    // The watchdog gets the ten planned seconds on top of its usual 15 so they are not taken as a
    // hang.
    limiteMs = kInVitaMs + 15000;
    Esegui(RegistroNorvel({{"pathZentavo", CARTELLA_LIBRERIA_REALE}}));
    EXPECT_TRUE(online);
    EXPECT_GE(durataMs, kInVitaMs);
}

TEST_F(EsecuzioneLauncher, SenzaChiaveNelRegistroQuattroMessaggiPoiFine)
{
    Esegui("REGEDIT4\r\n");
    EXPECT_EQ(messaggi.testi, (std::vector<std::string>{kChiaveMancante, kChiaveMancante, kChiaveMancante,
                                                         bridge::kMessaggioNonDisponibile}));
}

// A registry value of megabytes used to overflow the stack inside the
// library's loading; now it is told and the program ends as without a library.
TEST_F(EsecuzioneLauncher, UnValoreDelRegistroTroppoLungoVieneDettoPoiFine)
{
    // 9 × 1024 × 1024 = 9437184 letters plus the two slashes gives the 9437186 bytes named in the
    // message, against a limit of 4096.
    Esegui(RegistroNorvel({{"pathZentavo", "/" + std::string(9 * 1024 * 1024, 'a') + "/"}}));
    EXPECT_EQ(bridge::LibreriaGIS.handle, nullptr);
    ASSERT_FALSE(messaggi.testi.empty());
    EXPECT_EQ(messaggi.testi.front(), "Valore \"pathZentavo\" del registro troppo lungo: 9437186 byte (al massimo 4096)");
    EXPECT_EQ(messaggi.testi.back(), bridge::kMessaggioNonDisponibile);
}

// The dialog is called once with 7 arguments, the launcher's application object and all options at
// 0, and the picture is the launcher folder's immZentavo.bmp. The dialog's help request comes back
// as one HH_HELP_CONTEXT call with data 0 on the launcher's guide.
TEST_F(EsecuzioneLauncher, ApreIlDialogoInModoLiberoEMostraLaGuidaRichiesta)
{
    Esegui(RegistroNorvel({{"pathZentavo", CARTELLA_PROVA_COMPLETA}}), [](StatoProva &s) { s.chiedeHelp = 1; });
    ASSERT_TRUE(statoFinale);
    EXPECT_TRUE(messaggi.testi.empty());
    EXPECT_EQ(statoFinale->chiamateDialogo, 1);
    EXPECT_EQ(statoFinale->argomentiDialogo, 7);
    EXPECT_EQ(statoFinale->applicazione, oggettoApplicazione);
    EXPECT_EQ(statoFinale->tipoCostruzione, 0);
    EXPECT_EQ(statoFinale->classeUso, 0);
    EXPECT_EQ(statoFinale->vitaNominale, 0);
    EXPECT_EQ(statoFinale->esistente, 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(statoFinale->nomeFile)),
              (CartellaLauncher() + "immZentavo.bmp").toStdU16String());

    ASSERT_EQ(guida.size(), 1u);
    EXPECT_EQ(guida[0].file, (CartellaLauncher() + "zentavo_guida").toStdU16String());
    EXPECT_EQ(guida[0].comando, HH_HELP_CONTEXT);
    EXPECT_EQ(guida[0].dati, 0u);
}

TEST_F(EsecuzioneLauncher, UnErroreDelDialogoVieneMostratoEIlProgrammaTermina)
{
    // The error code 101 set in the library state reaches the user as this single message.
    Esegui(RegistroNorvel({{"pathZentavo", CARTELLA_PROVA_COMPLETA}}), [](StatoProva &s) { s.erroreDialogo = 101; });
    EXPECT_EQ(messaggi.testi, std::vector<std::string>{"File \"GeoDati.dat\" non trovato"});
}

TEST_F(EsecuzioneLauncher, PassaAlProgrammaNextUnaRichiestaInModoLiberoSenzaSito)
{
    // The stand-in program keeps the request it was given and answers with a
    // site, so that the calculation shows the code selector the launcher chose.
    CartellaTemporanea cartella;
    const std::string cartellaNext = cartella.conSeparatore() + "next/";
    const std::string cartellaComune = cartella.conSeparatore() + "comune/";
    std::filesystem::create_directories(cartellaNext);
    std::filesystem::create_directories(cartellaComune);
    ScriveFile(cartellaNext + "Zentavo.exe",
               "#!/bin/sh\n"
               "cp \"$1\" \"$(dirname \"$0\")/richiesta.txt\"\n"
               "printf 'ESITO=1\\r\\nLON=9.19\\r\\nLAT=45.46\\r\\n\\r\\n\\r\\n\\r\\n0\\r\\n0\\r\\nSITO=Milano\\r\\n' > \"$1\"\n",
               true);

    Esegui(RegistroNorvel({{"pathZentavo", CARTELLA_PROVA_COMPLETA},
                           {"PathZentavoNext", cartellaNext},
                           {"VersioneZentavoNext", "2016.7.1"},
                           {"PathNorvel", cartellaComune}}));

    EXPECT_TRUE(messaggi.testi.empty());
    // The request carries zeros and an empty SITO: no site is chosen in advance.
    EXPECT_EQ(LeggeFile(cartellaNext + "richiesta.txt"),
              "ESITO=0\r\nLON=0\r\nLAT=0\r\nCLASSE_USO=0\r\nTIPO_COSTR=0\r\nVN=0\r\nDIST_COSTA=0\r\nHLIV=0\r\n"
              "SITO=\r\nESISTENTE=0\r\nCALC_VAL_SERV=0\r\n");
    ASSERT_TRUE(statoFinale);
    EXPECT_EQ(statoFinale->chiamateDialogo, 0);
    EXPECT_EQ(statoFinale->chiamateCalcolo, 1);
    EXPECT_EQ(statoFinale->formaCalcolo, 2);
    EXPECT_EQ(statoFinale->normativa, 5);  // the 2008 code
    EXPECT_EQ(statoFinale->vnCalcolo, 0);
    EXPECT_EQ(statoFinale->cuCalcolo, 0);
    EXPECT_EQ(statoFinale->riservatoCalcolo, 0);
}

// Construction alone sets the frameless 430 × 250 form, the bold 24-pixel label at (198, 32) and
// the running one-second timer. Showing fills in the version and the application's HelpFile.
TEST(FormaSplash, SenzaBordoCentrataConLaVersioneInGrassetto)
{
    ApplicazioneLauncher applicazione;
    TFAbout splash(applicazione);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(430, 250));
    EXPECT_EQ(splash.Label1->pos(), QPoint(198, 32));
    EXPECT_TRUE(splash.Label1->font().bold());
    EXPECT_EQ(splash.Label1->font().pixelSize(), 24);
    EXPECT_EQ(splash.Timer1->interval(), 1000);
    EXPECT_TRUE(splash.Timer1->isActive());

    splash.show();
    EXPECT_EQ(splash.Label1->text(), "2025.11.1");
    EXPECT_EQ(applicazione.HelpFile, (CartellaLauncher() + "zentavo_guida").toStdU16String());
    // Stopped so that the bridge call and the program's end do not fire in a later test's event
    // loop.
    splash.Timer1->stop();
}

// The installed picture has the form's exact size, so it covers the whole form.
TEST(FormaSplash, LImmagineInstallataRiempieLaForma)
{
    const QPixmap immagine(QStringLiteral(CARTELLA_INSTALLAZIONE "/zentavo_splash.jpg"));
    EXPECT_EQ(immagine.size(), QSize(430, 250));
}

}  // namespace
