/*
 * Translates the English error messages of the CLI11 option parser into Italian, and provides
 * helpers that option parsing uses: a coordinate reader, an integer check and a near-match
 * suggestion for a mistyped subcommand. Translation tries a fixed, ordered list of whole-message
 * regular expressions, and the first pattern that matches wins. The list is compiled once and
 * shared by every later call.
 */
#include "zentavo/cli/messaggi_argomenti.hpp"

#include <array>
#include <regex>
#include <utility>

#include "zentavo/cli/citazione.hpp"
#include "zentavo/testo/coordinate_testo.hpp"
#include "zentavo/testo/nomi_piegati.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::cli {
namespace {

// One translation rule: the pattern must match the whole English message, and the Italian format
// rebuilds the message from its captured groups.
struct Traduzione {
    std::regex forma;
    const char *italiano;  // std::regex_replace format: $1, $2 … are the captured parts
};

const std::vector<Traduzione> &Traduzioni()
{
    // The lambda runs once, on the first call, so each regex is compiled only once. C++ makes this
    // static initialisation thread-safe.
    static const std::vector<Traduzione> traduzioni = [] {
        const std::vector<std::pair<const char *, const char *>> coppie = {
            {R"(^A subcommand is required$)",
             "manca il comando: parametri, lotto, tempo-ritorno, spettri, relazione, converti, punti-sismici o importa"},
            {R"(^(\S+) is required$)", "l'opzione $1 è obbligatoria"},
            {R"(^Could not convert: (\S+) = (.*)$)", "$1: \"$2\" non è un valore valido"},
            {R"(^(\S+): Value (.*) not in range (\S+) to (\S+)$)",
             "$1: il valore $2 è fuori dall'intervallo ammesso ($3 .. $4)"},
            {R"(^(\S+): (.*) not in \{(.*)\}$)", "$1: \"$2\" non è tra i valori ammessi ($3)"},
            {R"(^(\S+): Value (.*) could not be converted.*$)", "$1: \"$2\" non è un valore valido"},
            {R"(^(\S+) requires (\S+)$)", "$1 richiede anche $2"},
            {R"(^(\S+) excludes (\S+)$)", "$1 e $2 non si possono usare insieme"},
            {R"(^The following arguments? (?:was|were) not expected: (.*)$)", "argomenti non previsti: $1"},
            {R"(^(\S+): (\d+) required \S+ missing$)", "$1: manca il valore"},
            {R"(^Expected exactly (\d+) arguments? to (\S+), got (\d+)$)",
             "$2: attesi $1 valori, ricevuti $3"},
            {R"(^Expected at least (\d+) arguments? to (\S+), got (\d+)$)",
             "$2: attesi almeno $1 valori, ricevuti $3"},
            {R"(^(\S+): too many inputs for a flag$)", "$1 non accetta un valore"},
            {R"(^(\S+): (".*" non è un intero)$)", "$1: $2"},
        };
        std::vector<Traduzione> t;
        for (const auto &[forma, italiano] : coppie) t.push_back({std::regex(forma), italiano});
        return t;
    }();
    return traduzioni;
}

}  // namespace

// Uses regex_match, so a pattern must cover the whole message. For example, "--pdf is required"
// fails the subcommand rule and matches "(\S+) is required", giving "l'opzione --pdf è
// obbligatoria". A message that no rule matches is kept in English inside a generic Italian
// sentence.
std::string MessaggioArgomentiItaliano(const std::string &inglese)
{
    for (const Traduzione &t : Traduzioni())
        if (std::regex_match(inglese, t.forma)) return std::regex_replace(inglese, t.forma, t.italiano);
    return "argomenti non validi (" + inglese + ")";
}

// Reads the text on the latitude or longitude axis as `latitudine` chooses. The error message
// names the option and the rejected text, and adds the reader's reason.
float CoordinataOpzione(const std::string &testo, bool latitudine, const char *opzione)
{
    const testo::CoordinataLetta letta =
        testo::LeggeCoordinata(testo, latitudine ? testo::AsseCoordinata::Latitudine : testo::AsseCoordinata::Longitudine);
    if (!letta.errore.empty())
        throw ErroreArgomento(std::string(opzione) + ": " + Citazione(testo) + " non è una coordinata valida: " +
                              letta.errore);
    return static_cast<float>(letta.gradi);
}

// Returns an empty string when the text reads as an integer, which is the CLI11 validator
// convention for a value that passes. The message it returns otherwise is matched by the last
// translation rule and passed through.
std::string VerificaIntero(std::string &testo)
{
    if (testo::LeggeInteroTesto(testo)) return {};
    return Citazione(testo) + " non è un intero";
}

std::string ComandoVicino(const std::string &scritto, const std::vector<std::string> &comandi)
{
    std::string migliore;
    // The largest accepted distance grows with the typed length, and the comparison is strict. For
    // example, "spetri" has 6 characters, so the limit is 6/3+1 = 3 and only commands within 2
    // edits qualify.
    int distanzaMigliore = static_cast<int>(scritto.size()) / 3 + 1;
    for (const std::string &comando : comandi) {
        // An exact match means the command is valid, so nothing is suggested. When two candidates
        // tie, the first one listed is kept.
        if (comando == scritto) return {};
        const int d = testo::DistanzaModifica(scritto, comando);
        if (d < distanzaMigliore) {
            distanzaMigliore = d;
            migliore = comando;
        }
    }
    return migliore;
}

}  // namespace zentavo::cli
