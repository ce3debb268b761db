/*
 * Tests for FileAtomico and the file helpers around it. Whole writes must land as one, even with
 * two threads writing the same destination while a third reads it. An abandoned or failed write
 * must leave the old file as it was and leave no temporary behind. LeggeFileRegolare must refuse
 * FIFOs, folders, missing files and oversized files, each with its own Guasto and message.
 * RisolveDestinazione must follow links and flag non-regular targets as direct. A descriptor
 * opened for appending must keep appending. Temporanei detects leftover temporaries by their name
 * marker.
 */
#include "zentavo/file/file_atomico.hpp"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"
#include "zentavo/prova/entro_tempo.hpp"

namespace fs = std::filesystem;
using zentavo::file::ErroreFile;
using zentavo::file::Guasto;
using zentavo::prova::CartellaTemporanea;
using zentavo::prova::EntroTempo;
using zentavo::prova::LeggeFile;

namespace {

void Scrive(const fs::path &p, const std::string &testo)
{
    // The unnamed ofstream is destroyed at the end of the statement, so the file is closed and
    // complete before the next line runs.
    std::ofstream(p, std::ios::binary) << testo;
}

// Files left in `cartella` whose name follows the temporaries' pattern.
std::vector<std::string> Temporanei(const fs::path &cartella)
{
    std::vector<std::string> nomi;
    // Only the folder itself is scanned, not its subfolders; a name containing the marker anywhere
    // counts as a leftover.
    for (const auto &voce : fs::directory_iterator(cartella)) {
        const std::string nome = voce.path().filename().string();
        if (nome.find(".zentavo-tmp-") != std::string::npos) nomi.push_back(nome);
    }
    return nomi;
}

}  // namespace

TEST(FileAtomico, IlTemporaneoStaAccantoAlFileColNomeRiconoscibile)
{
    CartellaTemporanea c;
    zentavo::file::FileAtomico f(c.percorso() / "uscita.csv");
    const std::string nome = f.Temporaneo().filename().string();
    EXPECT_EQ(f.Temporaneo().parent_path(), c.percorso());
    // ".uscita.csv.zentavo-tmp-" is 24 characters, so the name must be exactly 30. ASSERT stops
    // the test here, so the prefix check below never runs on a name of the wrong length.
    ASSERT_EQ(nome.size(), std::string(".uscita.csv.zentavo-tmp-").size() + 6) << nome;
    EXPECT_EQ(nome.rfind(".uscita.csv.zentavo-tmp-", 0), 0u) << nome;
}

TEST(FileAtomico, DueScrittoriSullaStessaDestinazioneNonSiMescolanoMai)
{
    CartellaTemporanea c;
    const fs::path destinazione = c.percorso() / "condiviso.dat";
    // Large enough that a shared temporary would interleave or truncate.
    const std::string a(200000, 'a'), b(150000, 'b');
    // fermo stops the reader. errori is shared by all three threads and counts both exceptions
    // from the writers and mixed reads.
    std::atomic<bool> fermo{false};
    std::atomic<int> errori{0};
    auto scrittore = [&](const std::string &testo) {
        for (int i = 0; i < 60; ++i) {
            try {
                zentavo::file::ScriveFileAtomico(destinazione, testo);
            } catch (const std::exception &) {
                ++errori;
            }
        }
    };
    std::thread lettore([&] {
        while (!fermo) {
            std::error_code e;
            // The error_code overload does not throw; until the first write is confirmed the file
            // is absent, and the reader just loops.
            if (!fs::exists(destinazione, e)) continue;
            // Windows refuses to open a file in the moment it is replaced:
            // no content then, which is not a mixed one.
            std::ifstream f(destinazione, std::ios::binary);
            if (!f.is_open()) continue;
            std::ostringstream letto;
            letto << f.rdbuf();
            // Any read that is not exactly a or b counts as a failure, including an empty or
            // truncated one.
            if (letto.str() != a && letto.str() != b) ++errori;
        }
    });
    std::thread primo(scrittore, a), secondo(scrittore, b);
    primo.join();
    secondo.join();
    // The stop flag is set only after both writers finish, so the reader is active during all 120
    // writes.
    fermo = true;
    lettore.join();
    EXPECT_EQ(errori, 0);
    const std::string finale = LeggeFile(destinazione);
    EXPECT_TRUE(finale == a || finale == b);
    // After 120 writes from two threads, not one temporary may remain in the folder.
    EXPECT_TRUE(Temporanei(c.percorso()).empty());
}

