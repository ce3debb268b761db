// Workbooks through GDAL's XLSX driver. The first sheet is read with its
// first row as the header (HEADERS=FORCE) and the cells' own types
// (FIELD_TYPES=AUTO); a workbook is written in memory (/vsimem/) and its
// bytes then go through the same safe writer as the batch's CSV files.
#include "zentavo/cli/fogli.hpp"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <atomic>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/registra_gdal.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// Lets `Dataset` close the GDAL dataset on every exit path.
struct ChiudeDataset {
    void operator()(GDALDataset *d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<GDALDataset, ChiudeDataset>;

std::string DettaglioGdal()
{
    const char *dettaglio = CPLGetLastErrorMsg();
    // Empty when GDAL has no message; each caller resets the error state beforehand, so the text
    // belongs to this operation.
    return dettaglio && *dettaglio ? std::string(" (") + dettaglio + ")" : std::string();
}

std::string Nome(const std::filesystem::path &file) { return "\"" + archivio::TestoPercorso(file) + "\""; }

// The shortest text that reads back as the same double.
std::string TestoNumero(double valore)
{
    char testo[32];
    // `to_chars` without a precision gives the shortest round-trip form, which fits in 32
    // characters; a failure gives an empty string.
    const auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, valore);
    return errore == std::errc() ? std::string(testo, fine) : std::string();
}

// A cell's value as the batch reads it from CSV.
std::string TestoCella(OGRFeature &riga, int campo)
{
    // Empty and null cells become empty text; integers are written in decimal and reals in their
    // shortest form.
    if (!riga.IsFieldSetAndNotNull(campo)) return {};
    switch (riga.GetFieldDefnRef(campo)->GetType()) {
    case OFTInteger:
    case OFTInteger64: return std::to_string(riga.GetFieldAsInteger64(campo));
    case OFTReal: return TestoNumero(riga.GetFieldAsDouble(campo));
    default: break;
    }
    std::string testo = riga.GetFieldAsString(campo);
    // One row is one line for the batch's reader.
    for (char &c : testo)
        if (c == '\n' || c == '\r') c = ' ';
    return testo;
}

// Whether `testo` is a number written as its shortest form (so that writing
// it as a number loses nothing: "007" and "1e5" stay text).
std::optional<double> NumeroEsatto(const std::string &testo)
{
    double valore = 0;
    // The whole text must parse and be finite: `"0.5"` passes, while `"007"` parses as 7 but
    // prints back as `"7"`, so it stays text.
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (errore != std::errc() || fine != testo.data() + testo.size() || !std::isfinite(valore)) return std::nullopt;
    if (TestoNumero(valore) != testo) return std::nullopt;
    return valore;
}

}  // namespace

std::string FoglioInCsv(const std::filesystem::path &file)
{
    RegistraGdal();
    // Clears earlier messages, so a failure below reports GDAL's reason for this file only.
    CPLErrorReset();
    const char *const driver[] = {"XLSX", nullptr};
    const char *const opzioni[] = {"HEADERS=FORCE", "FIELD_TYPES=AUTO", nullptr};
    Dataset d(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, driver, opzioni));
    if (!d)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                                    "Impossibile leggere la cartella di lavoro " + Nome(file) + DettaglioGdal());
    // Only the first sheet is read, and a workbook without sheets is treated as missing its
    // header.
    OGRLayer *foglio = d->GetLayerCount() > 0 ? d->GetLayer(0) : nullptr;
    OGRFeatureDefn *definizione = foglio ? foglio->GetLayerDefn() : nullptr;
    if (!definizione || definizione->GetFieldCount() == 0)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                                    "Il primo foglio della cartella di lavoro " + Nome(file) +
                                        " è vuoto: manca la riga di intestazione");
    std::string csv;
    const int colonne = definizione->GetFieldCount();
    // The header names, then one line per row, with fields separated by semicolons and quoted by
    // `CampoCsv` where needed.
    for (int c = 0; c < colonne; ++c) csv += (c ? ";" : "") + CampoCsv(definizione->GetFieldDefn(c)->GetNameRef(), ';');
    csv += '\n';
    foglio->ResetReading();
    // Each feature is owned by the `unique_ptr` and freed before the next is fetched.
    for (std::unique_ptr<OGRFeature> riga(foglio->GetNextFeature()); riga; riga.reset(foglio->GetNextFeature())) {
        for (int c = 0; c < colonne; ++c) csv += (c ? ";" : "") + CampoCsv(TestoCella(*riga, c), ';');
        csv += '\n';
    }
    return csv;
}

