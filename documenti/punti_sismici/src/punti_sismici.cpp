// Layout of the workbook: after every nine rows (one grid point), when the
// row reached 50,000 the next point starts a second block of columns at
// column 10 (K), row 0 holding the header again. The rows are produced row
// by row across both blocks, which lets the writer stream them to disk
// (constant-memory mode) instead of holding 870,000 cells.
#include "zentavo/punti_sismici/punti_sismici.hpp"

#include <xlsxwriter.h>

#include <array>
#include <string>

#include "cartella_xlsx.hpp"
#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::punti_sismici {
namespace {

constexpr int kRighePerPunto = engine::kNumTR;
constexpr int kRigaCambioBlocco = 50000;
constexpr lxw_col_t kColonnaSecondoBlocco = 10;
constexpr std::array<const char *, engine::kNumTR> kEtichetteTR = {"TR_30",  "TR_50",  "TR_72",  "TR_101", "TR_140",
                                                           "TR_201", "TR_475", "TR_975", "TR_2475"};
constexpr std::array<const char *, 9> kIntestazione = {"Tempo", "Id", "X", "Y", "Lon", "Lat", "ag", "F0", "Tc*"};
constexpr std::array<const char *, 9> kIntestazioneConUnita = {"Tempo",       "Id",        "X",      "Y",      "Lon [°]",
                                                              "Lat [°]",     "ag [g/10]", "F0 [-]", "Tc* [s]"};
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

void ScriveIntestazione(lxw_worksheet *ws, lxw_col_t c, const Formati &f, bool unita)
{
    const auto &intestazione = unita ? kIntestazioneConUnita : kIntestazione;
    Verifica(worksheet_set_column(ws, c, c, kLarghezzaTempo, nullptr), "larghezza colonne");
    Verifica(worksheet_set_column(ws, c + 1, c + 8, kLarghezzaValori, nullptr), "larghezza colonne");
    for (lxw_col_t k = 0; k < kIntestazione.size(); ++k)
        Verifica(worksheet_write_string(ws, 0, c + k, intestazione[k], f.intestazione), "intestazione");
}

// Row r (from 1) of the block starting at point `primo`, at column c.
void ScriveRiga(lxw_worksheet *ws, const engine::TGrigliaGeoDati &g, int primo, lxw_row_t r, lxw_col_t c, const Formati &f)
{
    const int punto = primo + static_cast<int>((r - 1) / kRighePerPunto);
    const int b = static_cast<int>((r - 1) % kRighePerPunto);
    const engine::BloccoGeoDati &blocco = g[b];
    Verifica(worksheet_write_string(ws, r, c, kEtichetteTR[b], f.testo), "cella");
    Verifica(worksheet_write_number(ws, r, c + 1, blocco.Id[punto], f.testo), "cella");
    const std::array<float, 7> valori = {blocco.XY[punto][0], blocco.XY[punto][1], blocco.Lon[punto],
                                         blocco.Lat[punto],   blocco.ag[punto],    blocco.Fo[punto],
                                         blocco.Tc[punto]};
    for (lxw_col_t k = 0; k < valori.size(); ++k)
        Verifica(worksheet_write_number(ws, r, c + 2 + k, DecimaleDelFloat(valori[k]), f.numero), "cella");
}

// The two column blocks, row by row across both (constant-memory mode).
void RiempiePuntiSismici(lxw_workbook *wb, const engine::TGrigliaGeoDati &griglia, bool unita)
{
    lxw_worksheet *ws = NuovoFoglio(wb, "Sheet 1");
    const Formati f = CreaFormati(wb);
    ScriveIntestazione(ws, 0, f, unita);
    ScriveIntestazione(ws, kColonnaSecondoBlocco, f, unita);
    const lxw_row_t righePrimo = kPuntiPrimoBlocco * kRighePerPunto;
    const lxw_row_t righeSecondo = (engine::kPuntiGriglia - kPuntiPrimoBlocco) * kRighePerPunto;
    for (lxw_row_t r = 1; r <= righePrimo; ++r) {
        ScriveRiga(ws, griglia, 0, r, 0, f);
        if (r <= righeSecondo) ScriveRiga(ws, griglia, kPuntiPrimoBlocco, r, kColonnaSecondoBlocco, f);
    }
}

}  // namespace

void ScrivePuntiSismici(const engine::TGrigliaGeoDati &griglia, const std::filesystem::path &percorso, bool forza,
                        bool unita)
{
    ScriveCartellaXlsx(percorso, [&](lxw_workbook *wb) { RiempiePuntiSismici(wb, griglia, unita); }, forza);
}

}  // namespace zentavo::punti_sismici
