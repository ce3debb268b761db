// Running a program as a person or a script would, for the tests of programs.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::prova {

struct Esito {
    int stato;  // exit status, -1 when the program did not exit normally
    std::string out, err;
};

// Runs `comando` through the shell (the caller quotes what needs quoting)
// with `ingresso` on standard input. Input, output and error go through files
// named `base` + ".in", ".out", ".err", so runs with different bases may run
// at the same time.
Esito Esegue(const std::filesystem::path &base, const std::string &comando, const std::string &ingresso = "");

}  // namespace zentavo::prova
