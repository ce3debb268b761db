/*
 * Runs a full data import. It checks the edition date and that the source folder holds every
 * required file. It then builds the grid, boundaries, municipality database, detail layers and
 * edition file in a staging folder inside the destination. Only after all of that succeeds are the
 * files moved into the install folder. The staging folder is removed both on success and when any
 * step throws.
 */
#include "zentavo/cli/importazione.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <vector>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/importa_confini.hpp"
#include "zentavo/cli/importa_griglia.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/cli/tabelle_confini.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

// These paths are relative to the source folder. Lakes and rivers are required by DatiCompleti,
// but roads are optional.
constexpr const char *kLaghi = "dettagli/laghi.shp";
constexpr const char *kFiumi = "dettagli/fiumi.shp";
constexpr const char *kStrade = "dettagli/strade.shp";

// Returns the number of shapes copied. The fields stay as in the source.
long CopiaDettaglio(const fs::path &origine, const fs::path &destinazione)
{
    auto dataset = ApreShape(origine);
    OGRLayer &strato = StratoUnico(*dataset, origine);
    return CopiaStrato(strato, destinazione, CampiComeOrigine(strato));
}

void ScriveEdizione(const OpzioniImportazione &o, const fs::path &staging)
{
    // Three key=value lines. For an edition with month 03 the testo line reads "MARZO" followed by
    // the year.
    const std::string testo = "data=" + o.edizione + "\ntesto=" + TestoEdizione(o.edizione) +
                              "\norigine=" + (o.dimostrativi ? "DIMOSTRATIVI" : "ISTAT") + "\n";
    archivio::ScriveFileAtomico(staging / kFileEdizione, std::vector<uint8_t>(testo.begin(), testo.end()));
}

// The files of a shapefile layer besides its ".shp".
constexpr std::array<const char *, 5> kEstensioniShape = {".shp", ".shx", ".dbf", ".prj", ".cpg"};

// Removes every file of the layer `shp` (any of them may be missing).
void RimuoveStrato(const fs::path &shp)
{
    for (const char *estensione : kEstensioniShape) {
        fs::path file = shp;
        file.replace_extension(estensione);
        std::error_code e;
        fs::remove(file, e);
        if (e)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                                "Impossibile rimuovere il file \"" + archivio::TestoPercorso(file) + "\": " + e.message());
    }
}

// Moves every file of the staging folder to the same place under the install
// folder, replacing what is there; other files of the install stay. The
// municipality index "CoorCom2.dat" goes last, after its data file: until it
// is replaced the old index sits beside the new data, a pair the database's
// exact-size check refuses instead of reading columns from the wrong place.
void Pubblica(const fs::path &staging, const fs::path &destinazione)
{
    std::vector<fs::path> file;
    // Only regular files are collected, from every depth of the staging folder.
    for (const auto &voce : fs::recursive_directory_iterator(staging))
        if (voce.is_regular_file()) file.push_back(voce.path());
    // The municipality index moves to the end. stable_partition keeps the order of the other
    // files.
    std::stable_partition(file.begin(), file.end(),
                          [](const fs::path &p) { return p.filename() != archivio::kNomeFileIndiceComuni; });
    for (const fs::path &origine : file) {
        // The path relative to the staging folder is kept under the destination.
        const fs::path arrivo = destinazione / fs::relative(origine, staging);
        std::error_code e;
        fs::create_directories(arrivo.parent_path(), e);
        if (e)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la cartella \"" +
                                                      archivio::TestoPercorso(arrivo.parent_path()) + "\": " + e.message());
        archivio::SostituisceFile(origine, arrivo);
    }
}

}  // namespace

// Returns false at the first missing file. The roads layer is not required.
bool DatiCompleti(const fs::path &dati)
{
    for (const char *file : {kTabellaGriglia, "comuni/comuni.csv", "confini/regioni.shp", "confini/province.shp",
                             "confini/comuni.shp", kLaghi, kFiumi})
        if (!fs::is_regular_file(dati / file)) return false;
    return true;
}

