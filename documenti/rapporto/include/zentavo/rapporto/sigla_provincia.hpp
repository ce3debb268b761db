// The two-letter code of a province by its name ("L'Aquila" -> "AQ"), from
// the install folder's "SigleProvince.txt", for reports that name a
// municipality as "L'Aquila (AQ)".
#pragma once

#include <filesystem>
#include <string>

namespace zentavo::rapporto {

// The code of `provincia` (UTF-8, compared ignoring case); `provincia`
// itself when the file is missing or unreadable or does not list it.
std::string SiglaProvincia(const std::filesystem::path &cartella, const std::string &provincia);

}  // namespace zentavo::rapporto
