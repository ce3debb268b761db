/*
 * Checks SostituisceFile when it cannot move a temporary file onto a directory that is not empty.
 * The call must throw ZENTAVO_ERR_FILE with the target's name followed by a reason. It must also
 * delete the temporary and leave the directory and its contents in place.
 */
#include "zentavo/archivio/file_binario.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

using namespace zentavo::archivio;

namespace fs = std::filesystem;

namespace {

// The message used to end in the text of the temporary's removal ("Success")
// instead of the reason the replacement failed.
TEST(SostituisceFile, UnaSostituzioneFallitaDiceIlMotivoERimuoveIlTemporaneo)
{
    zentavo::prova::CartellaTemporanea c;
    const fs::path temporaneo = c.percorso() / "dati.tmp", percorso = c.percorso() / "dati.dat";
    std::ofstream(temporaneo, std::ios::binary) << "nuovo";
    fs::create_directory(percorso);
    fs::create_directory(percorso / "piena");
    try {
        zentavo::archivio::SostituisceFile(temporaneo, percorso);
        ADD_FAILURE() << "una cartella non vuota sostituita";
    } catch (const zentavo::engine::ErroreZentavo &e) {
        EXPECT_EQ(e.codice(), ZENTAVO_ERR_FILE);
        const std::string testo = e.what();
        EXPECT_NE(testo.find("dati.dat\": "), std::string::npos) << testo;
        // std::error_code().message() is the text of a zero error code. Its absence shows that the
        // reason comes from the failed replacement rather than from removing the temporary.
        EXPECT_EQ(testo.find(std::error_code().message()), std::string::npos) << testo;
    }
    EXPECT_FALSE(fs::exists(temporaneo));
    EXPECT_TRUE(fs::is_directory(percorso / "piena"));
}

}  // namespace
