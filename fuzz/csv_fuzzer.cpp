// The batch's CSV input: the header's columns, then every row with its
// coordinates and optional fields read as the batch reads them.
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/engine/errore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo::cli;
    std::istringstream ingresso(std::string(reinterpret_cast<const char *>(dati), n));
    try {
        LettoreCsv lettore(ingresso, std::nullopt);  // the separator found as the batch finds it
        const DialettoCsv dialetto = DialettoDaSeparatore(lettore.Separatore());
        const std::size_t colLon = lettore.ColonnaRichiesta("lon");
        const std::size_t colLat = lettore.ColonnaRichiesta("lat");
        const auto colId = lettore.Colonna("id"), colVN = lettore.Colonna("vn"), colCU = lettore.Colonna("cu");
        std::vector<std::string> campi;
        for (;;) {
            // Each row fails on its own, as in the batch.
            try {
                if (!lettore.Prossima(campi)) break;
                if (colId && *colId < campi.size()) (void)CampoCsv(campi[*colId], dialetto.separatore);
                if (colVN && *colVN < campi.size()) (void)LeggeIntero(campi[*colVN], "vn");
                if (colCU && *colCU < campi.size()) (void)LeggeIntero(campi[*colCU], "cu");
                if (colLon < campi.size() && colLat < campi.size()) {
                    const double lon = LeggeDouble(ConPuntoDecimale(campi[colLon], dialetto.decimale), "lon");
                    const float lat = LeggeFloat(ConPuntoDecimale(campi[colLat], dialetto.decimale), "lat");
                    (void)TestoFloat(static_cast<float>(lon) + lat);
                }
                (void)lettore.Riga();
            } catch (const zentavo::engine::ErroreZentavo &) {
            }
        }
    } catch (const std::exception &) {
    }
    return 0;
}
