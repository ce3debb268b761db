#include "zentavo/testo/coordinate_testo.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace zentavo::testo {
namespace {

// What may follow a number: nothing said (its place decides), or the unit of
// degrees, minutes or seconds.
enum class Unita { Nessuna, Gradi, Primi, Secondi };

struct Parte {
    double valore;
    bool decimali;
    Unita unita;
};

bool IniziaCon(std::string_view testo, std::string_view prefisso)
{
    return testo.substr(0, prefisso.size()) == prefisso;
}

// The unit symbol at the start of `testo`, consumed; Nessuna when there is none.
Unita LeggeSimbolo(std::string_view &testo)
{
    // Longest first: two apostrophes are a seconds sign, not two minutes.
    static const std::array<std::pair<std::string_view, Unita>, 10> simboli = {{
        {"''", Unita::Secondi},
        {"\xE2\x80\xB3", Unita::Secondi},  // ″
        {"\xE2\x80\x9D", Unita::Secondi},  // ”
        {"\"", Unita::Secondi},
        {"\xE2\x80\xB2", Unita::Primi},    // ′
        {"\xE2\x80\x99", Unita::Primi},    // ’
        {"'", Unita::Primi},
        {"\xC2\xB0", Unita::Gradi},        // °
        {"\xC2\xBA", Unita::Gradi},        // º, the ordinal sign many keyboards give for °
        {"\xE2\x88\x98", Unita::Gradi},    // ∘
    }};
    for (const auto &[simbolo, unita] : simboli)
        if (IniziaCon(testo, simbolo)) {
            testo.remove_prefix(simbolo.size());
            return unita;
        }
    return Unita::Nessuna;
}

void SaltaSpazi(std::string_view &testo)
{
    while (!testo.empty() && (testo.front() == ' ' || testo.front() == '\t')) testo.remove_prefix(1);
}

// A number of digits with at most one decimal point or comma.
std::optional<Parte> LeggeNumeroParte(std::string_view &testo)
{
    std::string cifre;
    bool decimali = false;
    std::size_t i = 0;
    for (; i < testo.size(); ++i) {
        const char c = testo[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            cifre += c;
        } else if ((c == '.' || c == ',') && !decimali && !cifre.empty() && i + 1 < testo.size() &&
                   std::isdigit(static_cast<unsigned char>(testo[i + 1]))) {
            decimali = true;
            cifre += '.';
        } else {
            break;
        }
    }
    if (cifre.empty()) return std::nullopt;
    double valore = 0;
    if (std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore).ec != std::errc()) return std::nullopt;
    testo.remove_prefix(i);
    return Parte{valore, decimali, Unita::Nessuna};
}

char LetteraEmisfero(char c)
{
    const char maiuscola = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return maiuscola == 'N' || maiuscola == 'S' || maiuscola == 'E' || maiuscola == 'W' || maiuscola == 'O' ? maiuscola
                                                                                                           : 0;
}

std::string_view SenzaSpaziAiLati(std::string_view testo)
{
    SaltaSpazi(testo);
    while (!testo.empty() && (testo.back() == ' ' || testo.back() == '\t')) testo.remove_suffix(1);
    return testo;
}

CoordinataLetta Errore(std::string motivo) { return {0, std::move(motivo)}; }

CoordinataLetta ErroreForma() { return Errore(std::string("scrivere ") + kFormeCoordinate); }

}  // namespace

CoordinataLetta LeggeCoordinata(std::string_view testo, AsseCoordinata asse)
{
    testo = SenzaSpaziAiLati(testo);
    if (testo.empty()) return Errore(std::string("manca la coordinata: scrivere ") + kFormeCoordinate);

    // The hemisphere letter, before or after the number.
    char emisfero = 0;
    if (const char l = LetteraEmisfero(testo.front())) {
        emisfero = l;
        testo.remove_prefix(1);
    } else if (const char l = LetteraEmisfero(testo.back())) {
        emisfero = l;
        testo.remove_suffix(1);
    }
    testo = SenzaSpaziAiLati(testo);
    double segno = 1;
    if (!testo.empty() && (testo.front() == '-' || testo.front() == '+')) {
        if (emisfero) return ErroreForma();  // "-42N" says two things at once
        segno = testo.front() == '-' ? -1 : 1;
        testo.remove_prefix(1);
    }

    // Up to three numbers, each with its unit symbol or none; blanks and
    // colons part numbers without symbols.
    std::array<Parte, 3> parti{};
    int n = 0;
    bool conSimboli = false;
    while (true) {
        SaltaSpazi(testo);
        if (testo.empty()) break;
        if (n == 3) return ErroreForma();
        const std::optional<Parte> parte = LeggeNumeroParte(testo);
        if (!parte) return ErroreForma();
        parti[n] = *parte;
        SaltaSpazi(testo);
        parti[n].unita = LeggeSimbolo(testo);
        conSimboli = conSimboli || parti[n].unita != Unita::Nessuna;
        ++n;
        SaltaSpazi(testo);
        if (!testo.empty() && testo.front() == ':') {
            if (parti[n - 1].unita != Unita::Nessuna) return ErroreForma();
            testo.remove_prefix(1);
            if (SaltaSpazi(testo), testo.empty()) return ErroreForma();
        }
    }
    if (n == 0) return ErroreForma();

    // Symbols, when given, must follow one another in the order °, ', ".
    for (int i = 0; i < n; ++i) {
        const Unita attesa = static_cast<Unita>(i + 1);
        if (parti[i].unita != Unita::Nessuna && parti[i].unita != attesa) return ErroreForma();
        if (conSimboli && parti[i].unita == Unita::Nessuna && i + 1 < n) return ErroreForma();
        if (parti[i].decimali && i + 1 < n) return Errore("solo l'ultimo numero può avere decimali");
    }
    if (n >= 2 && parti[1].valore >= 60) return Errore("i primi devono essere meno di 60");
    if (n == 3 && parti[2].valore >= 60) return Errore("i secondi devono essere meno di 60");

    // The letter is judged once the rest reads as a coordinate: "nan" is no
    // northern longitude.
    if (emisfero == 'S' || emisfero == 'W' || emisfero == 'O')
        return Errore(std::string("emisfero ") + emisfero +
                      " non ammesso: l'Italia è a nord dell'equatore e a est di Greenwich (N, E)");
    const bool latitudine = asse == AsseCoordinata::Latitudine;
    if ((emisfero == 'E' && latitudine) || (emisfero == 'N' && !latitudine))
        return Errore(std::string(latitudine ? "una latitudine" : "una longitudine") + " non può essere " +
                      (latitudine ? "est (E)" : "nord (N)") + ": forse latitudine e longitudine sono scambiate?");

    double gradi = parti[0].valore;
    if (n >= 2) gradi += parti[1].valore / 60;
    if (n == 3) gradi += parti[2].valore / 3600;
    if (!std::isfinite(gradi)) return ErroreForma();
    return {segno * gradi, {}};
}

bool ForseScambiate(double lon, double lat)
{
    // The grid's extent with a margin: mainland, Sicily, Sardinia and the
    // small islands.
    const auto inItalia = [](double x, double y) { return x >= 6.0 && x <= 19.0 && y >= 35.0 && y <= 47.5; };
    return !inItalia(lon, lat) && inItalia(lat, lon);
}

}  // namespace zentavo::testo
