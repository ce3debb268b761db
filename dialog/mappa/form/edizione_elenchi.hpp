// The notice above the site column, dated by the edition of the region,
// province and municipality lists that the importer installed. The importer
// records that edition as "EdizioneElenchi.txt" in the install folder, lines
// "chiave=valore" in UTF-8:
//   data=2023-06          year and month (or full date) of the lists
//   testo=GIUGNO 2023     the same in words
//   origine=ISTAT         or DIMOSTRATIVI for the demonstration data
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace zentavo::mappa {

inline constexpr const char *kNomeFileEdizioneElenchi = "EdizioneElenchi.txt";

struct EdizioneElenchi {
    std::string testo;  // upper-case words and digits; empty for demonstration lists
    bool dimostrativi = false;
};

// Reads the file in `cartella` (with its trailing separator). Nothing when the
// file is missing or unreadable, when its origin is neither "ISTAT" nor
// "DIMOSTRATIVI", or when official lists lack a date in words made of letters,
// digits and blanks (at most 40 characters): the notice must not show a date
// it cannot vouch for, nor arbitrary text from a file.
std::optional<EdizioneElenchi> LeggeEdizioneElenchi(const std::string &cartella);

// The notice: the long-standing text with its date replaced ("AL 01 GENNAIO
// 2010" before a day number, "A GIUGNO 2023" before a month), a plain
// statement for demonstration lists, and the long-standing text unchanged
// when the edition is unknown.
QString AvvisoElenchi(const std::optional<EdizioneElenchi> &edizione);

}  // namespace zentavo::mappa
