// The user's saved locations, CoorLocUtente.dat; what was read is written
// back. The file must come out as it went in: a field the reader never fills
// would read back the same after the write, and only the bytes on disk show
// it. Read again, the table must be the one that was written.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "cartella_fuzz.hpp"
#include "zentavo/archivio/localita_utente.hpp"

using namespace zentavo::archivio;

namespace {

// NaN coordinates compare unequal to themselves: compare the bytes.
bool StessiByte(const std::vector<float> &a, const std::vector<float> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool StessiByte(const zentavo::archivio::TCoordLocUt &a, const zentavo::archivio::TCoordLocUt &b)
{
    return a.NumLoc == b.NumLoc && a.NomeLoc == b.NomeLoc && a.Nome == b.Nome && StessiByte(a.Lon, b.Lon) &&
           StessiByte(a.Lat, b.Lat);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo;
    const auto &cartella = fuzz::CartellaTemporanea();
    const auto file = cartella / kNomeFileLocalitaUtente;
    zentavo::prova::ScriveByte(file, std::span<const uint8_t>(dati, n));
    TCoordLocUt tabella;
    try {
        tabella = LeggeLocalitaUtente(cartella);
    } catch (const std::exception &) {
        return 0;
    }
    try {
        if (tabella.NumLoc > 0) (void)EliminaLocalita(tabella, 1, "x");
        ScriveLocalitaUtente(cartella, tabella);
        if (zentavo::prova::LeggeByte(file) != std::vector<uint8_t>(dati, dati + n)) std::abort();
        if (!StessiByte(LeggeLocalitaUtente(cartella), tabella)) std::abort();
    } catch (const std::exception &) {
    }
    return 0;
}
