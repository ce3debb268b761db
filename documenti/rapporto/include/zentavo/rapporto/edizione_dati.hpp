// The edition file the importer writes into the install folder
// ("EdizioneElenchi.txt": data=AAAA-MM, testo=..., origine=ISTAT or
// DIMOSTRATIVI), read by whatever names the data it computed from.
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::rapporto {

inline constexpr const char *kNomeFileEdizione = "EdizioneElenchi.txt";

struct EdizioneDati {
    std::string data, testo;    // "2023-06", "GIUGNO 2023"; empty when not given
    bool dimostrativi = false;  // the synthetic demonstration set
};

// Empty fields when the file is missing or unreadable.
EdizioneDati LeggeEdizioneDati(const std::filesystem::path &cartella);

}  // namespace zentavo::rapporto
