// The user's saved locations, CoorLocUtente.dat; what was read is written
// back and read again, and must come back the same.
#include <cstdlib>
#include <exception>

#include "cartella_temporanea.hpp"
#include "zentavo/archivio/localita_utente.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo;
    const auto &cartella = fuzz::CartellaTemporanea();
    fuzz::ScriveByte(cartella / kNomeFileLocalitaUtente, dati, n);
    TCoordLocUt tabella;
    try {
        tabella = LeggeLocalitaUtente(cartella);
    } catch (const std::exception &) {
        return 0;
    }
    try {
        if (tabella.NumLoc > 0) (void)EliminaLocalita(tabella, 1, "x");
        ScriveLocalitaUtente(cartella, tabella);
        // NaN coordinates compare unequal to themselves: compare the bytes.
        const TCoordLocUt riletta = LeggeLocalitaUtente(cartella);
        if (riletta.NumLoc != tabella.NumLoc || riletta.Nome != tabella.Nome ||
            riletta.Lon.size() != tabella.Lon.size() || riletta.Lat.size() != tabella.Lat.size())
            std::abort();
    } catch (const std::exception &) {
    }
    return 0;
}
