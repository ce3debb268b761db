// The heading `zentavo parametri` prints above the report: what the numbers
// below were computed for (work data, code, datum, grid, program), so a
// pasted report says on its own how it was obtained.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "zentavo/cli/calcolatore.hpp"

namespace zentavo::cli {

struct DatiIntestazione {
    DatiOpera opera;
    Sito ingresso;           // as the user gave it
    CoordED50 sito;          // the point the engine ran for
    std::string edizioneGriglia;  // see EdizioneDati
};

// One line about the installed data: the decree's grid (or the synthetic
// demonstration set) and the edition of the municipality lists, read from
// the install folder's edition file; the grid alone when that file is
// missing or unreadable.
std::string EdizioneDati(const std::filesystem::path &cartella);

// The heading's lines (UTF-8, no line ends): version and code, the work
// (with a line for each return period the grid's range clamped), the site's
// position, the data.
std::vector<std::string> RigheIntestazione(const DatiIntestazione &d);

// Distance in metres between two nearby points given in degrees (the shift
// between datums): an equirectangular approximation on the mean sphere,
// well within a metre for shifts of a few hundred metres.
double SpostamentoMetri(float lon1, float lat1, float lon2, float lat2);

}  // namespace zentavo::cli
