// Folders the command's tests work in: a fresh temporary folder per test, and
// one demonstration install folder shared by the whole test program.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::cli::prova {

// A new empty folder under the system's temporary folder, removed with the
// object.
class CartellaTemporanea {
public:
    explicit CartellaTemporanea(const std::string &nome);
    ~CartellaTemporanea();
    const std::filesystem::path &percorso() const { return percorso_; }

private:
    std::filesystem::path percorso_;
};

// An install folder built from the demonstration data (made on first use).
const std::filesystem::path &InstallazioneDimostrativa();

// The build's own install folder (real data when the build found it).
std::filesystem::path InstallazioneDellaBuild();
bool InstallazioneConDatiReali();

// A run of the built `zentavo` program.
struct Esito {
    int stato;  // exit status, -1 when the program did not exit normally
    std::string out, err;
};

// Runs the program with `argomenti` (passed to the shell as written: tests
// quote what needs quoting) and `ingresso` on standard input. Input, output
// and error go through files named `base` + ".in", ".out", ".err", so runs
// with different bases may run at the same time.
Esito EseguiZentavo(const std::filesystem::path &base, const std::string &argomenti, const std::string &ingresso = "");

// The whole content of a file ("" when it cannot be read).
std::string LeggeFile(const std::filesystem::path &percorso);

// "--cartella '<demonstration install folder>'".
std::string OpzioneCartellaDimostrativa();

}  // namespace zentavo::cli::prova
