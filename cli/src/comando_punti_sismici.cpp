#include <cctype>
#include <string>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/comandi.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/punti_sismici/punti_sismici.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

// The workbooks are Office Open XML: a name ending in ".xls" (the 97-2003
// format) makes spreadsheets warn that content and extension differ.
void RichiedeEstensioneXlsx(const fs::path &file, const char *opzione)
{
    std::string estensione = file.extension().string();
    for (char &c : estensione) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (estensione == ".xls")
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                                    std::string(opzione) + ": \"" + archivio::TestoPercorso(file) +
                                        "\": il file scritto è una cartella di lavoro .xlsx (Excel 2007 e "
                                        "successivi); usare l'estensione .xlsx");
}

}  // namespace

int ComandoPuntiSismici(const ArgomentiPuntiSismici &a, std::ostream &uscita)
{
    // Like any command that writes a file, into the current folder unless
    // told otherwise; never into the install folder.
    const fs::path file = a.uscita.empty() ? fs::path(punti_sismici::kNomePuntiSismiciXlsx) : a.uscita;
    RichiedeEstensioneXlsx(file, "--uscita");
    if (!a.tabella.empty()) RichiedeEstensioneXlsx(a.tabella, "--xlsx");
    Calcolatore calcolatore(a.cartella);
    punti_sismici::ScrivePuntiSismici(calcolatore.Griglia(), file, a.forza, true);
    uscita << "Scritto " << archivio::TestoPercorso(file) << " (" << engine::kPuntiGriglia * engine::kNumTR << " righe di dati)\n";
    if (!a.tabella.empty()) {
        punti_sismici::ScriveTabellaGriglia(calcolatore.Griglia(), a.tabella, a.forza);
        uscita << "Scritto " << archivio::TestoPercorso(a.tabella) << " (foglio \"Griglia NTC 2008\", "
               << engine::kPuntiGriglia * engine::kNumTR << " righe di dati)\n";
    }
    return 0;
}

}  // namespace zentavo::cli
