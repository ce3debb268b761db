// Starting another program and waiting for its end.
#pragma once

#include <string>

namespace zentavo::bridge {

// Show mode asked for the program's first window ("as the program prefers").
inline constexpr int SW_SHOWDEFAULT = 10;

// Starts `programma` (a full path, run as it stands, never looked up in PATH)
// with the arguments in `parametri` and waits, without time limit, for it to
// end. `parametri` is split at spaces; double quotation marks group a text
// that holds spaces and are removed. No shell is involved, so no character of
// the parameters can change what is run.
//
// The program gets its own session, the caller's current folder and
// environment and no file descriptor beyond standard input, output and error.
// `modoVisualizzazione` is accepted for the callers' sake: programs here
// choose their own first window.
//
// When it cannot be started, shows "CreateProcess non eseguita correttamente"
// and returns false. The caller's thread is blocked while it waits.
bool EseguiEAttendi(const std::string &programma, const std::string &parametri, int modoVisualizzazione);

}  // namespace zentavo::bridge
