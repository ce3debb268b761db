/*
 * Checks RinominaSostituendo in three cases: destination missing, an existing file, and a
 * non-empty folder. Each case gets a fresh folder and a source holding "nuovo". On success the
 * destination holds that content and the source is gone. On failure the error carries a message,
 * and both source and folder stay untouched.
 */
#include "zentavo/file/rinomina.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"

namespace fs = std::filesystem;
using zentavo::prova::CartellaTemporanea;
using zentavo::prova::LeggeFile;

namespace {

// A second save of the same file used to fail on Windows: the run time's
// rename refuses a destination that exists.
TEST(RinominaSostituendo, SostituisceUnFileEsistenteMaMaiUnaCartella)
{
    struct Caso {
        const char *nome;
        // prepara shapes the destination before the rename.
        std::function<void(const fs::path &destinazione)> prepara;
        bool riesce;
    };
    const Caso casi[] = {
        {"destinazione mancante", [](const fs::path &) {}, true},
        {"destinazione esistente", [](const fs::path &d) { std::ofstream(d, std::ios::binary) << "vecchio"; }, true},
        {"cartella non vuota",
         [](const fs::path &d) {
             fs::create_directory(d);
             fs::create_directory(d / "piena");
         },
         false},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // A new temporary folder for each case keeps one case's files away from the next.
        CartellaTemporanea c;
        const fs::path sorgente = c.percorso() / "nuovo.tmp", destinazione = c.percorso() / "dati.dat";
        std::ofstream(sorgente, std::ios::binary) << "nuovo";
        k.prepara(destinazione);
        std::error_code errore;
        zentavo::file::RinominaSostituendo(sorgente, destinazione, errore);
        // !errore is true when no error is set, so it must equal the expected success.
        EXPECT_EQ(!errore, k.riesce) << errore.message();
        if (k.riesce) {
            EXPECT_EQ(LeggeFile(destinazione), "nuovo");
            EXPECT_FALSE(fs::exists(sorgente));
        } else {
            EXPECT_FALSE(errore.message().empty());
            // On failure nothing moves: the source still holds its content and the folder keeps
            // its child.
            EXPECT_EQ(LeggeFile(sorgente), "nuovo");
            EXPECT_TRUE(fs::is_directory(destinazione / "piena"));
        }
    }
}

}  // namespace
