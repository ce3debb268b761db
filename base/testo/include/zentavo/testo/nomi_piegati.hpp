// Place names as a person types them: "Cefalu", "CEFALÙ", "Cefalù" and
// "cefalu'" are one name, and so are "L’Aquila" and "L'Aquila",
// "Montecatini Terme" and "Montecatini-Terme". Names are folded before they
// are compared; the folded form is for comparing only, never for showing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentavo::testo {

// A Windows-1252 name folded: letters without accents in upper case
// ("Ù" → "U", "ß" → "SS", "Æ" → "AE"), and every run of blanks, hyphens,
// apostrophes (straight, typographic, grave or acute accents typed as
// apostrophes), dots and underscores as one blank, none at either end.
// Other bytes stay as they are.
std::string NomePiegato(std::string_view ansi);

// The names a person may use for `ansi`: the whole name folded and, for a
// bilingual name "Bolzano/Bozen", each of its halves folded.
std::vector<std::string> FormePiegate(std::string_view ansi);

// `piegato` without the words that join the parts of Italian place names
// ("di", "del", "nell", …): "REGGIO DI CALABRIA" → "REGGIO CALABRIA", the
// form people write and road signs often show.
std::string SenzaPreposizioni(std::string_view piegato);

// Levenshtein distance (insertions, deletions and substitutions of one byte
// each cost 1).
int DistanzaModifica(std::string_view a, std::string_view b);

}  // namespace zentavo::testo
