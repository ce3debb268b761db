#include "zentavo/cli/testa_jsonl.hpp"

#include <nlohmann/json.hpp>

#include "zentavo/testo/codifiche.hpp"

namespace zentavo::cli {

std::string TestaJsonl(std::string_view id, std::string_view lon, std::string_view lat, std::string_view esito,
                       bool &windows1252)
{
    const auto utf8 = [&](std::string_view testo) {
        if (testo::Utf8Valido(testo)) return std::string(testo);
        windows1252 = true;
        return testo::Utf8DaWindows1252(testo);
    };
    const nlohmann::json testa = {{"id", utf8(id)}, {"lon", utf8(lon)}, {"lat", utf8(lat)}, {"esito", utf8(esito)}};
    // The text is UTF-8 by now; replacing, never throwing, is the last guard
    // that no row can end the batch.
    return testa.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zentavo::cli
