// The shapes of the batch's output. "breve" (the default): one row per site
// with the values an engineer reports, the columns chosen with --campi, the
// four grid points with --vertici, and an `esito` column that keeps the file
// aligned with the input. "lungo": the earlier layout, four rows per site
// with every field of the result record. "jsonl": one JSON object per site
// and line, the fields of `parametri --formato json`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/gis_tipi.h"

namespace zentavo::cli {

enum class FormaLotto { Breve, Lungo, Jsonl };

// What one input row came to.
struct RisultatoRiga {
    std::string_view id, lon, lat;     // as the input wrote them (id: the row number when it has none)
    const TGIS_DatiOut *rec = nullptr;  // the result; none when the row failed
    CoordED50 sito{};                   // the point computed, with `rec`
    DatiOpera opera{};                  // the work it was computed for, with `rec`
    std::string_view errore;            // why the row failed ("" with a result)
    bool fuoriGriglia = false;          // it failed because the grid does not cover the site
};

// Every column of the one-row-per-site shape, in order; with `vertici` the
// four grid points too (id, position, distance from the site, weight).
// --campi may also name each state's return period before the grid's clamp
// (SLV_TR_calcolato_anni ...), which no default shows.
std::vector<std::string> ColonneBreve(bool vertici);

class FormatoreBreve {
public:
    // `campi`: the columns wanted, by name, in the order wanted (empty: all).
    // Throws ErroreZentavo naming an unknown column and listing the known ones.
    FormatoreBreve(const std::vector<std::string> &campi, bool vertici);

    // The header line, without its line end, in `dialetto`.
    std::string Intestazione(DialettoCsv dialetto) const;
    // One row, with its line end.
    void Scrive(ScrittoreCsv &csv, const RisultatoRiga &r) const;

private:
    std::vector<std::string> nomi_;
    std::vector<int> colonne_;  // positions in ColonneBreve(true)
    bool conPesi_ = false;      // a grid point's distance or weight is among them
};

// One line of JSON: the row's id, its coordinates as written and `esito`,
// then the fields of `parametri --formato json`; for a failed row only the
// first four; the vertices' legacy ag with `agVertice`. Text that is not
// UTF-8 is read as Windows-1252: returns true when the row had such text.
bool ScriveJsonl(std::string &uscita, const RisultatoRiga &r, bool agVertice = false);

}  // namespace zentavo::cli
