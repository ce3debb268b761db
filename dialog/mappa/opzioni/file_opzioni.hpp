// "Opzioni.dat": reading with checks and saving that never leaves a half file.
#pragma once

#include <string>

#include "opzioni/opz_vis.hpp"

namespace zentavo::mappa {

inline constexpr const char *kNomeFileOpzioni = "Opzioni.dat";

// Reads the file into a record. These take their defaults: fields that the
// file does not hold in full (a file shorter than 304 bytes), colours outside
// 0..16777215, font names whose length byte exceeds 50, widths and the point
// size outside the panels' spins (1..10), font sizes outside the font
// dialog's (1..72), a return-period item outside 0..8, a point type above 6
// and a glyph index outside 0..6. Bytes after the 304th are ignored. Returns
// false, with the defaults, when the file cannot be opened.
bool LeggeFileOpzioni(const std::string &percorso, TOpzVis &opz);

// Writes the 304 bytes through a temporary file renamed over the old one, so
// that a failure leaves the previous file as it was. Only when the folder
// refuses the temporary file is an existing file rewritten in place. Returns
// false and fills `errore` on failure.
bool ScriveFileOpzioni(const std::string &percorso, const TOpzVis &opz, std::string &errore);

}  // namespace zentavo::mappa