TEST(FileAtomico, UnaScritturaFallitaNonLasciaTemporaniNeToccaIlFile)
{
    CartellaTemporanea c;
    const fs::path destinazione = c.percorso() / "dati.dat";
    Scrive(destinazione, "vecchio");
    {
        zentavo::file::FileAtomico f(destinazione);
        // Five bytes go into the temporary, but the object leaves scope without Conferma; the old
        // content must survive.
        f.Scrive("nuovo", 5);
        // Abandoned before Conferma, as when the writer throws.
    }
    EXPECT_EQ(LeggeFile(destinazione), "vecchio");
    EXPECT_TRUE(Temporanei(c.percorso()).empty());

    // The rename cannot take the place of a folder: the temporary goes too.
    const fs::path cartella = c.percorso() / "cartella";
    fs::create_directory(cartella);
    fs::path temporaneo;
    try {
        zentavo::file::FileAtomico f(cartella / "dentro.dat");
        temporaneo = f.Temporaneo();
        f.Scrive("x", 1);
        // Once the temporary exists, the destination is swapped for a folder holding a subfolder,
        // so the rename in Conferma has a non-empty folder to replace.
        fs::remove(cartella / "dentro.dat");
        fs::create_directory(cartella / "dentro.dat");
        fs::create_directory(cartella / "dentro.dat" / "piena");
        f.Conferma();
        ADD_FAILURE() << "sostituire una cartella non piena doveva fallire";
    } catch (const ErroreFile &e) {
        EXPECT_EQ(e.guasto(), Guasto::Sostituzione);
        // The error message must name the destination so the user can tell which file failed.
        EXPECT_NE(std::string(e.what()).find("dentro.dat"), std::string::npos) << e.what();
    }
    // The failed Conferma must also delete the temporary, not only report the error.
    EXPECT_FALSE(fs::exists(temporaneo));
    EXPECT_TRUE(Temporanei(cartella).empty());

    // A folder that does not exist: nothing is created anywhere.
    try {
        // The parent folder "manca" does not exist, so the failure is reported as Apertura.
        zentavo::file::ScriveFileAtomico(c.percorso() / "manca" / "x.dat", std::string("x"));
        ADD_FAILURE() << "cartella mancante accettata";
    } catch (const ErroreFile &e) {
        EXPECT_EQ(e.guasto(), Guasto::Apertura);
    }
}

TEST(LeggeFileRegolare, FileCartellaFifoEMancante)
{
    CartellaTemporanea c;
    const fs::path file = c.percorso() / "file.dat", fifo = c.percorso() / "fifo.dat",
                   cartella = c.percorso() / "cartella.dat", manca = c.percorso() / "manca.dat";
    Scrive(file, "contenuto");
#ifndef _WIN32  // Windows has no named pipes among files
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
    fs::create_directory(cartella);

    // A 9-byte file read with a limit of 100 comes back byte for byte.
    EXPECT_EQ(zentavo::file::LeggeFileRegolare(file, 100), std::vector<std::uint8_t>({'c', 'o', 'n', 't', 'e', 'n', 'u', 't', 'o'}));
    struct Caso {
        fs::path percorso;
        std::uintmax_t massimo;
        Guasto guasto;
        const char *testo;
    };
    const Caso casi[] = {
#ifndef _WIN32
        {fifo, 100, Guasto::NonRegolare, "non è un file regolare, è una FIFO"},
#endif
        {cartella, 100, Guasto::NonRegolare, "non è un file regolare, è una cartella"},
        {manca, 100, Guasto::Mancante, "manca.dat"},
        {file, 8, Guasto::TroppoGrande, "troppo grande (9 byte)"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.percorso.string());
        // Each case runs inside EntroTempo. A read that blocks, as opening a FIFO with no writer
        // can, is then caught rather than stalling the suite.
        EntroTempo("LeggeFileRegolare", [&] {
            try {
                zentavo::file::LeggeFileRegolare(k.percorso, k.massimo);
                ADD_FAILURE() << "letto senza errore";
            } catch (const ErroreFile &e) {
                EXPECT_EQ(e.guasto(), k.guasto);
                EXPECT_NE(std::string(e.what()).find(k.testo), std::string::npos) << e.what();
            }
        });
    }
}

