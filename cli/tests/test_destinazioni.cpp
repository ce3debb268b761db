// What `-o` names, as the user meets it: a file (or a link to one) is
// replaced whole, a device or a pipe is written into as it is, a folder is
// refused and a write that fails is an error; two runs writing the same file
// never mix their rows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "cartelle_prova.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;

using prova::Esito;
using prova::LeggeFile;

// Runs the program in `cartella`, its files named after `nome`, so that runs
// at the same time keep apart.
Esito Esegui(const fs::path &cartella, const std::string &nome, const std::string &argomenti)
{
    return prova::EseguiZentavo(cartella / nome, argomenti);
}

std::string Cartella() { return prova::OpzioneCartellaDimostrativa(); }

// Files the shared temporary pattern leaves when a run does not clean up.
bool RestanoTemporanei(const fs::path &cartella)
{
    for (const auto &voce : fs::directory_iterator(cartella))
        if (voce.path().filename().string().find(".zentavo-tmp-") != std::string::npos) return true;
    return false;
}

// What a case's `-o` names, prepared in the test's folder.
enum class Tipo { File, Collegamento, Fifo, Cartella, Percorso };

struct Caso {
    const char *nome;
    Tipo tipo;
    std::string percorso;  // for Tipo::Percorso: used as it is
    int stato;
    std::string inErrore;  // "" = standard error must be empty
};

const Caso kCasi[] = {
    {"a regular file is replaced", Tipo::File, "", 0, ""},
    {"a link keeps being a link, its file is replaced", Tipo::Collegamento, "", 0, ""},
    {"a pipe read by another program receives the bytes", Tipo::Fifo, "", 0, ""},
    {"a folder is refused", Tipo::Cartella, "", 1, "al suo posto c'è una cartella"},
    {"the null device swallows the output", Tipo::Percorso, "/dev/null", 0, ""},
    {"a full device is a write error", Tipo::Percorso, "/dev/full", 1, "Impossibile scrivere"},
};

// Runs `comando -o <target>` for every case; `atteso` checks what arrived.
void VerificaDestinazioni(const std::string &nomeProva, const std::string &comando,
                          const std::function<void(const std::string &)> &atteso)
{
    const prova::CartellaTemporanea lavoro(nomeProva);
    for (const Caso &c : kCasi) {
        SCOPED_TRACE(c.nome);
        const fs::path cartella = lavoro.percorso() / std::to_string(&c - kCasi);
        fs::create_directories(cartella);
        const fs::path bersaglio = cartella / "bersaglio.dat";
        fs::path destinazione = cartella / "uscita.dat";
        switch (c.tipo) {
        case Tipo::File: std::ofstream(destinazione) << "contenuto precedente"; break;
        case Tipo::Collegamento:
            std::ofstream(bersaglio) << "contenuto precedente";
            fs::create_symlink("bersaglio.dat", destinazione);
            break;
        case Tipo::Fifo: ASSERT_EQ(::mkfifo(destinazione.c_str(), 0600), 0); break;
        case Tipo::Cartella: fs::create_directory(destinazione); break;
        case Tipo::Percorso: destinazione = c.percorso; break;
        }
        if (c.percorso == "/dev/full" && !fs::exists("/dev/full")) continue;

        std::string dallaFifo;
        std::thread lettore;
        if (c.tipo == Tipo::Fifo) lettore = std::thread([&] { dallaFifo = LeggeFile(destinazione); });
        const Esito e = Esegui(cartella, "esecuzione", comando + " -o '" + destinazione.string() + "'");
        if (lettore.joinable()) lettore.join();

        EXPECT_EQ(e.stato, c.stato) << e.err;
        if (c.inErrore.empty()) EXPECT_EQ(e.err, "");
        else EXPECT_NE(e.err.find(c.inErrore), std::string::npos) << e.err;
        switch (c.tipo) {
        case Tipo::File:
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(destinazione)));
            atteso(LeggeFile(destinazione));
            break;
        case Tipo::Collegamento:
            EXPECT_TRUE(fs::is_symlink(destinazione));
            EXPECT_EQ(fs::read_symlink(destinazione), "bersaglio.dat");
            atteso(LeggeFile(bersaglio));
            break;
        case Tipo::Fifo:
            EXPECT_EQ(fs::symlink_status(destinazione).type(), fs::file_type::fifo);
            atteso(dallaFifo);
            break;
        case Tipo::Cartella: EXPECT_TRUE(fs::is_empty(destinazione)); break;
        case Tipo::Percorso: EXPECT_EQ(fs::status(destinazione).type(), fs::file_type::character); break;
        }
        EXPECT_FALSE(RestanoTemporanei(cartella));
    }
}

