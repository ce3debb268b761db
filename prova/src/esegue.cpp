/*
 * Writes the input to a file, runs the command through the shell with all three streams redirected
 * to files, then returns the status and the captured text.
 */
#include "zentavo/prova/esegue.hpp"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "zentavo/prova/file_prova.hpp"

namespace zentavo::prova {

Esito Esegue(const std::filesystem::path &base, const std::string &comando, const std::string &ingresso)
{
    std::filesystem::path in = base, out = base, err = base;
    in += ".in";
    out += ".out";
    err += ".err";
    ScriveFile(in, ingresso);
    const std::string riga = comando + " <'" + in.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int grezzo = std::system(riga.c_str());
#ifdef _WIN32
    const int stato = grezzo;
#else
    // On POSIX, system returns a wait status; termination by a signal maps to -1.
    const int stato = WIFEXITED(grezzo) ? WEXITSTATUS(grezzo) : -1;
#endif
    return {stato, LeggeFile(out), LeggeFile(err)};
}

}  // namespace zentavo::prova
