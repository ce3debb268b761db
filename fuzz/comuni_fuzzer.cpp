// The municipality database, CoorCom2.dat (index) and CoorCom.dat (records).
// Input: [n u32 LE] then n bytes of CoorCom2.dat, the rest is CoorCom.dat
// (n taken mod the bytes left, so any input splits somewhere).
#include <cmath>
#include <cstring>
#include <exception>

#include "cartella_temporanea.hpp"
#include "zentavo/archivio/database_comuni.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo;
    if (n < 4) return 0;
    uint32_t primo = 0;
    std::memcpy(&primo, dati, 4);
    dati += 4;
    n -= 4;
    primo = static_cast<uint32_t>(primo % (n + 1));

    const auto &cartella = fuzz::CartellaTemporanea();
    fuzz::ScriveByte(cartella / kNomeFileIndiceComuni, dati, primo);
    fuzz::ScriveByte(cartella / kNomeFileDatiComuni, dati + primo, n - primo);
    try {
        (void)LeggeNumeroComuni(cartella);
        const auto comuni = LeggeDatabaseComuni(cartella);
        // Every field of every record is read, so a record that was not
        // filled from the file shows up under the sanitizers.
        double somma = 0;
        for (const auto &c : comuni) {
            TCoordComune copia;
            std::memcpy(&copia, &c, sizeof copia);
            const auto *b = reinterpret_cast<const unsigned char *>(&copia);
            for (std::size_t k = 0; k < sizeof copia; ++k) somma += b[k];
        }
        if (std::isnan(somma)) std::abort();
        if (!comuni.empty()) (void)LeggeDatabaseComuni(cartella, 1);
    } catch (const std::exception &) {
    }
    return 0;
}
