#pragma once

#include <string_view>
#include <vector>

namespace zentavo::bridge {

// The lines of a text, split at CR LF, CR or LF, as Windows programs read
// text files; a final line ending adds no empty line.
std::vector<std::string_view> RigheTesto(std::string_view testo);

}  // namespace zentavo::bridge
