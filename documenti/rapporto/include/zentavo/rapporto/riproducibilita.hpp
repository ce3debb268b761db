// What a checker needs to obtain the same numbers again: fingerprints of the
// data files the computation read, their editions, the program's version
// and build, the datum transformation, the date. Shared by the PDF report,
// `parametri --formato json` and the opt-in comment lines of the CSV.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentavo::rapporto {

// The SHA-256 of the file as 64 lowercase hex digits. Throws
// std::runtime_error (Italian message naming the file) when it cannot be read.
std::string Sha256File(const std::filesystem::path &percorso);

struct ImprontaFile {
    std::string nome;     // as in the install folder, "GeoDati.dat"
    std::string sha256;   // empty when the file is missing or unreadable
};

struct Riproducibilita {
    std::vector<ImprontaFile> file;    // the grid, then the municipality tables
    std::string edizioneGriglia;       // the decree's grid, or the demonstration set
    std::string edizioneElenchi;       // the municipality lists' edition, empty when unknown
    std::string versione, build;       // program version; the source revision it was built from
    std::string datum;                 // the transformation WGS84 -> ED50 and its parameters
    std::string data;                  // the day of the report, AAAA-MM-GG
};

// The block for the install folder `cartella` (the files it holds now) and
// the day `data` (AAAA-MM-GG; the caller's clock, so tests can fix it).
Riproducibilita LeggeRiproducibilita(const std::filesystem::path &cartella, const std::string &data);

// Today's date, AAAA-MM-GG, local time.
std::string DataOdierna();

// The block as (name, value) pairs in a fixed order, names in Italian
// ("SHA-256 GeoDati.dat", "Versione", ...): one list for every output.
std::vector<std::pair<std::string, std::string>> VociRiproducibilita(const Riproducibilita &r);

}  // namespace zentavo::rapporto
