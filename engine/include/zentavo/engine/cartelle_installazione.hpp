// Where a program or library of Zentavo finds its data and its modules, from
// the folder it was itself loaded from (CartellaModuloCorrente). Two layouts
// are recognised, so an installed tree works wherever it is unpacked and no
// build path is ever compiled in:
//   - everything in one folder: the build tree's install/, the Windows DLLs
//     and their hosts, the launcher;
//   - the FHS one under any prefix: programs in bin/, the library and the
//     modules in lib/zentavo/, the data in share/zentavo/.
#pragma once

#include <string>
#include <vector>

namespace zentavo::engine {

// The data folder of the FHS layout, relative to the prefix.
inline constexpr const char *kCartellaDatiInstallata = "share/zentavo/";
// The modules' folder of the FHS layout, relative to the prefix.
inline constexpr const char *kCartellaModuliInstallata = "lib/zentavo/";

// The folders that may hold the data for a module in `cartellaModulo`
// (ending in a separator), in the order they are tried: the module's own
// folder, then share/zentavo/ beside a bin/ or a lib/zentavo/ folder. Each
// ends in a separator.
std::vector<std::string> CartelleDatiCandidate(const std::string &cartellaModulo);

// The first of CartelleDatiCandidate that holds GeoDati.dat; the module's own
// folder when none does, so the reader's error names the usual place.
std::string CercaCartellaDati(const std::string &cartellaModulo);

// The folders that may hold a module (a plug-in file such as
// zentavo_documenti.so) of a program in `cartellaProgramma`: its own folder,
// then lib/zentavo/ beside a bin/ folder.
std::vector<std::string> CartelleModuliCandidate(const std::string &cartellaProgramma);

// The path of the module `nome` in the first of CartelleModuliCandidate that
// holds it; in the program's own folder when none does, so the loader's error
// names the usual place.
std::string CercaModulo(const std::string &cartellaProgramma, const std::string &nome);

// The data folder of the code calling it: CercaCartellaDati from the folder of
// the module holding the engine.
std::string CartellaDatiCorrente();

// The folder for the files the dialog and the launcher write for themselves
// (display options, saved locations, the mesh outline, the seismic points
// workbook, the picture for the host), for the data folder `cartellaDati`
// (ending in a separator). In the one-folder layout that is the data folder
// itself: hosts look for those files beside the library. An FHS data folder
// (…/share/zentavo/) belongs to the system and is read-only, so the files go
// to the user's own folder: $XDG_DATA_HOME/zentavo/, ~/.local/share/zentavo/
// when that is unset or relative (%APPDATA%\Zentavo\ on Windows), created
// when missing. With no home folder known, the data folder is returned and a
// write there fails with its own message.
std::string CartellaFileUtente(const std::string &cartellaDati);

}  // namespace zentavo::engine