TEST(Destinazioni, UscitaDelLotto)
{
    const prova::CartellaTemporanea lavoro("destinazioni_lotto");
    const fs::path siti = lavoro.percorso() / "siti.csv";
    std::ofstream(siti) << "lon,lat\n12.5,41.9\n13,42\n";
    const std::string comando = "lotto " + Cartella() + " -i '" + siti.string() + "'";
    const Esito riferimento = Esegui(lavoro.percorso(), "riferimento", comando);
    ASSERT_EQ(riferimento.stato, 0) << riferimento.err;
    ASSERT_EQ(std::count(riferimento.out.begin(), riferimento.out.end(), '\n'), 1 + 2);  // one row per site
    VerificaDestinazioni("destinazioni_lotto_casi", comando,
                         [&](const std::string &scritto) { EXPECT_EQ(scritto, riferimento.out); });

    // /dev/stdout is the descriptor the caller opened, not a file to replace.
    const Esito suStdout = Esegui(lavoro.percorso(), "stdout", comando + " -o /dev/stdout");
    EXPECT_EQ(suStdout.stato, 0) << suStdout.err;
    EXPECT_EQ(suStdout.out, riferimento.out);
}

TEST(Destinazioni, CartellaDiLavoro)
{
    VerificaDestinazioni("destinazioni_cartella", "punti-sismici " + Cartella(), [](const std::string &scritto) {
        ASSERT_GT(scritto.size(), 4u);
        EXPECT_EQ(scritto.substr(0, 2), "PK") << "not a zip container";
        EXPECT_EQ(scritto.find("contenuto precedente"), std::string::npos);
    });
    // The workbook for a device or a pipe is made in the system's temporary
    // folder; it is gone once the bytes are delivered, or the delivery failed.
    for (const auto &voce : fs::directory_iterator(fs::temp_directory_path())) {
        const std::string nome = voce.path().filename().string();
        for (const char *prefisso : {".null.zentavo-tmp-", ".full.zentavo-tmp-", ".uscita.dat.zentavo-tmp-"})
            EXPECT_NE(nome.rfind(prefisso, 0), 0u) << nome;
    }
}

TEST(Destinazioni, DueLottiCheScrivonoUnoStessoFileLascianoUnSoloRisultatoIntero)
{
    const prova::CartellaTemporanea lavoro("destinazioni_insieme");
    const fs::path uno = lavoro.percorso() / "uno.csv", due = lavoro.percorso() / "due.csv",
                   uscita = lavoro.percorso() / "risultati.csv";
    std::string righe1 = "lon,lat\n", righe2 = "lon,lat\n";
    for (int i = 0; i < 200; ++i) {
        righe1 += "12.5,41.9\n";
        righe2 += "13.4,42.35\n";
    }
    std::ofstream(uno) << righe1;
    std::ofstream(due) << righe2;
    const std::string base = "lotto " + Cartella() + " -i '";
    const std::string atteso1 = Esegui(lavoro.percorso(), "rif1", base + uno.string() + "'").out;
    const std::string atteso2 = Esegui(lavoro.percorso(), "rif2", base + due.string() + "'").out;
    ASSERT_NE(atteso1, atteso2);
    for (int giro = 0; giro < 4; ++giro) {
        SCOPED_TRACE(giro);
        Esito a, b;
        std::thread primo([&] { a = Esegui(lavoro.percorso(), "a", base + uno.string() + "' -o '" + uscita.string() + "'"); });
        std::thread secondo([&] { b = Esegui(lavoro.percorso(), "b", base + due.string() + "' -o '" + uscita.string() + "'"); });
        primo.join();
        secondo.join();
        EXPECT_EQ(a.stato, 0) << a.err;
        EXPECT_EQ(b.stato, 0) << b.err;
        const std::string scritto = LeggeFile(uscita);
        EXPECT_TRUE(scritto == atteso1 || scritto == atteso2) << scritto.size() << " byte, né l'uno né l'altro";
    }
    EXPECT_FALSE(RestanoTemporanei(lavoro.percorso()));
}

