/*
 * Splits at the first CR or LF; a CR directly followed by LF is skipped as one break, so
 * "a\r\n\r\nb" gives "a", "", "b". Empty text gives no lines, and the views point into the given
 * text.
 */
#include "righe_testo.hpp"

namespace zentavo::bridge {

std::vector<std::string_view> RigheTesto(std::string_view testo)
{
    std::vector<std::string_view> righe;
    size_t inizio = 0;
    while (inizio < testo.size()) {
        const size_t fine = testo.find_first_of("\r\n", inizio);
        if (fine == std::string_view::npos) {
            righe.push_back(testo.substr(inizio));
            break;
        }
        righe.push_back(testo.substr(inizio, fine - inizio));
        inizio = fine + (testo.compare(fine, 2, "\r\n") == 0 ? 2 : 1);
    }
    return righe;
}

}  // namespace zentavo::bridge
