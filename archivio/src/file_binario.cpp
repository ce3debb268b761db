#include "zentavo/archivio/file_binario.hpp"

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/file/rinomina.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::archivio {
namespace {

// A file too large for the store is a format error, as before; anything else
// (missing, not a regular file, unreadable, not writable) is a file error.
[[noreturn]] void ErroreStore(const file::ErroreFile &e)
{
    throw engine::ErroreZentavo(e.guasto() == file::Guasto::TroppoGrande ? ZENTAVO_ERR_FORMATO : ZENTAVO_ERR_FILE, e.what());
}

}  // namespace

std::string TestoPercorso(const std::filesystem::path &percorso) { return file::TestoPercorso(percorso); }

std::vector<uint8_t> LeggeFileIntero(const std::filesystem::path &percorso, std::uintmax_t massimo)
{
    try {
        return file::LeggeFileRegolare(percorso, massimo);
    } catch (const file::ErroreFile &e) {
        ErroreStore(e);
    }
}

void SostituisceFile(const std::filesystem::path &temporaneo, const std::filesystem::path &percorso)
{
    std::error_code codice;
    file::RinominaSostituendo(temporaneo, percorso, codice);
    if (codice) {
        const std::string motivo = codice.message();
        std::filesystem::remove(temporaneo, codice);
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                            "Impossibile sostituire il file \"" + TestoPercorso(percorso) + "\": " + motivo);
    }
}

void ScriveFileAtomico(const std::filesystem::path &percorso, const std::vector<uint8_t> &dati)
{
    try {
        file::ScriveFileAtomico(percorso, dati);
    } catch (const file::ErroreFile &e) {
        ErroreStore(e);
    }
}

}  // namespace zentavo::archivio
