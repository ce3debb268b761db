/*
 * Writes and queries the boundary file. ScriveConfiniComuni packs each shape's rings after a
 * fixed-size index, records each shape's bounding box, offset and length, and writes the whole
 * image atomically. FormeCheContengono reads the header and the whole index, checks each entry
 * against the file size, and skips shapes whose box misses the point. It reads only the rings of
 * the remaining shapes and hands them to Contiene for an even-odd ray test. Every count taken from
 * the file is bounded by the bytes really present before it is used.
 */
#include "zentavo/archivio/confini_comuni.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <string>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::archivio {
namespace fs = std::filesystem;
namespace {

constexpr std::array<char, 8> kFirma = {'Z', 'N', 'T', 'C', 'N', 'F', '0', '1'};
// The 8-byte signature plus the uint32 shape count.
constexpr std::size_t kIntestazione = 12;
// int64 number, four doubles and two uint64: 8 + 32 + 16 = 56 bytes.
constexpr std::size_t kVoce = 56;
constexpr std::size_t kPunto = 16;

struct Voce {
    int64_t numero;
    double minLon, minLat, maxLon, maxLat;
    uint64_t inizio, lunghezza;
};

template <class T>
void Aggiunge(std::vector<uint8_t> &dati, T valore)
{
    uint8_t byte[sizeof(T)];
    std::memcpy(byte, &valore, sizeof(T));
    dati.insert(dati.end(), byte, byte + sizeof(T));
}

template <class T>
T Legge(const uint8_t *p)
{
    // memcpy reads from any byte position, so `p` need not be aligned for T.
    T valore;
    std::memcpy(&valore, p, sizeof(T));
    return valore;
}

[[noreturn]] void FormatoNonValido(const fs::path &percorso, const std::string &motivo)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                        "Il file dei confini \"" + TestoPercorso(percorso) + "\" non è valido: " + motivo);
}

// Reads `n` bytes at `posizione`; the caller has checked them against the size.
std::vector<uint8_t> LeggeTratto(std::ifstream &file, const fs::path &percorso, uint64_t posizione, uint64_t n)
{
    std::vector<uint8_t> tratto(n);
    file.seekg(static_cast<std::streamoff>(posizione));
    if (!file.read(reinterpret_cast<char *>(tratto.data()), static_cast<std::streamsize>(n)))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile leggere il file dei confini \"" + TestoPercorso(percorso) + "\"");
    return tratto;
}

// Crossings of the rightward ray from the point with the rings in `anelli`
// (the bytes of one shape), checking every count against the bytes.
bool Contiene(const std::vector<uint8_t> &anelli, const fs::path &percorso, double lon, double lat)
{
    std::size_t pos = 0;
    // `pos` never exceeds the buffer size, so the subtraction cannot wrap; this throws when fewer
    // than `n` bytes remain.
    auto richiede = [&](std::size_t n) {
        if (anelli.size() - pos < n) FormatoNonValido(percorso, "una forma è più corta dei suoi conteggi");
    };
    richiede(4);
    const uint32_t numeroAnelli = Legge<uint32_t>(&anelli[pos]);
    pos += 4;
    bool dentro = false;
    for (uint32_t a = 0; a < numeroAnelli; ++a) {
        richiede(4);
        const uint32_t vertici = Legge<uint32_t>(&anelli[pos]);
        pos += 4;
        // Dividing the remaining bytes instead of multiplying the count cannot overflow: with 100
        // bytes left, 6 vertices fit (96 bytes) and a count of 7 is refused.
        if (vertici > (anelli.size() - pos) / kPunto) FormatoNonValido(percorso, "un anello è più lungo della forma");
        const uint8_t *p = &anelli[pos];
        // `j` starts at the last vertex, so the closing edge from last to first is tested too;
        // with 0 vertices the loop body never runs.
        for (uint32_t i = 0, j = vertici - 1; i < vertici; j = i++) {
            const double xi = Legge<double>(p + i * kPunto), yi = Legge<double>(p + i * kPunto + 8);
            const double xj = Legge<double>(p + j * kPunto), yj = Legge<double>(p + j * kPunto + 8);
            // An edge counts when one end is strictly above the point's latitude and the other is
            // not, and its crossing lies right of the point. The straddle test makes yj differ
            // from yi, so the division is never by zero. For example, edge (0,0)-(0,2) and point
            // (-1,1) cross at x = 0 > -1, which toggles the result.
            if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi) dentro = !dentro;
        }
        pos += static_cast<std::size_t>(vertici) * kPunto;
    }
    return dentro;
}

}  // namespace

