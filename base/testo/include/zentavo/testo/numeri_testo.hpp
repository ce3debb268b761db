// Numbers as the program's texts write and read them: always with a decimal
// point, whatever the process locale says. A Qt application sets the C
// library's locale from the environment, so printf and strtod would follow an
// Italian desktop's decimal comma; these helpers never do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentavo::testo {

// What printf("%<larghezza>.<decimali>f") gives in the "C" locale: fixed
// notation, correctly rounded, padded with blanks on the left to `larghezza`.
std::string FormatoFisso(double valore, int larghezza, int decimali);

// The whole text, less surrounding blanks, as a number with a decimal point
// ("12.5", "-3", "1e-2"); nothing for an empty or partly numeric text.
std::optional<double> LeggeNumero(std::string_view testo);

// The whole text, less surrounding blanks, as a 32-bit integer.
std::optional<int> LeggeInteroTesto(std::string_view testo);

}  // namespace zentavo::testo
