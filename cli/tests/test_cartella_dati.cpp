// Where the command finds its data, as a user meets it: the program called
// through PATH or a symbolic link from another folder, copied into the bin/
// folder of an FHS layout, pointed elsewhere by ZENTAVO_DATI or --cartella;
// and the one error line when the folder it chose holds no data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cartelle_prova.hpp"

namespace zentavo::cli {
namespace {

namespace fs = std::filesystem;

std::string Citato(const fs::path &p) { return "'" + p.string() + "'"; }

const char *const kSito = " parametri --lon 12.5 --lat 41.9 --formato json";

struct Caso {
    const char *nome;
    std::string comando;  // run from the test's own folder
    int stato;
    std::string inErrore;  // "" = must succeed with no error output
};

TEST(CartellaDati, IlProgrammaTrovaIDatiDovunqueSiaChiamatoEDiceDoveHaCercato)
{
    const prova::CartellaTemporanea lavoro("cartella-dati");
    const fs::path &dati = prova::InstallazioneDimostrativa();
    const fs::path programma = ZENTAVO_ESEGUIBILE;
    const fs::path cartellaProgramma = programma.parent_path();
    const fs::path radice = lavoro.percorso();

    // A link in another folder, a copy in an FHS bin/ with the data in
    // share/zentavo/, a copy alone, an empty folder.
    fs::create_directories(radice / "collegamenti");
    fs::create_symlink(programma, radice / "collegamenti" / "zentavo");
    fs::create_directories(radice / "prefisso" / "bin");
    fs::create_directories(radice / "prefisso" / "share");
    fs::copy_file(programma, radice / "prefisso" / "bin" / "zentavo");
    fs::create_directory_symlink(dati, radice / "prefisso" / "share" / "zentavo");
    fs::create_directories(radice / "sola");
    fs::copy_file(programma, radice / "sola" / "zentavo");
    fs::create_directories(radice / "vuota");
    const std::string sola = Citato(radice / "sola" / "zentavo");

    const Caso casi[] = {
        {"found on PATH, called by its bare name", "PATH=" + Citato(cartellaProgramma) + ":\"$PATH\" zentavo" + kSito, 0,
         ""},
        {"through a symbolic link in another folder", Citato(radice / "collegamenti" / "zentavo") + kSito, 0, ""},
        {"FHS layout: bin/ and share/zentavo/", Citato(radice / "prefisso" / "bin" / "zentavo") + kSito, 0, ""},
        {"ZENTAVO_DATI names the folder", "ZENTAVO_DATI=" + Citato(dati) + " " + sola + kSito, 0, ""},
        {"--cartella wins over ZENTAVO_DATI",
         "ZENTAVO_DATI=" + Citato(radice / "vuota") + " " + sola + kSito + " --cartella " + Citato(dati), 0, ""},
        {"no data beside the program nor in share/zentavo/", sola + kSito, 1,
         "nessuna delle cartelle cercate: \"" + (radice / "sola").string() + "/\", \"" + (radice / "share" / "zentavo").string() + "/\""},
        {"ZENTAVO_DATI without data", "ZENTAVO_DATI=" + Citato(radice / "vuota") + " " + sola + kSito, 1,
         "(cartella indicata dalla variabile ZENTAVO_DATI)"},
        {"--cartella without data", sola + kSito + " --cartella " + Citato(radice / "vuota"), 1,
         "(cartella indicata con --cartella)"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const prova::Esito e = zentavo::prova::Esegue(radice / "esecuzione", "cd / && env -u ZENTAVO_DATI " + c.comando);
        EXPECT_EQ(e.stato, c.stato) << e.err;
        if (c.stato == 0) {
            EXPECT_EQ(e.err, "");
            EXPECT_NE(e.out.find("\"SLV\""), std::string::npos) << e.out;
            continue;
        }
        EXPECT_NE(e.err.find(c.inErrore), std::string::npos) << e.err;
        // The three ways to point at another folder, on the one error line.
        for (const char *via : {"--cartella CARTELLA", "ZENTAVO_DATI=CARTELLA", "accanto al programma"})
            EXPECT_NE(e.err.find(via), std::string::npos) << via << ": " << e.err;
        EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
    }
}

}  // namespace
}  // namespace zentavo::cli
