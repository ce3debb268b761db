// Departure from the plain sequential read of the original design: the sizes
// of both files must equal exactly what the declared count gives (8 + 12·N
// and 780·N bytes) before any record is produced, so a
// truncated, overlong or lying file fails cleanly instead of leaving a
// half-filled table or columns read from the wrong place. Columns are always
// located from the file's own N, so a caller asking for fewer records than N
// still gets the right values.
#include "zentavo/archivio/database_comuni.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/file/file_atomico.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::archivio {
namespace {

// The largest N whose two files still fit in int32 offsets; beyond it no
// real database exists and the size checks below could overflow.
constexpr uint64_t kMaxComuni = std::numeric_limits<int32_t>::max() / kByteDatiPerComune;

int32_t LeggeInt32(const uint8_t *p)
{
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void ScriveInt32(uint8_t *p, int32_t v) { std::memcpy(p, &v, sizeof v); }

// The bytes of a field of the packed record, found by offset: a pointer to
// the field itself (&c.Lon) would be a float pointer that need not be
// aligned. Bytes, not floats, so that every NaN keeps its bits.
uint8_t *ByteCampo(TCoordComune &c, std::size_t posizione) { return reinterpret_cast<uint8_t *>(&c) + posizione; }
const uint8_t *ByteCampo(const TCoordComune &c, std::size_t posizione)
{
    return reinterpret_cast<const uint8_t *>(&c) + posizione;
}

[[noreturn]] void ErroreFormato(const std::filesystem::path &file, const std::string &dettaglio)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                        "File \"" + TestoPercorso(file) + "\" non valido: " + dettaglio);
}

// N from an index image, which must be exactly 8 + 12·N bytes long. A count
// smaller than the entries present is refused as firmly as a larger one: the
// same N places the columns of "CoorCom.dat", so a count that is off by any
// amount would read every column after Nome from the wrong offset.
int32_t NumeroDichiarato(const std::vector<uint8_t> &indice, const std::filesystem::path &file)
{
    if (indice.size() < kByteIntestazioneIndice)
        ErroreFormato(file, "meno di " + std::to_string(kByteIntestazioneIndice) + " byte");
    const int32_t n = LeggeInt32(indice.data() + 4);
    if (n < 0) ErroreFormato(file, "numero di comuni negativo (" + std::to_string(n) + ")");
    const uint64_t attesi = kByteIntestazioneIndice + kByteIndicePerComune * static_cast<uint64_t>(n);
    if (indice.size() != attesi)
        ErroreFormato(file, "dichiara " + std::to_string(n) + " comuni (" + std::to_string(attesi) +
                                " byte) ma è lungo " + std::to_string(indice.size()) + " byte");
    return n;
}

std::uintmax_t MassimoIndice() { return kByteIntestazioneIndice + kByteIndicePerComune * kMaxComuni; }

// "CoorCom2.dat", read whole, with its checked N.
struct IndiceComuni {
    std::vector<uint8_t> byte;
    std::size_t N;

    // Id_sf_COM, Id_sf_PROV or Id_sf_REG (campo 0, 1, 2) of record `i`.
    int32_t Campo(std::size_t i, std::size_t campo) const
    {
        return LeggeInt32(byte.data() + kByteIntestazioneIndice + kByteIndicePerComune * i + 4 * campo);
    }
};

IndiceComuni LeggeIndice(const std::filesystem::path &cartella)
{
    const auto file = cartella / kNomeFileIndiceComuni;
    IndiceComuni indice{LeggeFileIntero(file, MassimoIndice()), 0};
    indice.N = static_cast<std::size_t>(NumeroDichiarato(indice.byte, file));
    return indice;
}

// "CoorCom.dat" must be exactly 780·N bytes: a longer file means the two
// files do not belong together (for instance an index from another edition),
// and its columns would not start where N says.
void VerificaDimensioneDati(const file::FileInLettura &dati, const std::filesystem::path &file, std::size_t N)
{
    if (dati.Dimensione() != kByteDatiPerComune * N)
        ErroreFormato(file, std::to_string(dati.Dimensione()) + " byte invece di " +
                                std::to_string(kByteDatiPerComune * N) + " per " + std::to_string(N) + " comuni");
}

// The next `quanti` bytes of the data file, which was long enough when opened.
void LeggeDati(file::FileInLettura &dati, const std::filesystem::path &file, uint8_t *dove, std::size_t quanti)
{
    if (dati.Legge(dove, quanti) != quanti) ErroreFormato(file, "finisce prima dei suoi comuni");
}

}  // namespace

int32_t LeggeNumeroComuni(const std::filesystem::path &cartella)
{
    return static_cast<int32_t>(LeggeIndice(cartella).N);
}

