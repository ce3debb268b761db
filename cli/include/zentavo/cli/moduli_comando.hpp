// The command's parts that need Qt, libxlsxwriter or GDAL live in modules
// beside the program, loaded only when a command or option needs them, so
// that the commands that compute start without those libraries:
//   zentavo_documenti.so     chart files, the PDF report, the workbooks
//   zentavo_importazione.so  the install folder built from the data
//   zentavo_fogli.so         the batch's .xlsx input and output (GDAL)
// All are built from this tree with the program and share its types; each
// exports one C function, ZentavoModuloDocumenti, ZentavoModuloImportazione
// or ZentavoModuloFogli, that returns its table below.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/comando_relazione.hpp"
#include "zentavo/cli/comando_spettri.hpp"

namespace zentavo::cli {

struct ModuloDocumenti {
    // The chart of the families `curve` of `t` at `periodi`.
    void (*scriveGraficoSpettri)(const std::filesystem::path &file, const SitoCalcolato &sito,
                                 const TabellaSpettri &t, const std::vector<double> &periodi,
                                 const std::vector<std::string> &curve);
    int (*relazione)(const ArgomentiRelazione &a, std::ostream &uscita);
    int (*puntiSismici)(const ArgomentiPuntiSismici &a, std::ostream &uscita);
};

struct ModuloImportazione {
    int (*importa)(const ArgomentiImporta &a, std::ostream &uscita);
};

// See fogli.hpp.
struct ModuloFogli {
    std::string (*foglioInCsv)(const std::filesystem::path &file);
    void (*csvInFoglio)(const std::string &csv, const std::filesystem::path &file, bool forza);
};

// The modules, loaded from the program's folder on first use. Throw
// ErroreZentavo(ZENTAVO_ERR_FILE) naming the module when it is missing or
// not one of ours.
const ModuloDocumenti &Documenti();
const ModuloImportazione &Importazione();
const ModuloFogli &Fogli();

}  // namespace zentavo::cli
