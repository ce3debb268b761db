// The user's number format, as the exchange file with the next-generation
// program uses it.
#pragma once

#include <functional>

namespace zentavo::bridge {

struct FormatoNumerico {
    char decimale = '.';
    char migliaia = ',';
};

// The decimal and thousands separators of the user's locale (LC_NUMERIC from
// the environment, whatever the process's own locale). A separator that is not
// one ASCII character, and a missing thousands separator, are replaced by the
// usual counterpart ("." with ",", "," with "."), so that an answer written
// with either decimal mark still reads back.
FormatoNumerico FormatoNumericoUtente();

// Replaces the source of FormatoNumericoUtente (tests); an empty function
// restores the locale. Returns the previous source.
using SondaFormatoNumerico = std::function<FormatoNumerico()>;
SondaFormatoNumerico ImpostaSondaFormatoNumerico(SondaFormatoNumerico sonda);

}  // namespace zentavo::bridge
