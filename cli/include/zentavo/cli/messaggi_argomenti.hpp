// The command's argument errors and help in Italian. The parser's own texts
// are English; each known form is recognised and said again in Italian, with
// the option names and values it carries.
#pragma once

#include <string>
#include <vector>

namespace zentavo::cli {

// The Italian message for the parser's message `inglese`; an unknown form is
// kept in parentheses behind a general Italian message, so no detail is lost.
std::string MessaggioArgomentiItaliano(const std::string &inglese);

// The subcommand nearest to `scritto` when `scritto` is not one of `comandi`
// but close to one (at most a third of its letters changed); empty otherwise.
std::string ComandoVicino(const std::string &scritto, const std::vector<std::string> &comandi);

}  // namespace zentavo::cli