// Accepts YYYY-MM or YYYY-MM-DD, with the month in 1..12 and the day in 1..31. The day is not
// checked against the month's length. A day is put in front as typed, e.g. "05 MARZO" followed by
// the year.
std::string TestoEdizione(const std::string &data)
{
    static const std::array<const char *, 12> kMesi = {"GENNAIO", "FEBBRAIO", "MARZO",     "APRILE",
                                                      "MAGGIO",  "GIUGNO",   "LUGLIO",    "AGOSTO",
                                                      "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};
    std::smatch m;
    static const std::regex kForma(R"(^(\d{4})-(\d{2})(?:-(\d{2}))?$)");
    // std::stoi cannot throw here, because each group it reads is made of matched digits only.
    if (!std::regex_match(data, m, kForma) || std::stoi(m[2]) < 1 || std::stoi(m[2]) > 12 ||
        (m[3].matched && (std::stoi(m[3]) < 1 || std::stoi(m[3]) > 31)))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Data di edizione non valida (AAAA-MM o AAAA-MM-GG): \"" + data + "\"");
    const std::string mese = std::string(kMesi[std::stoi(m[2]) - 1]) + " " + m[1].str();
    return m[3].matched ? m[3].str() + " " + mese : mese;
}

void ImportaCartella(const OpzioniImportazione &o, const std::function<void(const std::string &)> &avviso)
{
    TestoEdizione(o.edizione);  // a bad date fails before any work
    if (!DatiCompleti(o.dati))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "La cartella \"" + archivio::TestoPercorso(o.dati) +
                                                  "\" non contiene i dati attesi (griglia, comuni, confini, dettagli)");
    const fs::path staging = o.destinazione / ".importazione.tmp";
    // Any staging folder left by an earlier run is removed first. These overloads throw
    // std::filesystem errors, not ErroreZentavo.
    fs::remove_all(staging);
    fs::create_directories(staging);
    try {
        const auto punti = LeggeTabellaGriglia(o.dati / kTabellaGriglia);
        // The grid is built from the table's points and written as the engine's data file in the
        // staging folder.
        engine::ScriveGeoDati(archivio::TestoPercorso(staging / engine::kNomeFileGeoDati), *engine::CostruisceGriglia(punti));
        ScriveGrigliaShape(punti, staging / kShapeGriglia);
        avviso("Griglia: " + std::to_string(punti.size()) + " punti in GeoDati.dat e " + kShapeGriglia);

        // Boundary layers and the municipality database are written into the staging folder, next
        // to the grid.
        const RiepilogoConfini c = ImportaConfini(o.dati, staging);
        ScriveTabelleConfini(staging);
        avviso("Confini: " + std::to_string(c.regioni) + " regioni, " + std::to_string(c.province) + " province, " +
               std::to_string(c.comuni) + " comuni");
        avviso("Database dei comuni: CoorCom2.dat e CoorCom.dat, " + std::to_string(c.senzaAltitudine) +
               " comuni senza altitudine (non nota)");

        avviso("Laghi: " + std::to_string(CopiaDettaglio(o.dati / kLaghi, staging / kShapeLaghi)) + " forme");
        avviso("Fiumi: " + std::to_string(CopiaDettaglio(o.dati / kFiumi, staging / kShapeFiumi)) + " forme");
        // Without a roads layer, the import goes on and only reports the absence.
        const bool conStrade = fs::is_regular_file(o.dati / kStrade);
        if (conStrade)
            avviso("Strade: " + std::to_string(CopiaDettaglio(o.dati / kStrade, staging / kShapeStrade)) + " forme");
        else
            avviso(std::string("Strade: nessuno strato stradale nei dati, ") + kShapeStrade + " non installato");

        ScriveEdizione(o, staging);
        avviso("Edizione degli elenchi: " + TestoEdizione(o.edizione));
        // Reached only after every file has been built, so a failure in any earlier step leaves
        // the install folder untouched.
        Pubblica(staging, o.destinazione);
        // A roads layer left by an earlier import would be drawn beside
        // boundaries of another edition.
        if (!conStrade) RimuoveStrato(o.destinazione / kShapeStrade);
    } catch (...) {
        fs::remove_all(staging);
        throw;
    }
    fs::remove_all(staging);
}

}  // namespace zentavo::cli