void ScriveConfiniComuni(const fs::path &percorso, const std::vector<FormaConfine> &forme)
{
    std::vector<uint8_t> indice, anelli;
    // Offsets are absolute in the file: with 2 shapes the rings start at 12 + 2·56 = 124.
    const uint64_t inizioAnelli = kIntestazione + forme.size() * kVoce;
    for (const FormaConfine &forma : forme) {
        const uint64_t inizio = inizioAnelli + anelli.size();
        // `primo` lets the first vertex set all four bounds; a shape without vertices keeps the
        // box 0,0,0,0.
        double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
        bool primo = true;
        Aggiunge<uint32_t>(anelli, static_cast<uint32_t>(forma.anelli.size()));
        for (const auto &anello : forma.anelli) {
            Aggiunge<uint32_t>(anelli, static_cast<uint32_t>(anello.size()));
            for (const PuntoConfine &p : anello) {
                Aggiunge(anelli, p.lon);
                Aggiunge(anelli, p.lat);
                minLon = primo || p.lon < minLon ? p.lon : minLon;
                minLat = primo || p.lat < minLat ? p.lat : minLat;
                maxLon = primo || p.lon > maxLon ? p.lon : maxLon;
                maxLat = primo || p.lat > maxLat ? p.lat : maxLat;
                primo = false;
            }
        }
        Aggiunge(indice, forma.numero);
        for (double v : {minLon, minLat, maxLon, maxLat}) Aggiunge(indice, v);
        Aggiunge<uint64_t>(indice, inizio);
        // The length is the number of bytes this shape added to the ring area.
        Aggiunge<uint64_t>(indice, inizioAnelli + anelli.size() - inizio);
    }
    std::vector<uint8_t> dati(kFirma.begin(), kFirma.end());
    Aggiunge<uint32_t>(dati, static_cast<uint32_t>(forme.size()));
    dati.insert(dati.end(), indice.begin(), indice.end());
    dati.insert(dati.end(), anelli.begin(), anelli.end());
    ScriveFileAtomico(percorso, dati);
}

std::vector<int64_t> FormeCheContengono(const fs::path &percorso, double lon, double lat)
{
    // A pipe or a folder is refused before opening: opening a pipe would wait
    // for a writer.
    std::error_code e;
    const bool regolare = fs::is_regular_file(percorso, e);
    const std::uintmax_t dimensione = regolare ? fs::file_size(percorso, e) : 0;
    std::ifstream file;
    // Opening happens only for a regular file whose size was read; in any other case the stream
    // stays closed and the open error below is thrown.
    if (regolare && !e) file.open(percorso, std::ios::binary);
    if (!file.is_open())
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile aprire il file dei confini \"" + TestoPercorso(percorso) + "\"");
    if (dimensione < kIntestazione) FormatoNonValido(percorso, "troppo corto");
    const std::vector<uint8_t> intestazione = LeggeTratto(file, percorso, 0, kIntestazione);
    if (std::memcmp(intestazione.data(), kFirma.data(), kFirma.size()) != 0)
        FormatoNonValido(percorso, "firma sconosciuta");
    const uint32_t numero = Legge<uint32_t>(&intestazione[8]);
    // Divided rather than multiplied, so a huge count cannot overflow before the comparison.
    if (numero > (dimensione - kIntestazione) / kVoce) FormatoNonValido(percorso, "indice più lungo del file");
    const std::vector<uint8_t> indice = LeggeTratto(file, percorso, kIntestazione, uint64_t{numero} * kVoce);

    std::vector<int64_t> forme;
    for (uint32_t i = 0; i < numero; ++i) {
        const uint8_t *p = &indice[i * kVoce];
        const Voce v{Legge<int64_t>(p),       Legge<double>(p + 8),    Legge<double>(p + 16), Legge<double>(p + 24),
                     Legge<double>(p + 32),   Legge<uint64_t>(p + 40), Legge<uint64_t>(p + 48)};
        // Two comparisons instead of inizio + lunghezza, which could wrap around for large values.
        if (v.inizio > dimensione || v.lunghezza > dimensione - v.inizio)
            FormatoNonValido(percorso, "una forma è fuori dal file");
        // The box test avoids reading rings that cannot contain the point; a NaN coordinate fails
        // every comparison and matches no shape.
        if (!(lon >= v.minLon && lon <= v.maxLon && lat >= v.minLat && lat <= v.maxLat)) continue;
        if (Contiene(LeggeTratto(file, percorso, v.inizio, v.lunghezza), percorso, lon, lat))
            forme.push_back(v.numero);
    }
    return forme;
}

}  // namespace zentavo::archivio
