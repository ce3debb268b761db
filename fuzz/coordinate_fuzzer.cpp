// Coordinates as people type them (the command's --lon/--lat, the dialog's
// fields, the saved locations): any text gives a finite number of degrees or
// a short refusal, for either axis; a refusal never quotes the text itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zentavo/testo/coordinate_testo.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo::testo;
    const std::string_view testo(reinterpret_cast<const char *>(dati), n);
    for (const AsseCoordinata asse : {AsseCoordinata::Longitudine, AsseCoordinata::Latitudine}) {
        const CoordinataLetta letta = LeggeCoordinata(testo, asse);
        if (letta.errore.empty() ? !std::isfinite(letta.gradi) : letta.errore.size() > 300) std::abort();
    }
    return 0;
}
