// The user's saved locations: reading and writing "CoorLocUtente.dat", and the
// add, modify and delete steps of the dialog's management panel.
//
// Notation: NumLoc locations; K, L, M the counts the file gives for names,
// longitudes and latitudes; the spare is entry NumLoc, kept empty.
//
// Departures from the dialog's original steps:
// - The file is read whole and every count is checked against the bytes that
//   are really there before anything is allocated; a count that lies, a file
//   cut short or bytes left after the latitudes fail with a message instead of
//   a read error half-way (or an allocation the size of a lying count).
// - The writer refuses a table the reader would refuse, so a save never
//   leaves behind a file that stops the dialog from opening.
// - Add and modify check the index, the name and both coordinates before
//   touching anything; the original converted the texts mid-way and left a
//   half-added location behind on failure.
// - Every edit first sizes the arrays to NumLoc + 1, so a table whose arrays
//   are shorter than its count is never read outside them, and empties the
//   spare, which the original left holding whatever a longer file had there.
#include "zentavo/archivio/localita_utente.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/testo/coordinate_testo.hpp"
#include "zentavo/testo/numeri_testo.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::archivio {
namespace {

static_assert(std::endian::native == std::endian::little, "the file is little-endian and copied as it is");
static_assert(sizeof(float) == 4 && sizeof(StringaCorta256) == 256);

constexpr std::size_t kByteNome = sizeof(StringaCorta256);
constexpr std::size_t kByteCoordinata = sizeof(float);
// NomeLoc, NumLoc and the three counts.
constexpr std::size_t kByteFissi = kByteNome + 4 * sizeof(int32_t);
// About 250,000 locations: far beyond any list typed by hand, and small
// enough that a damaged or foreign file is never read into memory whole.
constexpr std::uintmax_t kMassimoByte = 64u << 20;
// The most locations whose file, spare included, stays within that size.
constexpr int32_t kMassimoLocalita =
    static_cast<int32_t>((kMassimoByte - kByteFissi) / (kByteNome + 2 * kByteCoordinata)) - 1;

[[noreturn]] void ErroreFormato(const std::filesystem::path &file, const std::string &dettaglio)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "File \"" + TestoPercorso(file) + "\" non valido: " + dettaglio);
}

// What is wrong with the table's counts, or nothing. The reader and the
// writer share it so that a saved file always reads back.
std::optional<std::string> ConteggiNonValidi(const TCoordLocUt &t)
{
    if (t.NumLoc < 0) return "numero di località negativo (" + std::to_string(t.NumLoc) + ")";
    const auto n = static_cast<std::size_t>(t.NumLoc);
    if (n > t.Nome.size() || n > t.Lon.size() || n > t.Lat.size())
        return std::to_string(n) + " località ma solo " + std::to_string(t.Nome.size()) + " nomi, " +
               std::to_string(t.Lon.size()) + " longitudini e " + std::to_string(t.Lat.size()) + " latitudini";
    return std::nullopt;
}

// Reads the file's image front to back; every step first checks that the
// bytes it needs are there.
class LettoreImmagine {
public:
    LettoreImmagine(const std::vector<uint8_t> &dati, const std::filesystem::path &file) : dati_(dati), file_(file) {}

    void Copia(void *destinazione, std::size_t byte, const std::string &cosa)
    {
        if (byte > Rimasti())
            ErroreFormato(file_, "finisce dentro " + cosa + " (byte " + std::to_string(posizione_) + ")");
        if (byte == 0) return;  // an empty series has no storage to copy into
        std::memcpy(destinazione, dati_.data() + posizione_, byte);
        posizione_ += byte;
    }

    int32_t Int32(const std::string &cosa)
    {
        int32_t valore;
        Copia(&valore, sizeof valore, cosa);
        return valore;
    }

    // A count followed by that many elements: the vector is sized only once
    // the elements are known to be in the file.
    template <class T>
    std::vector<T> Serie(const char *cosa)
    {
        const int32_t n = Int32("il numero di " + std::string(cosa));
        if (n < 0) ErroreFormato(file_, "numero di " + std::string(cosa) + " negativo (" + std::to_string(n) + ")");
        if (static_cast<uint64_t>(n) * sizeof(T) > Rimasti())
            ErroreFormato(file_, "dichiara " + std::to_string(n) + " " + cosa + " ma restano solo " +
                                     std::to_string(Rimasti()) + " byte");
        std::vector<T> serie(static_cast<std::size_t>(n));
        Copia(serie.data(), serie.size() * sizeof(T), cosa);
        return serie;
    }

