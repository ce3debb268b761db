// Folders the command's tests work in: a fresh temporary folder per test, and
// one demonstration install folder shared by the whole test program.
#pragma once

#include <filesystem>
#include <string>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/esegue.hpp"
#include "zentavo/prova/file_prova.hpp"

namespace zentavo::cli::prova {

using zentavo::prova::CartellaTemporanea;
using zentavo::prova::Esito;
using zentavo::prova::LeggeFile;

// An install folder built from the demonstration data (made on first use).
const std::filesystem::path &InstallazioneDimostrativa();

// The build's own install folder (real data when the build found it).
std::filesystem::path InstallazioneDellaBuild();
bool InstallazioneConDatiReali();

// Runs the built `zentavo` program with `argomenti` (passed to the shell as
// written: tests quote what needs quoting), as prova::Esegue.
Esito EseguiZentavo(const std::filesystem::path &base, const std::string &argomenti, const std::string &ingresso = "");

// "--cartella '<demonstration install folder>'".
std::string OpzioneCartellaDimostrativa();

}  // namespace zentavo::cli::prova
