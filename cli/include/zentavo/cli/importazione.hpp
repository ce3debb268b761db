// Building the library's install folder from a data folder: the grid file,
// the municipality database, the map layers and the lists' edition date.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "zentavo/rapporto/edizione_dati.hpp"

namespace zentavo::cli {

inline constexpr const char *kShapeGriglia = "Shape/Griglia/Griglia.shp";
inline constexpr const char *kShapeStrade = "Shape/Dettagli/ITA_roads.shp";
inline constexpr const char *kShapeLaghi = "Shape/Dettagli/ITA_water_areas_dcw.shp";
inline constexpr const char *kShapeFiumi = "Shape/Dettagli/ITA_water_lines_dcw.shp";

// "EdizioneElenchi.txt": the edition of the region, province and municipality
// lists, as lines "chiave=valore" in UTF-8:
//   data=2023-06          year and month (or full date) of the lists
//   testo=GIUGNO 2023     the same in words, for the dialog's notice
//   origine=ISTAT         or DIMOSTRATIVI for the demonstration data
inline constexpr const char *kFileEdizione = rapporto::kNomeFileEdizione;

struct OpzioniImportazione {
    std::filesystem::path dati;         // folder in the layout of the shared data
    std::filesystem::path destinazione; // the install folder
    std::string edizione;               // "AAAA-MM" or "AAAA-MM-GG"
    bool dimostrativi = false;          // the data is the demonstration set
};

// Whether `dati` holds the files the importers read.
bool DatiCompleti(const std::filesystem::path &dati);

// Imports everything. The results are first written to a staging folder
// inside `destinazione` and moved into place only when all of them were
// written, so a failure leaves the previous install as it was. `avviso`
// receives one line per step for the user.
void ImportaCartella(const OpzioniImportazione &opzioni, const std::function<void(const std::string &)> &avviso);

// The edition date in words ("2023-06" → "GIUGNO 2023", "2010-01-01" →
// "01 GENNAIO 2010"); throws ErroreZentavo(ZENTAVO_ERR_FORMATO) otherwise.
std::string TestoEdizione(const std::string &data);

}  // namespace zentavo::cli
