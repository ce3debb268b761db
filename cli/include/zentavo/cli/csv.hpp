// The delimited texts the command reads and writes: one record per line,
// fields in double quotes when they hold the separator, a quote or a line end.
// The separator is a comma, or — as spreadsheets with Italian settings save
// them — a semicolon or a tab, with a decimal comma in numbers.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentavo::cli {

// The separator and decimal mark of a file.
struct DialettoCsv {
    char separatore = ',';
    char decimale = '.';
};

// Splits one line into fields ("" inside quotes is one quote). A trailing CR
// is dropped. Throws ErroreZentavo(ZENTAVO_ERR_FORMATO) on an unclosed quote.
std::vector<std::string> DivideRigaCsv(std::string_view riga, char separatore = ',');

// A field written for CSV: quoted only when it must be.
std::string CampoCsv(std::string_view testo, char separatore = ',');

// The separator a header line uses: whichever of ';', tab and ',' occurs most
// often outside quotes (',' wins a tie, then ';'); ',' when none does.
char RilevaSeparatore(std::string_view intestazione);

// The convention of a file whose header uses `separatore`: a comma-separated
// file has decimal points, the others decimal commas (a spreadsheet's
// "CSV" under Italian settings).
DialettoCsv DialettoDaSeparatore(char separatore);

// `testo` with a decimal comma turned into a point, so a number written
// either way reads the same; only when `decimale` is ','.
std::string ConPuntoDecimale(std::string_view testo, char decimale);

// A line of numbers and plain names written with ',' and '.' (no quoted
// field, no other comma or point), in `dialetto`.
std::string InDialetto(std::string riga, DialettoCsv dialetto);

// Reads a CSV file with a header line and gives each row's fields by column
// name. Lines are read one at a time, so memory stays constant.
class LettoreCsv {
public:
    // `separatore`: the fields' separator, or nothing to take it from the
    // header line (RilevaSeparatore). A UTF-8 byte-order mark before the
    // header and CR line ends are accepted.
    explicit LettoreCsv(std::istream &ingresso, std::optional<char> separatore = ',');

    char Separatore() const { return separatore_; }
    const std::vector<std::string> &Intestazione() const { return intestazione_; }

    // Column index of `nome` (compared ignoring ASCII case), or nothing.
    std::optional<std::size_t> Colonna(std::string_view nome) const;
    // Like Colonna, but throws ErroreZentavo naming the missing column.
    std::size_t ColonnaRichiesta(std::string_view nome) const;

    // The next non-empty row; false at the end of the input. Throws when the
    // row has a different number of fields than the header.
    bool Prossima(std::vector<std::string> &campi);
    // 1-based line number of the row last returned.
    long Riga() const { return riga_; }

private:
    std::istream &ingresso_;
    char separatore_ = ',';
    std::vector<std::string> intestazione_;
    long riga_ = 0;
};

}  // namespace zentavo::cli
