// The delimited texts the command reads and writes: one record per line,
// fields in double quotes when they hold the separator, a quote or a line end.
// The separator is a comma, or — as spreadsheets with Italian settings save
// them — a semicolon or a tab, with a decimal comma in numbers.
#pragma once

#include <cstddef>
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

// The longest line the reader takes (1 MiB, line end excluded). A longer
// line is a row error and reading goes on after it, so that one runaway line
// (a file that is not CSV, a cell pasted whole) neither fills the memory nor
// hides the rows after it.
inline constexpr std::size_t kLunghezzaMassimaRiga = std::size_t{1} << 20;

// Splits one line into fields, RFC 4180 style: a field that begins with a
// quote runs to the matching quote ("" inside it is one quote) and must be
// followed by the separator or the line end; a quote inside a field that does
// not begin with one is an ordinary character, kept. A trailing CR is
// dropped. Throws ErroreZentavo(ZENTAVO_ERR_FORMATO) naming the column of an
// unclosed quote or of text after a closing one.
std::vector<std::string> DivideRigaCsv(std::string_view riga, char separatore = ',');
// The same into `campi`, reusing its strings, keeping at most `massimo`
// fields; returns how many the line has.
std::size_t DivideRigaCsv(std::string_view riga, char separatore, std::vector<std::string> &campi,
                          std::size_t massimo);

// A field written for CSV: quoted when it holds the separator, a quote or
// any control byte (a line end, a tab, NUL), otherwise as it is.
std::string CampoCsv(std::string_view testo, char separatore = ',');

// Whether a spreadsheet opening the file would take the text as a formula:
// it begins with '=', '+', '-', '@', a tab or a CR and is not, as a whole, a
// finite number (with a decimal point or comma).
bool PareFormula(std::string_view testo);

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
    // header line (RilevaSeparatore). UTF-8 byte-order marks before the
    // header (some tools add a second one) and CR line ends are accepted.
    // Throws ErroreZentavo: ZENTAVO_ERR_FORMATO for a missing or overlong
    // header, ZENTAVO_ERR_FILE when the input cannot be read.
    explicit LettoreCsv(std::istream &ingresso, std::optional<char> separatore = ',');

    char Separatore() const { return separatore_; }
    const std::vector<std::string> &Intestazione() const { return intestazione_; }

    // Column index of `nome` (compared ignoring ASCII case), or nothing.
    std::optional<std::size_t> Colonna(std::string_view nome) const;
    // Like Colonna, but throws ErroreZentavo naming the missing column.
    std::size_t ColonnaRichiesta(std::string_view nome) const;

    // The next non-empty row; false at the end of the input. A row that
    // cannot be read as fields (longer than kLunghezzaMassimaRiga, a
    // different number of fields than the header, bad quotes) throws
    // ErroreZentavo(ZENTAVO_ERR_FORMATO) naming its line and, where there is
    // one, its column; the next call goes on with the following line. A
    // failing input is never taken for its end: it throws
    // ErroreZentavo(ZENTAVO_ERR_FILE).
    bool Prossima(std::vector<std::string> &campi);
    // 1-based line number of the row last returned or refused.
    long Riga() const { return riga_; }

private:
    enum class Linea { Letta, TroppoLunga, Fine };
    // The next line into linea_ (without its line end); after TroppoLunga
    // the rest of the line is still to be read (SaltaResto).
    Linea LeggeLinea();
    void SaltaResto();
    // Throws ErroreZentavo(ZENTAVO_ERR_FILE) when the input failed.
    void VerificaLettura() const;

    std::istream &ingresso_;
    char separatore_ = ',';
    std::vector<std::string> intestazione_;
    long riga_ = 0;
    std::vector<char> buffer_;  // grows up to kLunghezzaMassimaRiga + 1 bytes
    std::string_view linea_;
};

}  // namespace zentavo::cli
