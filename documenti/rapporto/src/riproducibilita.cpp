/*
 * Collects what a report needs to be reproduced: SHA-256 digests of the four data files, the
 * editions of the grid and of the municipality lists, the program version and build, the datum
 * parameters and a date. LeggeRiproducibilita reads these from the install folder.
 * VociRiproducibilita then turns them into label and value pairs, with a placeholder wherever a
 * digest or an edition is empty.
 */
#include "zentavo/rapporto/riproducibilita.hpp"

#include <openssl/evp.h>

#include <array>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "zentavo/archivio/confini_comuni.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/rapporto/edizione_dati.hpp"
#include "zentavo/rapporto/id_build.hpp"
#include "zentavo/versione.hpp"

namespace zentavo::rapporto {
namespace fs = std::filesystem;

// Streams the file in 64 KiB blocks and returns the digest as lowercase hex, 64 characters for
// SHA-256. Throws runtime_error when the file cannot be opened or read, or when the digest cannot
// be set up.
std::string Sha256File(const fs::path &percorso)
{
    std::ifstream file(percorso, std::ios::binary);
    if (!file) throw std::runtime_error("Impossibile leggere il file \"" + percorso.string() + "\"");
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contesto(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!contesto || EVP_DigestInit_ex(contesto.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("Impronta SHA-256 non disponibile");
    std::array<char, 1 << 16> blocco;
    while (file) {
        file.read(blocco.data(), blocco.size());
        // The final partial block sets eof and fail but still has a count, so it is hashed before
        // the loop stops.
        if (file.gcount() > 0) EVP_DigestUpdate(contesto.get(), blocco.data(), static_cast<std::size_t>(file.gcount()));
    }
    // bad() tells a real read error apart from the failbit that end of file sets.
    if (file.bad()) throw std::runtime_error("Errore di lettura del file \"" + percorso.string() + "\"");
    std::array<unsigned char, EVP_MAX_MD_SIZE> impronta;
    unsigned int lunghezza = 0;
    EVP_DigestFinal_ex(contesto.get(), impronta.data(), &lunghezza);
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string testo;
    for (unsigned int i = 0; i < lunghezza; ++i) {
        // High nibble first: byte 0xa5 becomes 'a' then '5'.
        testo += kCifre[impronta[i] >> 4];
        testo += kCifre[impronta[i] & 0xf];
    }
    return testo;
}

// Local calendar date as YYYY-MM-DD, ten characters plus a terminator, within the 16-byte buffer.
std::string DataOdierna()
{
    const std::time_t adesso = std::time(nullptr);
    std::tm locale{};
    localtime_r(&adesso, &locale);
    char testo[16];
    std::strftime(testo, sizeof testo, "%Y-%m-%d", &locale);
    return testo;
}

Riproducibilita LeggeRiproducibilita(const fs::path &cartella, const std::string &data)
{
    Riproducibilita r;
    for (const char *nome : {engine::kNomeFileGeoDati, archivio::kNomeFileIndiceComuni, archivio::kNomeFileDatiComuni,
                             archivio::kNomeFileConfiniComuni}) {
        ImprontaFile f{nome, {}};
        try {
            // Only regular files are hashed. A missing or unreadable file keeps an empty digest,
            // which VociRiproducibilita shows as absent or unreadable.
            if (fs::is_regular_file(cartella / nome)) f.sha256 = Sha256File(cartella / nome);
        } catch (const std::exception &) {
            // Left empty: the block says the file could not be read.
        }
        r.file.push_back(std::move(f));
    }
    const EdizioneDati edizione = LeggeEdizioneDati(cartella);
    r.edizioneGriglia = edizione.dimostrativi
                            ? "DATI DIMOSTRATIVI SINTETICI (valori inventati, non per il progetto)"
                            : "Allegato B al D.M. 14/01/2008, tabella 1, " + std::to_string(engine::kPuntiGriglia) + " punti";
    // The text followed by the date in brackets, or the date alone; when both are empty the result
    // is empty and is shown as not indicated.
    r.edizioneElenchi = edizione.testo.empty() ? edizione.data : edizione.testo + " (" + edizione.data + ")";
    r.versione = libreria::kVersioneZentavo;
    r.build = kIdBuild;
    r.datum = "Molodensky standard, WGS84 -> ED50 (ellissoide internazionale a = 6378388 m, 1/f = 297; "
              "WGS84 a = 6378137 m, 1/f = 298.257222101), traslazione ED50 -> WGS84 "
              "dX = -87 m, dY = -98 m, dZ = -121 m, senza rotazioni ne' fattore di scala";
    r.data = data;
    return r;
}

std::vector<std::pair<std::string, std::string>> VociRiproducibilita(const Riproducibilita &r)
{
    std::vector<std::pair<std::string, std::string>> voci;
    for (const ImprontaFile &f : r.file)
        voci.emplace_back("SHA-256 " + f.nome, f.sha256.empty() ? "file assente o illeggibile" : f.sha256);
    voci.emplace_back("Griglia", r.edizioneGriglia);
    voci.emplace_back("Elenchi dei comuni", r.edizioneElenchi.empty() ? "edizione non indicata" : r.edizioneElenchi);
    voci.emplace_back("Programma", "Zentavo " + r.versione + " (build " + r.build + ")");
    voci.emplace_back("Trasformazione di datum", r.datum);
    voci.emplace_back("Data", r.data);
    return voci;
}

}  // namespace zentavo::rapporto