    std::size_t Rimasti() const { return dati_.size() - posizione_; }

private:
    const std::vector<uint8_t> &dati_;
    const std::filesystem::path &file_;
    std::size_t posizione_ = 0;
};

void Accoda(std::vector<uint8_t> &immagine, const void *origine, std::size_t byte)
{
    const auto *p = static_cast<const uint8_t *>(origine);
    immagine.insert(immagine.end(), p, p + byte);
}

template <class T>
void AccodaSerie(std::vector<uint8_t> &immagine, const std::vector<T> &serie)
{
    const auto n = static_cast<int32_t>(serie.size());
    Accoda(immagine, &n, sizeof n);
    Accoda(immagine, serie.data(), serie.size() * sizeof(T));
}

// ---- Edits ----

[[noreturn]] void ErroreModifica(const std::string &messaggio)
{
    throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, messaggio);
}

// A count no file could hold (or below zero) is refused before the arrays
// are sized from it; `nuove` is the number of locations the edit adds.
void ControllaConteggio(const TCoordLocUt &tabella, int32_t nuove)
{
    if (tabella.NumLoc < 0)
        ErroreModifica("Elenco delle località non valido (" + std::to_string(tabella.NumLoc) + " località).");
    if (tabella.NumLoc > kMassimoLocalita - nuove)
        ErroreModifica("Non si possono salvare più di " + std::to_string(kMassimoLocalita) + " località.");
}

void ControllaIndice(const TCoordLocUt &tabella, int indice)
{
    ControllaConteggio(tabella, 0);
    if (indice < 1 || indice > tabella.NumLoc) ErroreModifica("Nessuna località selezionata.");
}

void ControllaNome(const std::string &nome)
{
    if (nome.find_first_not_of(" \t") == std::string::npos) ErroreModifica("Il nome della località è vuoto.");
}

// The text as the message quotes it: only plain printable ASCII is repeated,
// so a stray byte of another encoding never reaches the UTF-8 message.
std::string Citazione(const std::string &testo)
{
    if (testo.size() > 40) return {};
    for (const unsigned char c : testo)
        if (c < 0x20 || c > 0x7e) return {};
    return "'" + testo + "' ";
}

// A coordinate typed by the user, in any form the command and the site
// panel take (testo::LeggeCoordinata), within ±`limite`; rounded to float as
// the table stores it.
float Coordinata(const std::string &testo, const char *nome, double limite)
{
    const testo::CoordinataLetta letta = testo::LeggeCoordinata(
        testo, limite > 90 ? testo::AsseCoordinata::Longitudine : testo::AsseCoordinata::Latitudine);
    if (!letta.errore.empty())
        ErroreModifica("La " + std::string(nome) + " " + Citazione(testo) + "non è una coordinata valida: " +
                       letta.errore + ".");
    const std::optional<double> valore = letta.gradi;
    if (!(std::fabs(*valore) <= limite))
        ErroreModifica("La " + std::string(nome) + " " + Citazione(testo) + "è fuori dall'intervallo da -" +
                       testo::FormatoFisso(limite, 0, 0) + " a " + testo::FormatoFisso(limite, 0, 0) + " gradi.");
    return engine::round_to_f32(*valore);
}

// A coordinate as the dialog writes it into a field ("%2.4f") and reads it
// back: rounded to four decimals, then to float.
float Riletta(float valore)
{
    const std::optional<double> riletto = testo::LeggeNumero(testo::FormatoFisso(valore, 2, 4));
    return riletto ? engine::round_to_f32(*riletto) : valore;
}

// The three arrays at NumLoc + 1 entries, keeping those that fit.
std::size_t DimensionaConSpare(TCoordLocUt &tabella)
{
    const auto n = static_cast<std::size_t>(tabella.NumLoc) + 1;
    tabella.Nome.resize(n);
    tabella.Lon.resize(n);
    tabella.Lat.resize(n);
    return n;
}

// The dialog's store step: the arrays to NumLoc + 1 entries, entry `indice`
// (from 1) set, the spare emptied, NomeLoc from the name field.
void Memorizza(TCoordLocUt &tabella, int indice, std::string_view nome, float lon, float lat,
               const std::string &nomeCampo)
{
    const std::size_t n = DimensionaConSpare(tabella);
    const auto i = static_cast<std::size_t>(indice - 1);
    testo::ImpostaStringaCorta(tabella.Nome[i], nome);
    tabella.Lon[i] = lon;
    tabella.Lat[i] = lat;
    tabella.Nome[n - 1] = {};
    tabella.Lon[n - 1] = 0;
    tabella.Lat[n - 1] = 0;
    testo::ImpostaStringaCorta(tabella.NomeLoc, nomeCampo);
}

}  // namespace

