// The grid as one flat table: what an engineer filters and pivots. The
// dialog's "PuntiSismici.xls" keeps its historical two-block layout; this is
// the form for new work.
#include <xlsxwriter.h>

#include <array>
#include <string>

#include "cartella_xlsx.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/punti_sismici/punti_sismici.hpp"

namespace zentavo::punti_sismici {
namespace {

constexpr const char *kNomeFoglio = "Griglia NTC 2008";
constexpr std::array<const char *, 8> kIntestazione = {
    "Id", "Lon ED50 [°]", "Lat ED50 [°]", "TR [anni]", "ag [g]", "ag [g/10]", "F0 [-]", "Tc* [s]"};
// Number formats paired index for index with kIntestazione; they change only how a cell is shown,
// not the double it stores.
constexpr std::array<const char *, 8> kFormatiNumero = {"0", "0.00000", "0.00000", "0", "0.0000", "0.0000",
                                                        "0.0000", "0.0000"};

// Rows go point by point, each point's return periods in turn, so row numbers only grow, as the
// constant-memory writer requires.
void RiempieTabella(lxw_workbook *wb, const engine::TGrigliaGeoDati &griglia)
{
    lxw_worksheet *ws = NuovoFoglio(wb, kNomeFoglio);
    lxw_format *intestazione = workbook_add_format(wb);
    format_set_bold(intestazione);
    std::array<lxw_format *, kIntestazione.size()> formati{};
    for (lxw_col_t c = 0; c < kIntestazione.size(); ++c) {
        formati[c] = workbook_add_format(wb);
        format_set_num_format(formati[c], kFormatiNumero[c]);
        Verifica(worksheet_set_column(ws, c, c, 13, nullptr), "larghezza colonne");
        Verifica(worksheet_write_string(ws, 0, c, kIntestazione[c], intestazione), "intestazione");
    }
    // Keeps header row 0 in view while scrolling.
    worksheet_freeze_panes(ws, 1, 0);
    const lxw_row_t righe = static_cast<lxw_row_t>(engine::kPuntiGriglia) * engine::kNumTR;
    // The filter spans the header plus every data row: data start at row 1, so the last row index
    // equals the row count (points × return periods).
    Verifica(worksheet_autofilter(ws, 0, 0, righe, kIntestazione.size() - 1), "filtro");
    lxw_row_t r = 1;
    for (int punto = 0; punto < engine::kPuntiGriglia; ++punto)
        for (int b = 0; b < engine::kNumTR; ++b, ++r) {
            // The grid is indexed by return period first, then by point.
            const engine::BloccoGeoDati &blocco = griglia[b];
            // The engine's own scaling of ag from tenths of g to g.
            const float agG = engine::round_to_f32(static_cast<engine::Esteso>(blocco.ag[punto]) / 10);
            // Id and TR are integers held exactly; every float goes through DecimaleDelFloat so
            // the cell keeps the table's decimal.
            const std::array<double, kIntestazione.size()> valori = {
                static_cast<double>(blocco.Id[punto]),           DecimaleDelFloat(blocco.Lon[punto]),
                DecimaleDelFloat(blocco.Lat[punto]),             static_cast<double>(engine::kTempiRitornoRif[b]),
                DecimaleDelFloat(agG),                           DecimaleDelFloat(blocco.ag[punto]),
                DecimaleDelFloat(blocco.Fo[punto]),              DecimaleDelFloat(blocco.Tc[punto])};
            for (lxw_col_t c = 0; c < valori.size(); ++c)
                Verifica(worksheet_write_number(ws, r, c, valori[c], formati[c]), "cella");
        }
}

}  // namespace

void ScriveTabellaGriglia(const engine::TGrigliaGeoDati &griglia, const std::filesystem::path &percorso, bool forza)
{
    // With `forza`, a read-only target is replaced too.
    ScriveCartellaXlsx(percorso, [&](lxw_workbook *wb) { RiempieTabella(wb, griglia); }, forza);
}

}  // namespace zentavo::punti_sismici
