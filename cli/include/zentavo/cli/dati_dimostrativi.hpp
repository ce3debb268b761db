// A small synthetic data set in the layout of the shared data folder, for
// builds without the real data and for the tests: a grid of the real size
// (10,751 points, ED50, values that grow with the return period) over
// central and northern Italy, six rectangular municipalities in three
// provinces and regions (among them "Roma" at its real seat, a name with a
// letter outside Windows-1252, a bilingual region name, a name found in two
// provinces, and one without altitude), one lake and one river; no roads.
// The values are invented: they demonstrate the program and mean nothing.
#pragma once

#include <filesystem>

namespace zentavo::cli {

inline constexpr const char *kEdizioneDimostrativa = "2010-01-01";

void GeneraDatiDimostrativi(const std::filesystem::path &cartella);

}  // namespace zentavo::cli