std::vector<TCoordComune> LeggeDatabaseComuni(const std::filesystem::path &cartella, int64_t quanti)
{
    const IndiceComuni indice = LeggeIndice(cartella);
    const std::size_t N = indice.N;
    if (quanti < 0) quanti = static_cast<int64_t>(N);
    if (static_cast<uint64_t>(quanti) > N)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "La tabella ha " + std::to_string(quanti) +
                                                     " comuni ma il database ne contiene " + std::to_string(N));

    std::vector<TCoordComune> comuni(static_cast<std::size_t>(quanti));
    for (std::size_t i = 0; i < comuni.size(); ++i) {
        comuni[i].Id_sf_COM = indice.Campo(i, 0);
        comuni[i].Id_sf_PROV = indice.Campo(i, 1);
        comuni[i].Id_sf_REG = indice.Campo(i, 2);
    }
    // The data file is read a slice at a time, column after column, straight
    // into the records: a whole copy of it beside the table would double the
    // memory a lookup touches.
    const auto fileDati = cartella / kNomeFileDatiComuni;
    try {
        file::FileInLettura dati(fileDati);
        VerificaDimensioneDati(dati, fileDati, N);
        struct Colonna {
            std::size_t posizione, larghezza;  // in the record
        };
        constexpr Colonna kColonne[] = {{offsetof(TCoordComune, Nome), 256}, {offsetof(TCoordComune, Lon), 4},
                                        {offsetof(TCoordComune, Lat), 4},    {offsetof(TCoordComune, Reg), 256},
                                        {offsetof(TCoordComune, Prov), 256}, {offsetof(TCoordComune, Alt), 4}};
        constexpr std::size_t kPerFetta = 256;
        std::vector<uint8_t> fetta(kPerFetta * 256);
        for (const Colonna &colonna : kColonne)
            for (std::size_t primo = 0; primo < N; primo += kPerFetta) {
                const std::size_t quantiQui = std::min(kPerFetta, N - primo);
                LeggeDati(dati, fileDati, fetta.data(), quantiQui * colonna.larghezza);
                // Entries beyond the records asked for are read and dropped:
                // the next column starts after all N.
                for (std::size_t k = 0; k < quantiQui && primo + k < comuni.size(); ++k)
                    std::memcpy(ByteCampo(comuni[primo + k], colonna.posizione), fetta.data() + k * colonna.larghezza,
                                colonna.larghezza);
            }
    } catch (const file::ErroreFile &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
    return comuni;
}

std::optional<std::array<uint8_t, 256>> NomePrimoComuneConForma(const std::filesystem::path &cartella,
                                                                 std::span<const int64_t> forme)
{
    const IndiceComuni indice = LeggeIndice(cartella);
    std::size_t i = 0;
    while (i < indice.N && std::find(forme.begin(), forme.end(), indice.Campo(i, 0)) == forme.end()) ++i;

    const auto fileDati = cartella / kNomeFileDatiComuni;
    try {
        file::FileInLettura dati(fileDati);
        VerificaDimensioneDati(dati, fileDati, indice.N);
        if (i == indice.N) return std::nullopt;
        // Nome is the first column: record i's name follows the i before it.
        std::vector<uint8_t> prima(std::min<std::size_t>(256 * i, std::size_t{1} << 16));
        for (std::size_t resto = 256 * i; resto > 0;) {
            const std::size_t quanti = std::min(resto, prima.size());
            LeggeDati(dati, fileDati, prima.data(), quanti);
            resto -= quanti;
        }
        std::array<uint8_t, 256> nome;
        LeggeDati(dati, fileDati, nome.data(), nome.size());
        return nome;
    } catch (const file::ErroreFile &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

void ScriveDatabaseComuni(const std::filesystem::path &cartella, std::span<const TCoordComune> comuni)
{
    const std::size_t N = comuni.size();
    if (N > kMaxComuni)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Troppi comuni per il database: " + std::to_string(N));

    std::vector<uint8_t> indice(kByteIntestazioneIndice + kByteIndicePerComune * N);
    ScriveInt32(indice.data(), 1);
    ScriveInt32(indice.data() + 4, static_cast<int32_t>(N));
    std::vector<uint8_t> dati(kByteDatiPerComune * N);
    uint8_t *colNome = dati.data();
    uint8_t *colLon = colNome + 256 * N;
    uint8_t *colLat = colLon + 4 * N;
    uint8_t *colReg = colLat + 4 * N;
    uint8_t *colProv = colReg + 256 * N;
    uint8_t *colAlt = colProv + 256 * N;
    for (std::size_t i = 0; i < N; ++i) {
        const TCoordComune &c = comuni[i];
        uint8_t *voce = indice.data() + kByteIntestazioneIndice + kByteIndicePerComune * i;
        ScriveInt32(voce, c.Id_sf_COM);
        ScriveInt32(voce + 4, c.Id_sf_PROV);
        ScriveInt32(voce + 8, c.Id_sf_REG);
        std::memcpy(colNome + 256 * i, c.Nome, 256);
        std::memcpy(colLon + 4 * i, ByteCampo(c, offsetof(TCoordComune, Lon)), 4);
        std::memcpy(colLat + 4 * i, ByteCampo(c, offsetof(TCoordComune, Lat)), 4);
        std::memcpy(colReg + 256 * i, c.Reg, 256);
        std::memcpy(colProv + 256 * i, c.Prov, 256);
        std::memcpy(colAlt + 4 * i, ByteCampo(c, offsetof(TCoordComune, Alt)), 4);
    }

    const auto fileIndice = cartella / kNomeFileIndiceComuni;
    const auto fileDati = cartella / kNomeFileDatiComuni;
    // Both temporaries are complete before either rename. Between the two
    // renames the folder holds the new data beside the old index; when the
    // counts differ the exact-size check on reading refuses that pair, and
    // when they agree every column still sits where the index says.
    try {
        file::FileAtomico nuoviDati(fileDati), nuovoIndice(fileIndice);
        nuoviDati.Scrive(dati.data(), dati.size());
        nuovoIndice.Scrive(indice.data(), indice.size());
        nuoviDati.Chiude();
        nuovoIndice.Chiude();
        nuoviDati.Conferma();
        nuovoIndice.Conferma();
    } catch (const file::ErroreFile &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

}  // namespace zentavo::archivio
