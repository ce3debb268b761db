// The display options, Opzioni.dat (a 304-byte packed record; shorter files
// keep the defaults for what they lack). The font names are read as text and
// the record is written back and read again: the second read must give the
// same bytes, since the first has already mended every field.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cartella_fuzz.hpp"
#include "opzioni/file_opzioni.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    using namespace zentavo::mappa;
    const auto percorso = (zentavo::fuzz::CartellaTemporanea() / kNomeFileOpzioni).string();
    zentavo::prova::ScriveByte(percorso, std::span<const uint8_t>(dati, n));
    TOpzVis opz;
    if (!LeggeFileOpzioni(percorso, opz)) return 0;
    std::size_t lunghezze = 0;
    for (const StringaCorta50 *s : {&opz.NameCar_Reg, &opz.NameCar_Prov, &opz.NameCar_Com, &opz.NameCar})
        lunghezze += TestoStringaCorta(*s).size();
    if (lunghezze > 4 * kLunghezzaNomeCarattere) std::abort();

    std::string errore;
    if (!ScriveFileOpzioni(percorso, opz, errore)) return 0;
    TOpzVis riletto;
    if (!LeggeFileOpzioni(percorso, riletto) || std::memcmp(&riletto, &opz, sizeof opz) != 0) std::abort();
    return 0;
}
