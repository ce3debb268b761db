/*
 * Reads and writes the delimited text of the CLI's site files. LettoreCsv's constructor reads the
 * header: it strips BOMs, detects or takes the separator, and splits and trims the names. Prossima
 * then returns one row per call through LeggeLinea and DivideRigaCsv. LeggeLinea grows one shared
 * buffer up to kLunghezzaMassimaRiga, so linea_ is a view that stays valid only until the next
 * read. Format problems raise ErroreZentavo with ZENTAVO_ERR_FORMATO and a row or column prefix; a
 * failed stream raises ZENTAVO_ERR_FILE. The free helpers quote output fields, spot text a
 * spreadsheet would take for a formula, and switch between separator dialects.
 */
#include "zentavo/cli/csv.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "zentavo/cli/citazione.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

[[noreturn]] void ErroreFormato(const std::string &messaggio)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, messaggio);
}

// Messages count columns from one: index 0 is shown as "colonna 1".
std::string Colonna(std::size_t indice) { return "colonna " + std::to_string(indice + 1); }

bool Controllo(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

// Returns the number of fields in the row but stores at most `massimo` of them, reusing the
// caller's strings so their capacity is kept. An empty line is one empty field, and "a," is two
// fields.
std::size_t DivideRigaCsv(std::string_view riga, char separatore, std::vector<std::string> &campi,
                          std::size_t massimo)
{
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    std::size_t n = 0;
    std::size_t i = 0;
    for (;;) {
        // Fields past `massimo` are walked over, only counted.
        std::string *campo = nullptr;
        if (n < massimo) {
            // Grows the vector only as needed; an existing string is cleared and refilled.
            if (campi.size() <= n) campi.emplace_back();
            campo = &campi[n];
            campo->clear();
        }
        // A quote opens a quoted field only as the field's first byte; anywhere else it is plain
        // text.
        if (i < riga.size() && riga[i] == '"') {
            ++i;
            for (;;) {
                const std::size_t virgolette = riga.find('"', i);
                if (virgolette == std::string_view::npos)
                    ErroreFormato(Colonna(n) + ": virgolette non chiuse");
                if (campo) campo->append(riga.substr(i, virgolette - i));
                i = virgolette + 1;
                if (i < riga.size() && riga[i] == '"') {  // "" is one quote
                    if (campo) *campo += '"';
                    ++i;
                    continue;
                }
                break;
            }
            // After the closing quote only the separator or the end of the line may follow: "ab"x
            // is an error.
            if (i < riga.size() && riga[i] != separatore)
                ErroreFormato(Colonna(n) + ": testo dopo le virgolette di chiusura");
        } else {
            const std::size_t fine = std::min(riga.find(separatore, i), riga.size());
            if (campo) campo->assign(riga.substr(i, fine - i));
            i = fine;
        }
        ++n;
        if (i >= riga.size()) break;
        ++i;  // the separator
    }
    // Drops strings left over from an earlier, longer row.
    campi.resize(std::min(n, massimo));
    return n;
}

std::vector<std::string> DivideRigaCsv(std::string_view riga, char separatore)
{
    std::vector<std::string> campi;
    DivideRigaCsv(riga, separatore, campi, std::numeric_limits<std::size_t>::max());
    return campi;
}

// Quotes only when the text holds the separator, a quote or a control byte such as CR or LF;
// inside, each quote is doubled, so a"b becomes "a""b".
std::string CampoCsv(std::string_view testo, char separatore)
{
    const bool semplice = std::none_of(testo.begin(), testo.end(),
                                       [&](char c) { return c == separatore || c == '"' || Controllo(c); });
    if (semplice) return std::string(testo);
    std::string out = "\"";
    for (const char c : testo) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Text starting with =, +, -, @, tab or CR counts as a formula unless all of it, after dropping a
// leading '+' and turning commas into dots, parses as a finite number. So "-12.5" is a number,
// while "-", "=1" and "-inf" are formulas.
bool PareFormula(std::string_view testo)
{
    if (testo.empty()) return false;
    if (std::string_view("=+-@\t\r").find(testo.front()) == std::string_view::npos) return false;
    // A signed number is a number, not a formula ("-12.5", "+41,9").
    std::string numero(testo.substr(testo.front() == '+' ? 1 : 0));
    std::replace(numero.begin(), numero.end(), ',', '.');
    double valore = 0;
    const auto [fine, esito] = std::from_chars(numero.data(), numero.data() + numero.size(), valore);
    const bool eNumero = !numero.empty() && esito == std::errc() && fine == numero.data() + numero.size() &&
                         std::isfinite(valore);
    return !eNumero;
}

// Counts commas, semicolons and tabs outside quotes; ties go to the comma, then the semicolon.
// "Nome;Lat;Lon" gives ';', while "a;b,c" gives ','.
char RilevaSeparatore(std::string_view intestazione)
{
    int virgole = 0, puntiEVirgola = 0, tabulazioni = 0;
    bool traVirgolette = false;
    bool inizioCampo = true;
    for (const char c : intestazione) {
        // As DivideRigaCsv reads it: a quote opens a quoted name only at the
        // start of one.
        if (c == '"' && (traVirgolette || inizioCampo)) traVirgolette = !traVirgolette;
        inizioCampo = false;
        if (traVirgolette) continue;
        virgole += c == ',';
        puntiEVirgola += c == ';';
        tabulazioni += c == '\t';
        inizioCampo = c == ',' || c == ';' || c == '\t';
    }
    if (virgole >= puntiEVirgola && virgole >= tabulazioni) return ',';
    return puntiEVirgola >= tabulazioni ? ';' : '\t';
}

// A comma separator pairs with a dot decimal mark; any other separator pairs with a comma.
DialettoCsv DialettoDaSeparatore(char separatore) { return {separatore, separatore == ',' ? '.' : ','}; }

std::string ConPuntoDecimale(std::string_view testo, char decimale)
{
    std::string numero(testo);
    if (decimale == ',') std::replace(numero.begin(), numero.end(), ',', '.');
    return numero;
}

// Swaps every comma and dot in the line, wherever they stand: "1.5,2" with ';' and ',' becomes
// "1,5;2".
std::string InDialetto(std::string riga, DialettoCsv dialetto)
{
    if (dialetto.separatore == ',' && dialetto.decimale == '.') return riga;
    for (char &c : riga) {
        if (c == ',') c = dialetto.separatore;
        else if (c == '.') c = dialetto.decimale;
    }
    return riga;
}

LettoreCsv::LettoreCsv(std::istream &ingresso, std::optional<char> separatore)
    : ingresso_(ingresso), buffer_(4096)
{
    // riga_ is still 0 during this read, so a stream failure here names no row.
    const Linea prima = LeggeLinea();
    if (prima == Linea::Fine)
        ErroreFormato("File CSV vuoto: manca la riga di intestazione");
    riga_ = 1;
    if (prima == Linea::TroppoLunga)
        ErroreFormato("Riga 1 (intestazione) più lunga di " + std::to_string(kLunghezzaMassimaRiga) +
                      " byte: il file non sembra un CSV di siti");
    std::string_view riga = linea_;
    while (riga.substr(0, kBom.size()) == kBom) riga.remove_prefix(kBom.size());  // spreadsheet exports, at times twice
    separatore_ = separatore ? *separatore : RilevaSeparatore(riga);
    try {
        // Any split error is raised again, marked as coming from the header.
        DivideRigaCsv(riga, separatore_, intestazione_, std::numeric_limits<std::size_t>::max());
    } catch (const engine::ErroreZentavo &e) {
        ErroreFormato("Riga 1 (intestazione), " + std::string(e.what()));
    }
    for (std::string &nome : intestazione_) {  // blanks spreadsheets leave around names
        // Trims spaces at both ends; a name made only of spaces becomes empty, because npos + 1 is
        // 0.
        nome.erase(nome.find_last_not_of(' ') + 1);
        nome.erase(0, nome.find_first_not_of(' '));
    }
}

LettoreCsv::Linea LettoreCsv::LeggeLinea()
{
    // The buffer starts small and doubles up to the limit: an ordinary file
    // never needs more than a few kilobytes.
    std::size_t usati = 0;
    for (;;) {
        // getline stores at most the remaining room minus one byte and sets failbit when that room
        // fills before the line ends; gcount also counts the line end it takes.
        ingresso_.getline(buffer_.data() + usati, static_cast<std::streamsize>(buffer_.size() - usati));
        const auto letti = static_cast<std::size_t>(ingresso_.gcount());
        usati += letti;
        VerificaLettura();
        if (!ingresso_.fail()) {
            // The line end was taken too, and counted, unless the input ended first.
            linea_ = std::string_view(buffer_.data(), ingresso_.eof() ? usati : usati - 1);
            return Linea::Letta;
        }
        // Nothing was read in this call; bytes from earlier rounds, if any, are still the last
        // line.
        if (ingresso_.eof()) {  // nothing more in this call: the input ends
            linea_ = std::string_view(buffer_.data(), usati);
            return usati == 0 ? Linea::Fine : Linea::Letta;
        }
        ingresso_.clear();  // the buffer filled up before the line ended
        // Sizes go 4096, 8192 and so on, capped at the limit plus one; once a buffer of that size
        // fills, the line counts as too long.
        if (buffer_.size() > kLunghezzaMassimaRiga) return Linea::TroppoLunga;
        buffer_.resize(std::min(2 * buffer_.size(), kLunghezzaMassimaRiga + 1));
    }
}

void LettoreCsv::SaltaResto()
{
    // Leaves the stream at the start of the next row before the error is raised.
    ingresso_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    VerificaLettura();
}

void LettoreCsv::VerificaLettura() const
{
    // Only badbit, a failed read, is an error; eof and failbit are states LeggeLinea handles.
    if (!ingresso_.bad()) return;
    throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Lettura del file dei siti non riuscita" +
                                                      (riga_ > 0 ? " dopo la riga " + std::to_string(riga_) : std::string()) +
                                                      ": il file non è stato letto tutto");
}

std::optional<std::size_t> LettoreCsv::Colonna(std::string_view nome) const
{
    // ASCII case is ignored, and with duplicate names the first one wins.
    const std::string cercato = testo::MaiuscoleAscii(nome);
    for (std::size_t i = 0; i < intestazione_.size(); ++i)
        if (testo::MaiuscoleAscii(intestazione_[i]) == cercato) return i;
    return std::nullopt;
}

std::size_t LettoreCsv::ColonnaRichiesta(std::string_view nome) const
{
    if (const auto i = Colonna(nome)) return *i;
    // The names read, quoted one by one and the list cut short: a header that
    // is not one (a binary file, a megabyte of text) stays a one-line message.
    std::string trovate;
    std::size_t mostrate = 0;
    for (const std::string &c : intestazione_) {
        // Stops quoting once the list passes twice kCitazioneMassima bytes; the rest are only
        // counted.
        if (trovate.size() > 2 * kCitazioneMassima) break;
        trovate += (trovate.empty() ? "" : ", ") + Citazione(c);
        ++mostrate;
    }
    if (mostrate < intestazione_.size())
        trovate += " e altre " + std::to_string(intestazione_.size() - mostrate);
    // Any separator that is neither comma nor semicolon is reported as a tab.
    const char *nomeSeparatore = separatore_ == ',' ? "virgola" : separatore_ == ';' ? "punto e virgola" : "tabulazione";
    ErroreFormato("Riga 1 (intestazione): colonna \"" + std::string(nome) + "\" assente " +
                  "(colonne lette con separatore " + nomeSeparatore + ": " + trovate + ")");
}

bool LettoreCsv::Prossima(std::vector<std::string> &campi)
{
    for (;;) {
        const Linea linea = LeggeLinea();
        if (linea == Linea::Fine) return false;
        // Blank lines are counted too, so row numbers match the file's lines.
        ++riga_;
        // Named only in a message: no text per row read.
        const auto dove = [&] { return "riga " + std::to_string(riga_); };
        if (linea == Linea::TroppoLunga) {
            SaltaResto();
            ErroreFormato(dove() + ": più lunga di " + std::to_string(kLunghezzaMassimaRiga) + " byte, non letta");
        }
        // Skips empty lines, including the lone CR a CRLF line leaves.
        if (linea_.empty() || linea_ == "\r") continue;
        std::size_t n = 0;
        try {
            // One field more than the header is enough to tell a wrong row.
            n = DivideRigaCsv(linea_, separatore_, campi, intestazione_.size() + 1);
        } catch (const engine::ErroreZentavo &e) {
            ErroreFormato(dove() + ", " + e.what());
        }
        // Rows with too few fields and rows with too many both fail, e.g. "riga 3: 4 campi invece
        // di 5".
        if (n != intestazione_.size())
            ErroreFormato(dove() + ": " + std::to_string(n) + " campi invece di " + std::to_string(intestazione_.size()));
        return true;
    }
}

}  // namespace zentavo::cli
