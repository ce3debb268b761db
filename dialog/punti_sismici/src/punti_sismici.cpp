// Layout of the workbook: after every nine rows (one grid point), when the
// row reached 50,000 the next point starts a second block of columns at
// column 10 (K), row 0 holding the header again. The rows are produced row
// by row across both blocks, which lets the writer stream them to disk
// (constant-memory mode) instead of holding 870,000 cells.
#include "zentavo/punti_sismici/punti_sismici.hpp"

#include <xlsxwriter.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "verifica_xlsx.hpp"
#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {
namespace {

constexpr int kRighePerPunto = kNumTR;
constexpr int kRigaCambioBlocco = 50000;
constexpr lxw_col_t kColonnaSecondoBlocco = 10;
constexpr std::array<const char *, kNumTR> kEtichetteTR = {"TR_30",  "TR_50",  "TR_72",  "TR_101", "TR_140",
                                                           "TR_201", "TR_475", "TR_975", "TR_2475"};
constexpr std::array<const char *, 9> kIntestazione = {"Tempo", "Id", "X", "Y", "Lon", "Lat", "ag", "F0", "Tc*"};
// Widths in the workbook's unit of 1/256 character: 3000 and 2000.
constexpr double kLarghezzaTempo = 3000.0 / 256.0;
constexpr double kLarghezzaValori = 2000.0 / 256.0;

// Points in the first block: the first point whose last row reaches 50,000
// is still in it.
constexpr int kPuntiPrimoBlocco = (kRigaCambioBlocco + kRighePerPunto - 1) / kRighePerPunto;
static_assert(kPuntiPrimoBlocco == 5556);

struct Formati {
    lxw_format *intestazione, *testo, *numero;
};

Formati CreaFormati(lxw_workbook *wb)
{
    auto base = [wb] {
        lxw_format *f = workbook_add_format(wb);
        format_set_font_name(f, "Arial");
        format_set_font_size(f, 10);
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, LXW_COLOR_WHITE);  // palette index 9
        return f;
    };
    Formati f{base(), base(), base()};
    format_set_bold(f.intestazione);
    format_set_align(f.intestazione, LXW_ALIGN_CENTER);
    format_set_num_format(f.numero, "0.0000");
    return f;
}

void ScriveIntestazione(lxw_worksheet *ws, lxw_col_t c, const Formati &f)
{
    Verifica(worksheet_set_column(ws, c, c, kLarghezzaTempo, nullptr), "larghezza colonne");
    Verifica(worksheet_set_column(ws, c + 1, c + 8, kLarghezzaValori, nullptr), "larghezza colonne");
    for (lxw_col_t k = 0; k < kIntestazione.size(); ++k)
        Verifica(worksheet_write_string(ws, 0, c + k, kIntestazione[k], f.intestazione), "intestazione");
}

// Row r (from 1) of the block starting at point `primo`, at column c.
void ScriveRiga(lxw_worksheet *ws, const TGrigliaGeoDati &g, int primo, lxw_row_t r, lxw_col_t c, const Formati &f)
{
    const int punto = primo + static_cast<int>((r - 1) / kRighePerPunto);
    const int b = static_cast<int>((r - 1) % kRighePerPunto);
    const BloccoGeoDati &blocco = g[b];
    Verifica(worksheet_write_string(ws, r, c, kEtichetteTR[b], f.testo), "cella");
    Verifica(worksheet_write_number(ws, r, c + 1, blocco.Id[punto], f.testo), "cella");
    const std::array<float, 7> valori = {blocco.XY[punto][0], blocco.XY[punto][1], blocco.Lon[punto],
                                         blocco.Lat[punto],   blocco.ag[punto],    blocco.Fo[punto],
                                         blocco.Tc[punto]};
    for (lxw_col_t k = 0; k < valori.size(); ++k)
        Verifica(worksheet_write_number(ws, r, c + 2 + k, valori[k], f.numero), "cella");
}

// The workbook into `file`, a file of this call's own; `percorso` is the
// name the user gave, for messages.
void ScriveCartellaDiLavoro(const TGrigliaGeoDati &griglia, const std::filesystem::path &file,
                            const std::filesystem::path &percorso)
{
    lxw_workbook_options opzioni = {};
    opzioni.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(file.c_str(), &opzioni);
    if (!wb)
        throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la cartella di lavoro \"" + TestoPercorso(percorso) + "\"");
    try {
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet 1");
        if (!ws) throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare il foglio \"Sheet 1\"");
        const Formati f = CreaFormati(wb);
        ScriveIntestazione(ws, 0, f);
        ScriveIntestazione(ws, kColonnaSecondoBlocco, f);
        const lxw_row_t righePrimo = kPuntiPrimoBlocco * kRighePerPunto;
        const lxw_row_t righeSecondo = (kPuntiGriglia - kPuntiPrimoBlocco) * kRighePerPunto;
        for (lxw_row_t r = 1; r <= righePrimo; ++r) {
            ScriveRiga(ws, griglia, 0, r, 0, f);
            if (r <= righeSecondo) ScriveRiga(ws, griglia, kPuntiPrimoBlocco, r, kColonnaSecondoBlocco, f);
        }
    } catch (...) {
        workbook_close(wb);
        throw;
    }
    Verifica(workbook_close(wb), "scrittura di \"" + TestoPercorso(percorso) + "\"");
}

}  // namespace

void ScrivePuntiSismici(const TGrigliaGeoDati &griglia, const std::filesystem::path &percorso)
{
    ScriveCartellaSicura(percorso, [&](const std::filesystem::path &file) { ScriveCartellaDiLavoro(griglia, file, percorso); });
}

void ScriveCartellaSicura(const std::filesystem::path &percorso,
                          const std::function<void(const std::filesystem::path &)> &scrivi)
{
    try {
        // The writer seeks back into its file, so it always writes a file of
        // its own: beside the target when the target is replaced, in the
        // system's temporary folder when the target is a device or a pipe
        // that then receives the finished bytes.
        const file::Destinazione dove = file::RisolveDestinazione(percorso);
        file::FileAtomico temporaneo(dove.diretta ? std::filesystem::temp_directory_path() / percorso.filename()
                                                  : dove.percorso);
        temporaneo.Chiude();
        scrivi(temporaneo.Temporaneo());
        if (!dove.diretta) {
            temporaneo.Conferma();
            return;
        }
        file::FileInLettura letto(temporaneo.Temporaneo());
        file::FlussoUscita uscita(percorso);
        std::vector<char> blocco(64 * 1024);
        while (const std::size_t n = letto.Legge(blocco.data(), blocco.size()))
            uscita.write(blocco.data(), static_cast<std::streamsize>(n));
        uscita.Conferma();
    } catch (const file::ErroreFile &e) {
        // Caught before any work is done: one message naming the user's
        // file, not the temporary's.
        if (e.guasto() == file::Guasto::Apertura)
            throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la cartella di lavoro \"" +
                                                      TestoPercorso(percorso) + "\"" +
                                                      (e.codiceErrno() ? ": " + std::string(std::strerror(e.codiceErrno())) : ""));
        throw ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

}  // namespace zentavo
