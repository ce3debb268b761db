/*
 * Chooses the batch file formats. An input file is classed by its first four bytes before its
 * extension: OLE files and zip files not named .xlsx or .xlsm are refused with a message saying
 * how to save them, a non-zip file named as a workbook is refused, and anything else is CSV. An
 * output file is classed by its extension only.
 */
#include "zentavo/cli/formato_file_lotto.hpp"

#include <cctype>
#include <fstream>
#include <string_view>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

enum class Contenuto { Zip, Ole, Altro };

// Zip (.xlsx, .ods) and OLE compound files (.xls) by their signatures.
Contenuto ContenutoDelFile(const std::filesystem::path &file)
{
    // A file that cannot be opened or has fewer than four bytes counts as `Altro`, and so becomes
    // CSV unless its name says workbook.
    std::ifstream f(file, std::ios::binary);
    char firma[4] = {};
    if (!f.read(firma, sizeof firma)) return Contenuto::Altro;
    const std::string_view letti(firma, sizeof firma);
    if (letti == std::string_view("PK\x03\x04", 4)) return Contenuto::Zip;
    if (letti == std::string_view("\xD0\xCF\x11\xE0", 4)) return Contenuto::Ole;
    return Contenuto::Altro;
}

std::string Estensione(const std::filesystem::path &file)
{
    std::string e = file.extension().string();
    // Lowercased, so `.XLSX` and `.xlsx` are treated alike.
    for (char &c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

[[noreturn]] void Errore(const std::filesystem::path &file, const std::string &motivo)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Il file \"" + archivio::TestoPercorso(file) + "\" " + motivo);
}

}  // namespace

FormatoFile FormatoIngresso(const std::filesystem::path &file)
{
    const std::string estensione = Estensione(file);
    // `.xlsm` is accepted as a workbook name alongside `.xlsx`.
    const bool nomeXlsx = estensione == ".xlsx" || estensione == ".xlsm";
    // `Errore` never returns, so no case falls into the next.
    switch (ContenutoDelFile(file)) {
    case Contenuto::Ole:
        Errore(file, "è una cartella di lavoro nel vecchio formato .xls (Excel 97-2003), che il lotto non legge: "
                     "salvarla come .xlsx o come CSV");
    case Contenuto::Zip:
        if (nomeXlsx) return FormatoFile::Xlsx;
        if (estensione == ".ods")
            Errore(file, "è un foglio OpenDocument, che il lotto non legge: salvarlo come .xlsx o come CSV");
        // A zip called `dati.csv` gets this message with `.csv`, and one with no extension gets
        // `altro`.
        Errore(file, "è un archivio zip, come una cartella di lavoro .xlsx, ma il suo nome dice " +
                         (estensione.empty() ? std::string("altro") : estensione) +
                         ": se è una cartella di lavoro, darle l'estensione .xlsx");
    case Contenuto::Altro:
        break;
    }
    if (nomeXlsx)
        Errore(file, "non è una cartella di lavoro .xlsx (il contenuto non è un archivio zip): se è un CSV, darle "
                     "l'estensione .csv");
    // Any other file, including `.txt` or one with no extension, is read as CSV.
    return FormatoFile::Csv;
}

FormatoFile FormatoUscita(const std::filesystem::path &file)
{
    const std::string estensione = Estensione(file);
    if (estensione == ".xls")
        Errore(file, "avrebbe il vecchio formato .xls, che il lotto non scrive: usare l'estensione .xlsx (una "
                     "cartella di lavoro) o .csv");
    // Only `.xlsx` writes a workbook and `.xls` is refused; every other name writes CSV.
    return estensione == ".xlsx" ? FormatoFile::Xlsx : FormatoFile::Csv;
}

}  // namespace zentavo::cli
