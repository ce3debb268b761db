// Whether an installed next-generation program is recent enough to take over.
#pragma once

#include <string_view>

namespace zentavo::bridge {

// True for "major.minor.release" from 2016.7.1 on. A text that is not three
// whole numbers joined by "." (two parts, "2016.7.x", an empty part) does not
// pass: the caller then opens the library's own dialog.
bool VersioneNextAmmessa(std::string_view versione);

}  // namespace zentavo::bridge
