// The reproducibility block (zentavo/rapporto/riproducibilita.hpp) in the
// command's machine outputs: a field group of the JSON result, and comment
// lines ahead of a CSV for those who ask for them (a plain CSV stays plain
// for the programs that read it).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zentavo::cli {

// `json`, a pretty-printed object (two-blank indent), with the field group
// "riproducibilita" added last, for the data of `cartella`.
std::string JsonConRiproducibilita(const std::string &json, const std::filesystem::path &cartella);

// "# name: value" lines, one per entry of the block.
std::vector<std::string> RigheCommentoRiproducibilita(const std::filesystem::path &cartella);

}  // namespace zentavo::cli
