// A temporary folder for tests of every module: standard library only, so
// that tests of modules that do not link the engine can use it too.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::prova {

// A fresh folder under the system's temporary folder, "zentavo-<nome>-"
// followed by random letters, removed with its content on destruction.
class CartellaTemporanea {
public:
    explicit CartellaTemporanea(const std::string &nome = "prova");
    ~CartellaTemporanea();
    CartellaTemporanea(const CartellaTemporanea &) = delete;
    CartellaTemporanea &operator=(const CartellaTemporanea &) = delete;
    const std::filesystem::path &percorso() const { return percorso_; }
    // The folder with a trailing separator, as the engine keeps CartellaDll
    // and the bridge joins file names.
    std::string conSeparatore() const { return percorso_.string() + "/"; }

private:
    std::filesystem::path percorso_;
};

}  // namespace zentavo::prova