void CsvInFoglio(const std::string &csv, const std::filesystem::path &file, bool forza)
{
    std::istringstream ingresso(csv);
    LettoreCsv lettore(ingresso, ',');
    const std::vector<std::string> &intestazione = lettore.Intestazione();
    std::vector<std::vector<std::string>> righe;
    // A column is written as numbers only if each of its non-empty cells is an exact number; a
    // column with only empty cells stays numeric.
    std::vector<bool> numerica(intestazione.size(), true);
    for (std::vector<std::string> campi; lettore.Prossima(campi);) {
        campi.resize(intestazione.size());
        for (std::size_t c = 0; c < campi.size(); ++c)
            if (!campi[c].empty() && !NumeroEsatto(campi[c])) numerica[c] = false;
        righe.push_back(campi);
    }

    RegistraGdal();
    CPLErrorReset();
    // A name of this call's own in GDAL's memory file system.
    static std::atomic<unsigned> contatore{0};
    // The atomic counter gives each call, on any thread, its own memory file.
    const std::string memoria = "/vsimem/zentavo_lotto_" + std::to_string(contatore++) + ".xlsx";
    // Whatever happens below, the memory file goes with this call.
    struct RimuoveMemoria {
        // Refers to `memoria`, which is declared earlier and so still exists when the destructor
        // runs.
        const std::string &nome;
        ~RimuoveMemoria() { VSIUnlink(nome.c_str()); }
    } rimuove{memoria};
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("XLSX");
    if (!driver) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "GDAL non ha il driver XLSX per scrivere " + Nome(file));
    {
        // A vector-only workbook: no raster size and no bands.
        Dataset d(driver->Create(memoria.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        OGRLayer *foglio = d ? d->CreateLayer("Risultati", nullptr, wkbNone, nullptr) : nullptr;
        if (!foglio)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE,
                                        "Impossibile creare la cartella di lavoro " + Nome(file) + DettaglioGdal());
        for (std::size_t c = 0; c < intestazione.size(); ++c) {
            OGRFieldDefn campo(intestazione[c].c_str(), numerica[c] ? OFTReal : OFTString);
            if (foglio->CreateField(&campo) != OGRERR_NONE)
                throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile creare la colonna \"" + intestazione[c] +
                                                                  "\" di " + Nome(file) + DettaglioGdal());
        }
        for (const std::vector<std::string> &campi : righe) {
            OGRFeature riga(foglio->GetLayerDefn());
            for (std::size_t c = 0; c < campi.size(); ++c) {
                if (campi[c].empty()) continue;
                const int i = static_cast<int>(c);
                // The dereference holds because a numeric column has an exact number in each
                // non-empty cell.
                if (numerica[c]) riga.SetField(i, *NumeroEsatto(campi[c]));
                else riga.SetField(i, campi[c].c_str());
            }
            if (foglio->CreateFeature(&riga) != OGRERR_NONE)
                throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile scrivere " + Nome(file) + DettaglioGdal());
        }
        // Closing writes the workbook into memory.
        CPLErrorReset();
        // Released from `Dataset` first, so it is closed once; only errors raised while closing
        // remain to be checked.
        GDALClose(d.release());
        if (CPLGetLastErrorType() == CE_Failure)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile scrivere " + Nome(file) + DettaglioGdal());
    }
    vsi_l_offset dimensione = 0;
    // With `TRUE` the buffer is taken from the memory file and becomes this function's to free,
    // which `liberato` does through `VSIFree`.
    GByte *byte = VSIGetMemFileBuffer(memoria.c_str(), &dimensione, TRUE);
    if (!byte) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile scrivere " + Nome(file) + DettaglioGdal());
    const std::unique_ptr<GByte, decltype(&VSIFree)> liberato(byte, &VSIFree);
    try {
        // `forza` is passed on to `FlussoUscita`, and the file counts as written only after
        // `Conferma`.
        file::FlussoUscita uscita(file, forza);
        uscita.write(reinterpret_cast<const char *>(byte), static_cast<std::streamsize>(dimensione));
        uscita.Conferma();
    } catch (const file::ErroreFile &e) {
        // Only a read-only destination gets the hint about `--forza`.
        const bool protetto = e.guasto() == file::Guasto::SolaLettura;
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what() + std::string(protetto ? " (--forza per sostituirlo)" : ""));
    }
}

}  // namespace zentavo::cli
