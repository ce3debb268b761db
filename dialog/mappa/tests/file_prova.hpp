// Reading back the files the code under test writes, and checking the errors
// it throws when it cannot.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

namespace zentavo::mappa::prova {

// The whole file; empty when it cannot be read.
QByteArray ContenutoFile(const std::filesystem::path &percorso);

QString PercorsoQt(const std::filesystem::path &percorso);

// Expects `azione` to throw ErroreZentavo with ZENTAVO_ERR_FILE and a message
// naming `nome`.
void AttendeErroreFile(const std::function<void()> &azione, const std::string &nome);

}  // namespace zentavo::mappa::prova
