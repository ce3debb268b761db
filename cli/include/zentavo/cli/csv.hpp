// The comma-separated texts the command reads and writes: one record per
// line, fields in double quotes when they hold a comma, a quote or a line end.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentavo::cli {

// Splits one line into fields ("" inside quotes is one quote). A trailing CR
// is dropped. Throws ErroreZentavo(ZENTAVO_ERR_FORMATO) on an unclosed quote.
std::vector<std::string> DivideRigaCsv(std::string_view riga);

// A field written for CSV: quoted only when it must be.
std::string CampoCsv(std::string_view testo);

// Reads a CSV file with a header line and gives each row's fields by column
// name. Lines are read one at a time, so memory stays constant.
class LettoreCsv {
public:
    explicit LettoreCsv(std::istream &ingresso);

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
    std::vector<std::string> intestazione_;
    long riga_ = 0;
};

}  // namespace zentavo::cli
