// The command's argument errors and help in Italian. The parser's own texts
// are English; each known form is recognised and said again in Italian, with
// the option names and values it carries.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace zentavo::cli {

// A wrong argument found after parsing (a coordinate that reads as none):
// reported like the parser's own errors, with exit status 2.
class ErroreArgomento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An option's text as a coordinate (testo::LeggeCoordinata); throws
// ErroreArgomento naming the option, quoting the text and listing the forms.
float CoordinataOpzione(const std::string &testo, bool latitudine, const char *opzione);

// The check CLI11 runs on an integer option before its range: the message
// says "non è un intero" rather than "fuori dall'intervallo" for "III" or "50.5".
std::string VerificaIntero(std::string &testo);

// The Italian message for the parser's message `inglese`; an unknown form is
// kept in parentheses behind a general Italian message, so no detail is lost.
std::string MessaggioArgomentiItaliano(const std::string &inglese);

// The subcommand nearest to `scritto` when `scritto` is not one of `comandi`
// but close to one (at most a third of its letters changed); empty otherwise.
std::string ComandoVicino(const std::string &scritto, const std::vector<std::string> &comandi);

}  // namespace zentavo::cli
