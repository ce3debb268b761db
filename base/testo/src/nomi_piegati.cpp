/*
 * Folds Windows-1252 place names into a key for comparing, one byte at a time. Runs of separator
 * bytes become single blanks, and a..z become upper case. Accented letters in 0xC0..0xFF and the
 * few name letters in 0x80..0x9F become upper-case base letters, and every other byte is copied.
 * FormePiegate calls NomePiegato on the whole name and on each part between slashes.
 * SenzaPreposizioni and DistanzaModifica work on text that is already folded. No state is shared:
 * each function reads only its argument.
 */
#include "zentavo/testo/nomi_piegati.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>

namespace zentavo::testo {
namespace {

// The base letters of Windows-1252's 0xC0..0xFF, upper case; "" for the two
// signs in that range (× and ÷), which stay as they are.
constexpr std::array<const char *, 64> kLettereBase = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // C0..CF
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "SS", // D0..DF
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",   // E0..EF
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "Y",  // F0..FF
};

// Letters of 0x80..0xBF that Windows-1252 gives to names (Š, Œ, Ž, š, œ, ž, Ÿ).
const char *LetteraAlta(unsigned char c)
{
    // Both the upper and the lower form of each letter map to one upper-case base; nullptr tells
    // NomePiegato to copy the byte unchanged.
    switch (c) {
    case 0x8A: case 0x9A: return "S";
    case 0x8C: case 0x9C: return "OE";
    case 0x8E: case 0x9E: return "Z";
    case 0x9F: return "Y";
    default: return nullptr;
    }
}

// Any run of these bytes folds into at most one blank.
bool Separatore(unsigned char c)
{
    switch (c) {
    case ' ': case '\t': case '-': case '\'': case '`': case '.': case '_':
    case 0x91: case 0x92:  // typographic apostrophes ‘ ’
    case 0xB4:             // acute accent typed after a vowel
    case 0x96: case 0x97:  // en and em dash
    case 0xA0:             // no-break space
        return true;
    default:
        return false;
    }
}

}  // namespace

std::string NomePiegato(std::string_view ansi)
{
    std::string piegato;
    bool spazioInSospeso = false;
    for (const char carattere : ansi) {
        const auto c = static_cast<unsigned char>(carattere);
        if (Separatore(c)) {
            // A separator only marks a blank as pending, and only once something has been written,
            // so leading separators vanish. Trailing ones vanish too, because the blank is written
            // just before the next kept byte: " -L’Aquila." (’ as 0x92) gives "L AQUILA".
            spazioInSospeso = !piegato.empty();
            continue;
        }
        if (spazioInSospeso) piegato += ' ';
        spazioInSospeso = false;
        // The ASCII test comes first. Bytes from 0xC0 up use the table unless their entry is
        // empty. Then LetteraAlta is tried, and anything left (digits, A..Z, '/') is copied as it
        // is.
        if (c >= 'a' && c <= 'z') piegato += static_cast<char>(c - 'a' + 'A');
        else if (c >= 0xC0 && *kLettereBase[c - 0xC0] != '\0') piegato += kLettereBase[c - 0xC0];
        else if (const char *alta = LetteraAlta(c)) piegato += alta;
        else piegato += carattere;
    }
    return piegato;
}

std::vector<std::string> FormePiegate(std::string_view ansi)
{
    // The whole name always comes first, with any slash kept inside it; a name without '/' yields
    // just that form.
    std::vector<std::string> forme{NomePiegato(ansi)};
    if (ansi.find('/') == std::string_view::npos) return forme;
    std::size_t inizio = 0;
    // With `<=` the loop also takes the part after the last slash, and npos is clamped to the
    // size. "Bolzano/Bozen" gives "BOLZANO/BOZEN", "BOLZANO", "BOZEN". Empty parts, as in "A//B"
    // or after a trailing slash, are dropped.
    while (inizio <= ansi.size()) {
        const std::size_t fine = std::min(ansi.find('/', inizio), ansi.size());
        if (std::string parte = NomePiegato(ansi.substr(inizio, fine - inizio)); !parte.empty())
            forme.push_back(std::move(parte));
        inizio = fine + 1;
    }
    return forme;
}

std::string SenzaPreposizioni(std::string_view piegato)
{
    // Words are matched as folded text writes them: upper case, with an elided apostrophe already
    // a blank, so "dell’" arrives as "DELL". A name made only of these words comes out empty.
    static constexpr std::array<std::string_view, 22> kPreposizioni = {
        "D",    "DI",   "DA",    "DE",   "DEL",  "DELL", "DELLA", "DELLO", "DEI",  "DEGLI", "DELLE",
        "NEL",  "NELL", "NELLA", "IN",   "SUL",  "SULL", "SULLA", "AL",    "ALL",  "ALLA",  "SU"};
    std::istringstream parole{std::string(piegato)};
    std::string parola, risultato;
    while (parole >> parola) {
        if (std::find(kPreposizioni.begin(), kPreposizioni.end(), parola) != kPreposizioni.end()) continue;
        if (!risultato.empty()) risultato += ' ';
        risultato += parola;
    }
    return risultato;
}

// Keeps one row: riga[j] is the distance between the first i bytes of `a` and the first j of `b`,
// and diagonale holds the previous row's value at j-1 before it is overwritten. An empty `a` gives
// b.size(); "ROMA" against "RIMA" gives 1.
int DistanzaModifica(std::string_view a, std::string_view b)
{
    std::vector<int> riga(b.size() + 1);
    std::iota(riga.begin(), riga.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonale = riga[0];
        riga[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int sopra = riga[j];
            riga[j] = std::min({riga[j] + 1, riga[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = sopra;
        }
    }
    return riga[b.size()];
}

}  // namespace zentavo::testo