// A protected output is replaced only with --forza; a private one stays
// private.
TEST(Destinazioni, IlLottoRispettaIPermessiDelFile)
{
    const prova::CartellaTemporanea lavoro("destinazioni_permessi");
    const fs::path siti = lavoro.percorso() / "siti.csv", uscita = lavoro.percorso() / "risultati.csv";
    std::ofstream(siti) << "lon,lat\n12.5,41.9\n";
    const std::string comando =
        "lotto " + Cartella() + " -i '" + siti.string() + "' -o '" + uscita.string() + "'";
    std::ofstream(uscita) << "contenuto precedente";
    ASSERT_EQ(::chmod(uscita.c_str(), 0444), 0);
    const Esito rifiutato = Esegui(lavoro.percorso(), "rifiutato", comando);
    EXPECT_EQ(rifiutato.stato, 1);
    EXPECT_NE(rifiutato.err.find("è di sola lettura (--forza per sostituirlo)"), std::string::npos) << rifiutato.err;
    EXPECT_EQ(LeggeFile(uscita), "contenuto precedente");
    const Esito forzato = Esegui(lavoro.percorso(), "forzato", comando + " --forza");
    EXPECT_EQ(forzato.stato, 0) << forzato.err;
    EXPECT_NE(LeggeFile(uscita).find(",ok"), std::string::npos);

    ASSERT_EQ(::chmod(uscita.c_str(), 0600), 0);
    EXPECT_EQ(Esegui(lavoro.percorso(), "privato", comando).stato, 0);
    struct stat info{};
    ASSERT_EQ(::stat(uscita.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(RestanoTemporanei(lavoro.percorso()));
}

// Ctrl+C or a kill while the batch writes: the temporary goes, the previous
// file stays, and the program still ends by the signal.
TEST(Destinazioni, UnLottoInterrottoNonLasciaIlTemporaneo)
{
    const prova::CartellaTemporanea lavoro("destinazioni_segnale");
    const fs::path uscita = lavoro.percorso() / "risultati.csv";
    const std::string installazione = prova::InstallazioneDimostrativa().string();
    for (const int segnale : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(segnale);
        std::ofstream(uscita) << "contenuto precedente";
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t figlio = ::fork();
        ASSERT_GE(figlio, 0);
        if (figlio == 0) {
            // Standard input: a pipe the test keeps open, so the batch waits
            // for its rows with the temporary created.
            ::dup2(tubo[0], 0);
            ::close(tubo[0]);
            ::close(tubo[1]);
            ::execl(ZENTAVO_ESEGUIBILE, ZENTAVO_ESEGUIBILE, "lotto", "--cartella",
                    installazione.c_str(), "-o", uscita.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[0]);
        const std::string righe = "lon,lat\n12.5,41.9\n";
        ASSERT_EQ(::write(tubo[1], righe.data(), righe.size()), static_cast<ssize_t>(righe.size()));
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!RestanoTemporanei(lavoro.percorso()) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(RestanoTemporanei(lavoro.percorso())) << "the batch never began its output";
        ::kill(figlio, segnale);
        int stato = 0;
        ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
        ::close(tubo[1]);
        EXPECT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == segnale) << stato;
        EXPECT_FALSE(RestanoTemporanei(lavoro.percorso()));
        EXPECT_EQ(LeggeFile(uscita), "contenuto precedente");
    }
}

}  // namespace
}  // namespace zentavo::cli
