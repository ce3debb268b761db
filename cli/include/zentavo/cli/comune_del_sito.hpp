// The municipality a typed site lies in, for the report's "Comune di" line:
// the dialog's containment rule (the first database record, in table order,
// whose boundary contains the point), over the installed boundary table
// (ConfiniComuni.dat, written by the importer from the boundary layer).
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::cli {

// The name (UTF-8) of the municipality containing (lon, lat), WGS84 degrees
// like the installed boundaries; empty when no boundary contains the point
// (at sea, abroad) or the boundary table or database cannot be read: the
// report then leaves the name out, as the dialog does for such a point.
std::string ComuneCheContiene(const std::filesystem::path &cartella, double lon, double lat);

}  // namespace zentavo::cli
