// The next-generation program's answer file, read back into the record the
// host gave, with both decimal separators.
#include <exception>
#include <string_view>

#include "file_scambio.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo::bridge;
    try {
        const auto righe = RigheRisposta(std::string_view(reinterpret_cast<const char *>(dati), n));
        for (const FormatoNumerico formato : {FormatoNumerico{'.', ','}, FormatoNumerico{',', '.'}}) {
            TGIS_DatiOut record{};
            (void)ApplicaRisposta(righe, record, formato);
        }
    } catch (const std::exception &) {
    }
    return 0;
}
