// What both workbooks share: every writer call checked, and a workbook
// written safely (a temporary of its own, then replacing the target).
#pragma once

#include <xlsxwriter.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zentavo::punti_sismici {

// Throws ErroreZentavo (ZENTAVO_ERR_FILE) naming `cosa` unless `e` is success.
void Verifica(lxw_error e, const std::string &cosa);

// The float as the decimal it stands for: its shortest text read back as a
// double (6.544813f gives 6.544813, not 6.54481315612793). A workbook stores
// doubles, and the grid's values are the table's decimals held in floats.
double DecimaleDelFloat(float valore);

// A new worksheet named `nome` of `wb`; throws when the writer refuses it.
lxw_worksheet *NuovoFoglio(lxw_workbook *wb, const char *nome);

// Creates a workbook in constant-memory mode (rows are streamed to disk, so
// they must be written in order), lets `riempie` fill it, and closes it; the
// finished file then replaces `percorso` (a link is followed to the file it
// names), or is copied into it when `percorso` is a device or a pipe
// (/dev/null, /dev/stdout); a folder is refused, and so is a read-only file
// unless `forza`. A failure at any point leaves a previous file intact.
// Throws ErroreZentavo.
void ScriveCartellaXlsx(const std::filesystem::path &percorso, const std::function<void(lxw_workbook *)> &riempie,
                        bool forza = false);

}  // namespace zentavo::punti_sismici