// Links, FIFOs and the descriptors behind /dev/fd: POSIX only.
#ifndef _WIN32
TEST(RisolveDestinazione, CosaNominaIlPercorso)
{
    CartellaTemporanea c;
    const fs::path file = c.percorso() / "file.csv", link = c.percorso() / "link.csv",
                   pendente = c.percorso() / "pendente.csv", fifo = c.percorso() / "fifo.csv";
    Scrive(file, "x");
    // The link target is relative, so it resolves against the link's own folder to file.csv.
    fs::create_symlink("file.csv", link);
    // This link dangles: nuovo.csv does not exist. The expected result is the target's path, not
    // the link's.
    fs::create_symlink("nuovo.csv", pendente);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Caso {
        fs::path percorso, atteso;
        bool diretta;
    };
    // The expected paths go through fs::canonical, so links in the temporary folder's own path do
    // not break the comparison.
    const Caso casi[] = {
        {file, fs::canonical(file), false},
        {c.percorso() / "nuovo.csv", fs::canonical(c.percorso()) / "nuovo.csv", false},
        {link, fs::canonical(file), false},
        {pendente, fs::canonical(c.percorso()) / "nuovo.csv", false},
        {fifo, fs::canonical(fifo), true},
        {"/dev/null", "/dev/null", true},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.percorso.string());
        // Regular files and names not yet created come back with diretta false; the FIFO and
        // /dev/null come back with true.
        const auto d = zentavo::file::RisolveDestinazione(k.percorso);
        EXPECT_EQ(d.percorso, k.atteso);
        EXPECT_EQ(d.diretta, k.diretta);
    }
    // The descriptor behind /dev/stdout, whatever it is open on.
    EXPECT_TRUE(zentavo::file::RisolveDestinazione("/dev/stdout").diretta);
    try {
        // A folder is refused outright as NonRegolare, and the message names it as a folder.
        zentavo::file::RisolveDestinazione(c.percorso());
        ADD_FAILURE() << "cartella accettata";
    } catch (const ErroreFile &e) {
        EXPECT_EQ(e.guasto(), Guasto::NonRegolare);
        EXPECT_NE(std::string(e.what()).find("cartella"), std::string::npos) << e.what();
    }
}

TEST(FlussoUscita, UnDescrittoreApertoInAggiuntaRestaInAggiunta)
{
    // /dev/fd/N of a file the shell opened with ">>": written through the
    // descriptor, the earlier lines stay.
    CartellaTemporanea c;
    const fs::path registro = c.percorso() / "registro.txt";
    Scrive(registro, "prima\n");
    // The descriptor is opened with O_APPEND on a file that already holds "prima\n".
    const int d = ::open(registro.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(d, 0);
    {
        // "/dev/fd/N" names the descriptor d opened above, so the stream is expected to write
        // straight through it.
        zentavo::file::FlussoUscita u("/dev/fd/" + std::to_string(d));
        EXPECT_TRUE(u.Dove().diretta);
        u << "dopo\n";
        u.Conferma();
    }
    ::close(d);
    // Both lines must be present: the earlier line was kept and the new one appended, not the file
    // replaced.
    EXPECT_EQ(LeggeFile(registro), "prima\ndopo\n");
    EXPECT_TRUE(Temporanei(c.percorso()).empty());
}
#endif
