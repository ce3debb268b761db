// The command's own copies of what it needs from the installed map layers
// (ConfiniComuni.dat, SigleProvince.txt), written beside them at import, so
// that finding a site's municipality or a province code loads no GIS library.
#pragma once

#include <filesystem>

namespace zentavo::cli {

// Reads the municipality and province layers under `cartella` and writes the
// two tables there. Throws ErroreZentavo.
void ScriveTabelleConfini(const std::filesystem::path &cartella);

}  // namespace zentavo::cli
