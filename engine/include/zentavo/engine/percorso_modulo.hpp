// Where the module holding the engine lives: the one platform-specific piece
// of the engine.
#pragma once

#include <string>

namespace zentavo {

// Folder of the shared library or program that contains this code, ending in
// the platform's path separator; empty when the system cannot tell.
std::string CartellaModuloCorrente();

}  // namespace zentavo
