// Writes the seeds of the harnesses whose files are binary, with the
// program's own writers, into the folder given: one valid file for each.
// The grid has none: an empty input is a valid grid (griglia_fuzzer.cpp).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cartella_fuzz.hpp"
#include "opzioni/file_opzioni.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/archivio/localita_utente.hpp"
#include "zentavo/testo/stringa_corta.hpp"

using namespace zentavo::archivio;

namespace fs = std::filesystem;
using namespace zentavo;

namespace {

std::vector<uint8_t> Legge(const fs::path &percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Creates the parent folder first, so each harness's subfolder of the corpus (comuni,
// localita_utente, opzioni) exists before its seed is written.
void Scrive(const fs::path &percorso, const std::vector<uint8_t> &dati)
{
    fs::create_directories(percorso.parent_path());
    zentavo::prova::ScriveByte(percorso, std::span<const uint8_t>(dati.data(), dati.size()));
}

// The province id is the municipality id halved with integer division (id 1 gives 0, id 2 gives
// 1), and the region id is always 0.
TCoordComune Comune(const char *nome, float lon, float lat, const char *regione, const char *provincia, float alt, int32_t id)
{
    TCoordComune c{};
    testo::ImpostaStringaCorta(c.Nome, nome);
    testo::ImpostaStringaCorta(c.Reg, regione);
    testo::ImpostaStringaCorta(c.Prov, provincia);
    c.Lon = lon;
    c.Lat = lat;
    c.Alt = alt;
    c.Id_sf_COM = id;
    c.Id_sf_PROV = id / 2;
    c.Id_sf_REG = 0;
    return c;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: genera_semi CARTELLA_CORPUS\n");
        return 2;
    }
    const fs::path corpus = argv[1];
    const fs::path &lavoro = fuzz::CartellaTemporanea();

    // The third record has a NaN altitude, so the seed makes the municipality harness carry a NaN
    // through its byte-for-byte round trip.
    const std::vector<TCoordComune> comuni = {
        Comune("Abbadia", 9.33f, 45.9f, "LOMBARDIA", "Lecco", 202.0f, 0),
        Comune("Forl\xEC", 12.04f, 44.22f, "EMILIA-ROMAGNA", "Forl\xEC-Cesena", 34.0f, 1),
        Comune("Senza quota", 13.4f, 42.35f, "ABRUZZO", "L'Aquila", NAN, 2),
    };
    ScriveDatabaseComuni(lavoro, comuni);
    const auto indice = Legge(lavoro / kNomeFileIndiceComuni), dati = Legge(lavoro / kNomeFileDatiComuni);
    // Builds the municipality harness's input: a 4-byte count, then the index, then the records.
    // The harness takes the count mod (bytes left + 1), and the count equals the index size, so
    // the split falls exactly at the index's end.
    std::vector<uint8_t> coppia(4);
    const uint32_t n = static_cast<uint32_t>(indice.size());
    std::memcpy(coppia.data(), &n, 4);
    coppia.insert(coppia.end(), indice.begin(), indice.end());
    coppia.insert(coppia.end(), dati.begin(), dati.end());
    Scrive(corpus / "comuni" / "tre_comuni", coppia);

    TCoordLocUt localita;
    // Each call returns the extended collection, which replaces the old one; the coordinates go in
    // as text, the second pair negative.
    localita = AggiungeLocalita(localita, "Cantiere nord", "9.1900", "45.4642", "Cantiere nord");
    localita = AggiungeLocalita(localita, "Deposito", "-12.5", "-41.9", "Deposito");
    ScriveLocalitaUtente(lavoro, localita);
    Scrive(corpus / "localita_utente" / "due_localita", Legge(lavoro / kNomeFileLocalitaUtente));
    // An empty file is a seed of its own.
    Scrive(corpus / "localita_utente" / "vuota", {});

    std::string errore;
    const auto percorsoOpzioni = lavoro / mappa::kNomeFileOpzioni;
    // On failure the writer leaves its message in errore, which is printed before exiting with 1.
    if (!mappa::ScriveFileOpzioni(percorsoOpzioni.string(), mappa::OpzioniPredefiniteNuove(), errore)) {
        std::fprintf(stderr, "%s\n", errore.c_str());
        return 1;
    }
    Scrive(corpus / "opzioni" / "predefinite", Legge(percorsoOpzioni));

    // Only the scratch folder is removed; the seeds stay in the corpus folder.
    fs::remove_all(lavoro);
    return 0;
}