TCoordLocUt LeggeLocalitaUtente(const std::filesystem::path &cartella)
{
    const auto file = cartella / kNomeFileLocalitaUtente;
    std::error_code codice;
    if (std::filesystem::status(file, codice).type() == std::filesystem::file_type::not_found) return {};

    const std::vector<uint8_t> dati = LeggeFileIntero(file, kMassimoByte);
    LettoreImmagine lettore(dati, file);
    TCoordLocUt tabella;
    lettore.Copia(tabella.NomeLoc.data(), kByteNome, "il nome del campo");
    tabella.NumLoc = lettore.Int32("il numero di località");
    tabella.Nome = lettore.Serie<StringaCorta256>("nomi");
    tabella.Lon = lettore.Serie<float>("longitudini");
    tabella.Lat = lettore.Serie<float>("latitudini");
    if (lettore.Rimasti() != 0)
        ErroreFormato(file, std::to_string(lettore.Rimasti()) + " byte di troppo dopo le latitudini");
    if (const auto errore = ConteggiNonValidi(tabella)) ErroreFormato(file, *errore);
    return tabella;
}

void ScriveLocalitaUtente(const std::filesystem::path &cartella, const TCoordLocUt &tabella)
{
    const auto file = cartella / kNomeFileLocalitaUtente;
    const uint64_t byte = kByteFissi + kByteNome * static_cast<uint64_t>(tabella.Nome.size()) +
                          kByteCoordinata * (static_cast<uint64_t>(tabella.Lon.size()) + tabella.Lat.size());
    if (byte > kMassimoByte)
        ErroreFormato(file, "troppe località da salvare (" + std::to_string(byte) + " byte)");
    if (const auto errore = ConteggiNonValidi(tabella))
        ErroreFormato(file, "tabella da salvare incoerente: " + *errore);

    std::vector<uint8_t> immagine;
    immagine.reserve(static_cast<std::size_t>(byte));
    Accoda(immagine, tabella.NomeLoc.data(), kByteNome);
    Accoda(immagine, &tabella.NumLoc, sizeof tabella.NumLoc);
    AccodaSerie(immagine, tabella.Nome);
    AccodaSerie(immagine, tabella.Lon);
    AccodaSerie(immagine, tabella.Lat);
    ScriveFileAtomico(file, immagine);
}

TCoordLocUt AggiungeLocalita(TCoordLocUt tabella, const std::string &nome, const std::string &lon,
                             const std::string &lat, const std::string &nomeCampo)
{
    ControllaConteggio(tabella, 1);
    ControllaNome(nome);
    const float x = Coordinata(lon, "longitudine", 180);
    const float y = Coordinata(lat, "latitudine", 90);
    ++tabella.NumLoc;
    Memorizza(tabella, tabella.NumLoc, nome, x, y, nomeCampo);
    return tabella;
}

TCoordLocUt ModificaLocalita(TCoordLocUt tabella, int indice, const std::string &nome, const std::string &lon,
                             const std::string &lat, const std::string &nomeCampo)
{
    ControllaIndice(tabella, indice);
    ControllaNome(nome);
    const float x = Coordinata(lon, "longitudine", 180);
    const float y = Coordinata(lat, "latitudine", 90);
    Memorizza(tabella, indice, nome, x, y, nomeCampo);
    return tabella;
}

TCoordLocUt EliminaLocalita(TCoordLocUt tabella, int indice, const std::string &nomeCampo)
{
    ControllaIndice(tabella, indice);
    DimensionaConSpare(tabella);
    const auto i = static_cast<std::size_t>(indice - 1);
    tabella.Nome.erase(tabella.Nome.begin() + static_cast<std::ptrdiff_t>(i));
    tabella.Lon.erase(tabella.Lon.begin() + static_cast<std::ptrdiff_t>(i));
    tabella.Lat.erase(tabella.Lat.begin() + static_cast<std::ptrdiff_t>(i));
    --tabella.NumLoc;
    // The entry now in place i (the next location, or the spare when the last
    // one went) is stored again the way the dialog re-reads it.
    const std::string nome = testo::LeggeStringaCorta(tabella.Nome[i]);
    Memorizza(tabella, indice, nome, Riletta(tabella.Lon[i]), Riletta(tabella.Lat[i]), nomeCampo);
    return tabella;
}

}  // namespace zentavo::archivio
