#include "zentavo/cli/csv.hpp"

#include <algorithm>

#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

std::vector<std::string> DivideRigaCsv(std::string_view riga, char separatore)
{
    if (!riga.empty() && riga.back() == '\r') riga.remove_suffix(1);
    std::vector<std::string> campi(1);
    bool traVirgolette = false;
    for (std::size_t i = 0; i < riga.size(); ++i) {
        const char c = riga[i];
        if (traVirgolette) {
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
        } else if (c == separatore) {
            campi.emplace_back();
        } else {
            campi.back() += c;
        }
    }
    if (traVirgolette) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Virgolette non chiuse nella riga CSV");
    return campi;
}

std::string CampoCsv(std::string_view testo, char separatore)
{
    const char speciali[] = {separatore, '"', '\r', '\n', '\0'};
    if (testo.find_first_of(speciali) == std::string_view::npos) return std::string(testo);
    std::string out = "\"";
    for (const char c : testo) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

char RilevaSeparatore(std::string_view intestazione)
{
    int virgole = 0, puntiEVirgola = 0, tabulazioni = 0;
    bool traVirgolette = false;
    for (const char c : intestazione) {
        if (c == '"') traVirgolette = !traVirgolette;
        if (traVirgolette) continue;
        virgole += c == ',';
        puntiEVirgola += c == ';';
        tabulazioni += c == '\t';
    }
    if (virgole >= puntiEVirgola && virgole >= tabulazioni) return ',';
    return puntiEVirgola >= tabulazioni ? ';' : '\t';
}

DialettoCsv DialettoDaSeparatore(char separatore) { return {separatore, separatore == ',' ? '.' : ','}; }

std::string ConPuntoDecimale(std::string_view testo, char decimale)
{
    std::string numero(testo);
    if (decimale == ',') std::replace(numero.begin(), numero.end(), ',', '.');
    return numero;
}

std::string InDialetto(std::string riga, DialettoCsv dialetto)
{
    if (dialetto.separatore == ',' && dialetto.decimale == '.') return riga;
    for (char &c : riga) {
        if (c == ',') c = dialetto.separatore;
        else if (c == '.') c = dialetto.decimale;
    }
    return riga;
}

LettoreCsv::LettoreCsv(std::istream &ingresso, std::optional<char> separatore) : ingresso_(ingresso)
{
    std::string riga;
    if (!std::getline(ingresso_, riga))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "File CSV vuoto: manca la riga di intestazione");
    riga_ = 1;
    if (riga.rfind("\xEF\xBB\xBF", 0) == 0) riga.erase(0, 3);  // byte-order mark of spreadsheet exports
    separatore_ = separatore ? *separatore : RilevaSeparatore(riga);
    intestazione_ = DivideRigaCsv(riga, separatore_);
    for (std::string &nome : intestazione_) {  // blanks spreadsheets leave around names
        nome.erase(nome.find_last_not_of(' ') + 1);
        nome.erase(0, nome.find_first_not_of(' '));
    }
}

std::optional<std::size_t> LettoreCsv::Colonna(std::string_view nome) const
{
    const std::string cercato = testo::MaiuscoleAscii(nome);
    for (std::size_t i = 0; i < intestazione_.size(); ++i)
        if (testo::MaiuscoleAscii(intestazione_[i]) == cercato) return i;
    return std::nullopt;
}

std::size_t LettoreCsv::ColonnaRichiesta(std::string_view nome) const
{
    if (const auto i = Colonna(nome)) return *i;
    std::string trovate;
    for (const std::string &c : intestazione_) trovate += (trovate.empty() ? "\"" : ", \"") + c + "\"";
    const char *nomeSeparatore = separatore_ == ',' ? "virgola" : separatore_ == ';' ? "punto e virgola" : "tabulazione";
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Colonna \"" + std::string(nome) + "\" assente nell'intestazione CSV " +
                                                 "(colonne lette con separatore " + nomeSeparatore + ": " + trovate +
                                                 ")");
}

bool LettoreCsv::Prossima(std::vector<std::string> &campi)
{
    std::string riga;
    while (std::getline(ingresso_, riga)) {
        ++riga_;
        if (riga.empty() || riga == "\r") continue;
        campi = DivideRigaCsv(riga, separatore_);
        if (campi.size() != intestazione_.size())
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Riga " + std::to_string(riga_) + ": " +
                                                         std::to_string(campi.size()) + " campi invece di " +
                                                         std::to_string(intestazione_.size()));
        return true;
    }
    return false;
}

}  // namespace zentavo::cli
