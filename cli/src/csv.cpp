/*
 * Reads and writes comma-separated text. `LettoreCsv` reads the header when it is built, then each
 * `Prossima` returns the next non-blank row split by `DivideRigaCsv` and checked against the
 * header's width; `Colonna` and `ColonnaRichiesta` map header names to indices. `CampoCsv` quotes
 * a value only when it needs it.
 */
#include "zentavo/cli/csv.hpp"

#include "zentavo/motore/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

std::vector<std::string> DivideRigaCsv(std::string_view riga)
{
    // Removes the carriage return of CRLF files, so the last field does not end with it.
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    // Starts with one field and adds one per unquoted comma: an empty line gives one empty field,
    // and `a,"b,c",d` gives `a`, `b,c` and `d`.
    std::vector<std::string> campi(1);
    bool traVirgolette = false;
    for (std::size_t i = 0; i < riga.size(); ++i) {
        const char c = riga[i];
        if (traVirgolette) {
            // Inside quotes a doubled quote stands for one: `"x""y"` reads as `x"y`.
            if (c == '"' && i + 1 < riga.size() && riga[i + 1] == '"') {
                campi.back() += '"';
                ++i;
            } else if (c == '"') {
                traVirgolette = false;
            } else {
                campi.back() += c;
            }
        } else if (c == '"') {
            traVirgolette = true;
        } else if (c == ',') {
            campi.emplace_back();
        } else {
            campi.back() += c;
        }
    }
    if (traVirgolette) throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Virgolette non chiuse nella riga CSV");
    return campi;
}

std::string CampoCsv(std::string_view testo)
{
    // Quotes only values holding a comma, quote, CR or LF; `a"b` is written as `"a""b"`.
    if (testo.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(testo);
    std::string out = "\"";
    for (const char c : testo) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

LettoreCsv::LettoreCsv(std::istream &ingresso) : ingresso_(ingresso)
{
    std::string riga;
    if (!std::getline(ingresso_, riga))
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "File CSV vuoto: manca la riga di intestazione");
    // The line counter starts at the header, so the first data row is reported as row 2.
    riga_ = 1;
    // The byte-order mark is stripped only from the header line.
    if (riga.rfind("\xEF\xBB\xBF", 0) == 0) riga.erase(0, 3);  // byte-order mark of spreadsheet exports
    intestazione_ = DivideRigaCsv(riga);
}

std::optional<std::size_t> LettoreCsv::Colonna(std::string_view nome) const
{
    // Names match ignoring ASCII case: `lon` finds a `LON` column.
    const std::string cercato = testo::MaiuscoleAscii(nome);
    for (std::size_t i = 0; i < intestazione_.size(); ++i)
        if (testo::MaiuscoleAscii(intestazione_[i]) == cercato) return i;
    return std::nullopt;
}

std::size_t LettoreCsv::ColonnaRichiesta(std::string_view nome) const
{
    if (const auto i = Colonna(nome)) return *i;
    throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Colonna \"" + std::string(nome) + "\" assente nell'intestazione CSV");
}

bool LettoreCsv::Prossima(std::vector<std::string> &campi)
{
    std::string riga;
    while (std::getline(ingresso_, riga)) {
        ++riga_;
        // Blank lines are skipped but still counted, so the row numbers in errors match the file's
        // own lines.
        if (riga.empty() || riga == "\r") continue;
        campi = DivideRigaCsv(riga);
        if (campi.size() != intestazione_.size())
            throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "Riga " + std::to_string(riga_) + ": " +
                                                         std::to_string(campi.size()) + " campi invece di " +
                                                         std::to_string(intestazione_.size()));
        return true;
    }
    return false;
}

}  // namespace zentavo::cli
