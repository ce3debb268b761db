// The list of temporaries a signal handler removes (pulizia_segnali.hpp),
// kept by FileAtomico.
#pragma once

#include <filesystem>

namespace zentavo::file {

// Puts `percorso` on the list; returns its place, or -1 when the list is full
// or the path too long for it (the temporary is then simply not removed on a
// signal).
int RegistraTemporaneo(const std::filesystem::path &percorso);
// Takes the entry at `posto` off the list (nothing for -1).
void DimenticaTemporaneo(int posto);

}  // namespace zentavo::file
