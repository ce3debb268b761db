/*
 * Test helpers that read a written file into Qt values and check that an action fails with the
 * file error naming the file.
 */
#include "file_prova.hpp"

#include <gtest/gtest.h>


#include "zentavo/engine/errore.hpp"
#include "zentavo/prova/file_prova.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa::prova {

QByteArray ContenutoFile(const std::filesystem::path &percorso) {
    const std::string contenuto = zentavo::prova::LeggeFile(percorso);
    return QByteArray(contenuto.data(), static_cast<qsizetype>(contenuto.size()));
}

QString PercorsoQt(const std::filesystem::path &percorso) { return QString::fromStdString(percorso.string()); }

void AttendeErroreFile(const std::function<void()> &azione, const std::string &nome) {
    try {
        azione();
        // Reached only when the action returns normally; exceptions of other types pass out of
        // this function.
        ADD_FAILURE() << "nessun errore per " << nome;
    } catch (const engine::ErroreZentavo &errore) {
        EXPECT_EQ(errore.codice(), ZENTAVO_ERR_FILE);
        EXPECT_NE(std::string(errore.what()).find(nome), std::string::npos) << errore.what();
    }
}

}  // namespace zentavo::mappa::prova
