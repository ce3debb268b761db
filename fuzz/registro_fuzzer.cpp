// The registry file, in the format of the registry editor's exports; the
// values the bridge looks up are asked for.
#include <exception>
#include <string_view>

#include "file_registro.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo::bridge;
    try {
        const auto registro =
            FileRegistro::Analizza(std::string_view(reinterpret_cast<const char *>(dati), n));
        for (const std::string_view chiave : {"HKEY_LOCAL_MACHINE\\Software\\Norvel", "HKEY_CURRENT_USER\\Software\\Norvel"}) {
            (void)registro.EsisteChiave(chiave);
            for (const std::string_view nome : {"pathZentavo", "PathNorvel", "PathZentavoNext", "VersioneZentavoNext", ""}) {
                const auto valore = registro.Valore(chiave, nome);
                if (valore) (void)valore->testo.size();
            }
        }
    } catch (const std::exception &) {
    }
    return 0;
}
