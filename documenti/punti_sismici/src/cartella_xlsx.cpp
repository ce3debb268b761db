#include "cartella_xlsx.hpp"

#include <charconv>
#include <cstring>
#include <vector>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::punti_sismici {
namespace {

// The workbook into `file`, a file of this call's own; `percorso` is the
// name the user gave, for messages.
void ScriveNelFile(const std::filesystem::path &file, const std::filesystem::path &percorso,
                   const std::function<void(lxw_workbook *)> &riempie)
{
    lxw_workbook_options opzioni = {};
    opzioni.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(file.c_str(), &opzioni);
    if (!wb)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la cartella di lavoro \"" + archivio::TestoPercorso(percorso) + "\"");
    try {
        riempie(wb);
    } catch (...) {
        workbook_close(wb);
        throw;
    }
    Verifica(workbook_close(wb), "scrittura di \"" + archivio::TestoPercorso(percorso) + "\"");
}

}  // namespace

double DecimaleDelFloat(float valore)
{
    char testo[32];
    const auto scritto = std::to_chars(testo, testo + sizeof testo, valore);
    double decimale = valore;
    if (scritto.ec == std::errc()) std::from_chars(testo, scritto.ptr, decimale);
    return decimale;
}

void Verifica(lxw_error e, const std::string &cosa)
{
    if (e != LXW_NO_ERROR)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Cartella di lavoro: " + cosa + ": " + lxw_strerror(e));
}

lxw_worksheet *NuovoFoglio(lxw_workbook *wb, const char *nome)
{
    lxw_worksheet *ws = workbook_add_worksheet(wb, nome);
    if (!ws) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, std::string("Impossibile creare il foglio \"") + nome + "\"");
    return ws;
}

void ScriveCartellaXlsx(const std::filesystem::path &percorso, const std::function<void(lxw_workbook *)> &riempie,
                        bool forza)
{
    try {
        // The writer seeks back into its file, so it always writes a file of
        // its own: beside the target when the target is replaced, in the
        // system's temporary folder when the target is a device or a pipe
        // that then receives the finished bytes.
        const file::Destinazione dove = file::RisolveDestinazione(percorso, forza);
        file::FileAtomico temporaneo(dove.diretta ? std::filesystem::temp_directory_path() / percorso.filename()
                                                  : dove.percorso);
        temporaneo.Chiude();
        ScriveNelFile(temporaneo.Temporaneo(), percorso, riempie);
        if (!dove.diretta) {
            temporaneo.Conferma();
            return;
        }
        file::FileInLettura letto(temporaneo.Temporaneo());
        file::FlussoUscita uscita(percorso, forza);
        std::vector<char> blocco(64 * 1024);
        while (const std::size_t n = letto.Legge(blocco.data(), blocco.size()))
            uscita.write(blocco.data(), static_cast<std::streamsize>(n));
        uscita.Conferma();
    } catch (const file::ErroreFile &e) {
        // Caught before any work is done: one message naming the user's
        // file, not the temporary's.
        if (e.guasto() == file::Guasto::Apertura)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la cartella di lavoro \"" +
                                                      archivio::TestoPercorso(percorso) + "\"" +
                                                      (e.codiceErrno() ? ": " + std::string(std::strerror(e.codiceErrno())) : ""));
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

}  // namespace zentavo::punti_sismici
