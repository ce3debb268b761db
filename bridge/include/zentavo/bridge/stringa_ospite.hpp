// A text in the shared string form (zentavo/stringa_condivisa.h), built and
// owned by the calling side, for the string arguments of the library's exports.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zentavo/stringa_condivisa.h"

namespace zentavo::bridge {

class StringaOspite {
public:
    explicit StringaOspite(std::u16string_view testo);
    // From UTF-8 (file names of this platform); invalid bytes become U+FFFD.
    static StringaOspite DaUtf8(std::string_view testo);

    // The pointer to pass: null for the empty text, as the form requires;
    // valid while this object lives. The library never releases it.
    ZentavoStringa Puntatore() const;

private:
    // Header (12 bytes = 6 code units), the text, the terminating NUL.
    std::vector<ZentavoCarattere> memoria_;
};

}  // namespace zentavo::bridge
