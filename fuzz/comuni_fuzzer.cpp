// The municipality database, CoorCom2.dat (index) and CoorCom.dat (records).
// Input: [n u32 LE] then n bytes of CoorCom2.dat, the rest is CoorCom.dat
// (n taken mod the bytes left, so any input splits somewhere).
//
// What was read is written back with the store's writer. The files must come
// out as they went in, but for the index's first 4 bytes (a mark the reader
// never checks and the writer always sets to 1): a field the reader leaves
// unfilled, or takes from the wrong place, would read back the same after
// the write, and only the bytes on disk show it. Read again, the records must
// be the ones that were written, byte for byte (NaN included).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <vector>

#include "cartella_fuzz.hpp"
#include "zentavo/archivio/database_comuni.hpp"

using namespace zentavo::archivio;

namespace {

constexpr std::size_t kByteMarca = 4;

// Records as bytes: a NaN compares unequal to itself.
bool StessiByte(const std::vector<TCoordComune> &a, const std::vector<TCoordComune> &b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TCoordComune)) == 0);
}

}  // namespace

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
    const auto fileIndice = cartella / kNomeFileIndiceComuni;
    const auto fileDati = cartella / kNomeFileDatiComuni;
    zentavo::prova::ScriveByte(fileIndice, std::span<const uint8_t>(dati, primo));
    zentavo::prova::ScriveByte(fileDati, std::span<const uint8_t>(dati + primo, n - primo));
    std::vector<TCoordComune> comuni;
    try {
        (void)LeggeNumeroComuni(cartella);
        comuni = LeggeDatabaseComuni(cartella);
        if (!comuni.empty() && !StessiByte(LeggeDatabaseComuni(cartella, 1), {comuni.front()})) std::abort();
    } catch (const std::exception &) {
        return 0;
    }
    try {
        ScriveDatabaseComuni(cartella, comuni);
        // The reader accepted the index, so it is at least the mark and the count.
        const std::vector<uint8_t> indice = zentavo::prova::LeggeByte(fileIndice);
        if (indice.size() != primo || !std::equal(indice.begin() + kByteMarca, indice.end(), dati + kByteMarca))
            std::abort();
        if (zentavo::prova::LeggeByte(fileDati) != std::vector<uint8_t>(dati + primo, dati + n)) std::abort();
        if (!StessiByte(LeggeDatabaseComuni(cartella), comuni)) std::abort();
    } catch (const std::exception &) {
    }
    return 0;
}
