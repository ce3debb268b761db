// The part of a batch's JSON line that comes from the input: the row's id and
// coordinates as written, and its outcome. Apart from forme_lotto.cpp so that
// the writers' fuzz harness checks it with the reader, without the engine.
#pragma once

#include <string>
#include <string_view>

namespace zentavo::cli {

// {"id":…,"lon":…,"lat":…,"esito":…} on one line. JSON is UTF-8: a text that
// is not valid UTF-8 is read as Windows-1252 (what spreadsheets with Italian
// settings save) and `windows1252` is set.
std::string TestaJsonl(std::string_view id, std::string_view lon, std::string_view lat, std::string_view esito,
                       bool &windows1252);

}  // namespace zentavo::cli
