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

}  // namespace zentavo::cli::prova
