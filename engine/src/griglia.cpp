// Grid store and loader.
//
// Departures from the plain "read into the store" of the original design:
// - the file is read, in one call, into a staging buffer and copied into the
//   store only when all 3,096,288 bytes arrived, so a short file leaves the
//   previous grid intact instead of a half-overwritten one. The buffer is
//   never zero-filled (the read overwrites it), and the store's own buffer
//   is allocated once and kept: the libraries' exports re-read the grid on
//   every call, and a fresh 3 MB allocation costs its page faults each time;
// - an image equal to the store's is neither checked again nor copied: the
//   store was checked when it was loaded;
// - a store that was never loaded (zeros) receives the file directly, and
//   its zeros back when the file fails;
// - the staged image is checked before the copy. A damaged file (zeros, NaN,
//   a negative ag) used to give NaN or infinite parameters that looked like a
//   successful result; one pass over the image per read costs far less than
//   the read itself and spares every site computation its own test.
// - a grid path that names a folder or a pipe is refused as missing (code
//   101) before anything is read;
// - the staged image is also checked for structure: a file shifted by a few
//   bytes, or one that mixes two grids, holds only finite positive values
//   and yet gives plainly wrong parameters. It runs on the changed-file path
//   only, and its projections (one point in 16) only when the points
//   themselves changed;
// - an image that fails the checks is read once more before the error: a
//   writer replacing the file in place may have been half-way through it.
#include "zentavo/engine/griglia.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {

namespace {

bool Finito(float x) { return std::isfinite(x); }
// Written so that NaN fails too.
bool FinitoPositivo(float x) { return std::isfinite(x) && x > 0; }

// The grid file as 4-byte values: per block, kPuntiGriglia identifiers, then
// the finite coordinates (XY, Lon, Lat), then ag, Fo, Tc*.
constexpr std::size_t kValoriBlocco = sizeof(BloccoGeoDati) / 4;
constexpr std::size_t kFineId = kPuntiGriglia;
constexpr std::size_t kFineCoordinate = 5 * kPuntiGriglia;
static_assert(offsetof(BloccoGeoDati, ag) == 4 * kFineCoordinate);

// Whether any of n 4-byte values has the top bit of f(value) set: an OR
// reduction, which the compiler vectorises with plain integer instructions
// (no carried dependency but the OR itself).
template <class F>
bool BitAltoInQualcuno(const unsigned char *valori, std::size_t n, F f)
{
    uint32_t unione = 0;
    for (std::size_t i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, valori + 4 * i, 4);
        unione |= f(v);
    }
    return (unione >> 31) != 0;
}

// Whether n values of the file from value number `primo` on pass the checks
// of VerificaGeoDati, on the values' bits (the common, valid case; the
// detailed check that names the first fault runs only when this one fails).
// Each test sets the top bit exactly for a faulty value:
// - an identifier above 0: v or v − 1 negative (0 and every negative value,
//   the most negative included);
// - a finite float: its exponent bits plus one unit of exponent carry into
//   the top bit only when they were all ones (infinity, NaN);
// - a finite float above zero: bits v in 1..0x7f7fffff; v negative (sign bit:
//   −0 and every negative value), v − 1 negative (v = 0), or v − 1 at or
//   above 0x7f7fffff (infinity and NaN), which adding 0x00800001 carries into
//   the top bit.
bool TrattoValido(const unsigned char *valori, std::size_t primo, std::size_t n)
{
    constexpr uint32_t kEsponente = 0x7f800000;
    bool difettoso = false;
    for (std::size_t j = 0; j < n;) {
        const std::size_t w = (primo + j) % kValoriBlocco;
        const std::size_t fine = w < kFineId ? kFineId : w < kFineCoordinate ? kFineCoordinate : kValoriBlocco;
        const std::size_t m = std::min(n - j, fine - w);
        const unsigned char *p = valori + 4 * j;
        if (w < kFineId)
            difettoso |= BitAltoInQualcuno(p, m, [](uint32_t v) { return v | (v - 1u); });
        else if (w < kFineCoordinate)
            difettoso |= BitAltoInQualcuno(p, m, [](uint32_t v) { return (v & kEsponente) + 0x00800000u; });
        else
            difettoso |= BitAltoInQualcuno(p, m, [](uint32_t v) { return v | (v - 1u) | (v - 1u + 0x00800001u); });
        j += m;
    }
    return !difettoso;
}

bool BloccoValido(const BloccoGeoDati &b)
{
    return TrattoValido(reinterpret_cast<const unsigned char *>(&b), 0, kValoriBlocco);
}

std::string TestoValore(float x)
{
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "+inf" : "-inf";
    char testo[32];
    std::snprintf(testo, sizeof testo, "%g", static_cast<double>(x));
    return testo;
}

std::string NomeBlocco(int k)
{
    return "blocco " + std::to_string(k + 1) + " (TR " + std::to_string(kTempiRitornoRif[k]) + " anni)";
}

[[noreturn]] void GrigliaNonValida(const std::string &descrizione, const std::string &difetto)
{
    throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORROTTA, descrizione + " non è una griglia valida: " + difetto);
}

// The first point whose identifier or coordinates in block k differ from
// block 0's, or -1. The nine blocks describe the same points: a difference
// means a shifted or mixed image.
int PrimoPuntoDiverso(const BloccoGeoDati &b0, const BloccoGeoDati &b)
{
    constexpr std::size_t kByteStruttura = 4 * kFineCoordinate;
    if (std::memcmp(&b0, &b, kByteStruttura) == 0) return -1;
    for (int i = 0; i < kPuntiGriglia; ++i)
        if (b0.Id[i] != b.Id[i] || std::memcmp(b0.XY[i], b.XY[i], sizeof b.XY[i]) != 0 ||
            std::memcmp(&b0.Lon[i], &b.Lon[i], 4) != 0 || std::memcmp(&b0.Lat[i], &b.Lat[i], 4) != 0)
            return i;
    return -1;  // unreachable: the bytes differ somewhere
}

// One point in kPassoProiezione has its projection checked, and the last:
// a projection costs about a microsecond, the whole grid 12 ms, and a
// shifted image moves every point, so a sample finds it as surely.
constexpr int kPassoProiezione = 16;

// What is wrong with point i of block 0 as a place, or "": its identifier
// within kIdMassimoGriglia, ED50 degrees within ±180 and ±90, and, when
// `proietta`, plane coordinates that are the projection of those degrees
// (the file stores both, so a shifted image cannot match them).
std::string DifettoPosizione(const BloccoGeoDati &b, int i, bool proietta)
{
    if (b.Id[i] > kIdMassimoGriglia)
        return "identificatore " + std::to_string(b.Id[i]) + " fuori intervallo (1.." +
               std::to_string(kIdMassimoGriglia) + ")";
    if (!(std::fabs(b.Lon[i]) <= 180 && std::fabs(b.Lat[i]) <= 90))
        return "coordinate ED50 (" + TestoValore(b.Lon[i]) + ", " + TestoValore(b.Lat[i]) +
               ") fuori dall'intervallo dei gradi (±180, ±90)";
    if (!proietta) return {};
    const CoordPiane piano = ProiezioneSito(b.Lon[i], b.Lat[i]);
    if (!(std::fabs(piano.E - b.XY[i][0]) <= kTolleranzaPianaKm && std::fabs(piano.N - b.XY[i][1]) <= kTolleranzaPianaKm))
        return "coordinate piane (" + TestoValore(b.XY[i][0]) + ", " + TestoValore(b.XY[i][1]) +
               " km) che non corrispondono alle coordinate ED50 (" + TestoValore(b.Lon[i]) + ", " +
               TestoValore(b.Lat[i]) + ")";
    return {};
}

std::string NomePunto(const BloccoGeoDati &b, int i)
{
    return "punto " + std::to_string(i + 1) + " (ID " + std::to_string(b.Id[i]) + ")";
}

void VerificaStruttura(const TGrigliaGeoDati &griglia, const std::string &descrizione,
                       const BloccoGeoDati *posizioniVerificate)
{
    const BloccoGeoDati &b0 = griglia[0];
    for (int k = 1; k < kNumTR; ++k)
        if (const int i = PrimoPuntoDiverso(b0, griglia[k]); i >= 0)
            GrigliaNonValida(descrizione, NomePunto(griglia[k], i) + ", " + NomeBlocco(k) +
                                              ": identificatore o coordinate diversi da quelli del " +
                                              NomeBlocco(0));
    // New values over the same points (the usual update) skip the points.
    if (posizioniVerificate && PrimoPuntoDiverso(*posizioniVerificate, b0) < 0) return;
    for (int i = 0; i < kPuntiGriglia; ++i) {
        const bool proietta = i % kPassoProiezione == 0 || i == kPuntiGriglia - 1;
        if (const std::string difetto = DifettoPosizione(b0, i, proietta); !difetto.empty())
            GrigliaNonValida(descrizione, NomePunto(b0, i) + ": " + difetto);
    }
}

// Whether `griglia`, which holds an image these functions accepted or zeros,
// holds an image: an accepted one has a positive first identifier.
bool StoreCaricato(const TGrigliaGeoDati &griglia) { return griglia[0].Id[0] > 0; }

// Slices of an unchanged file compared with the store: small enough to be
// compared while in the core's cache, large enough that the reads' own cost
// is small. Measured on the export (call against one plain read of the
// file): 128 KB 1.95x, 256 KB 1.79x, 384-640 KB 1.74-1.77x, 768 KB and
// 1 MB 1.81x and more; a system call costs about 2 us, so 32 KB slices (95
// reads) would cost more than the whole plain read.
constexpr std::size_t kFettaConfronto = std::size_t{1} << 19;

// The first page boundary inside `buffer`, where the slices are read: the
// system copies a file's cached pages into page-aligned memory faster. The
// staging buffer's allocation starts 16 bytes past a boundary; slices read
// there made the call cost 0.15x of a plain read more. A slice still fits:
// the staging buffer is six times its size.
unsigned char *PrimaPaginaIntera(unsigned char *buffer)
{
    constexpr std::uintptr_t kPagina = 4096;
    static_assert(kFettaConfronto + kPagina <= kDimensioneGeoDati);
    const std::uintptr_t resto = reinterpret_cast<std::uintptr_t>(buffer) % kPagina;
    return resto == 0 ? buffer : buffer + (kPagina - resto);
}

// One read of the file into `griglia`, with the checks; whether `griglia`
// changed.
bool LeggeUnaVolta(const std::string &percorso, TGrigliaGeoDati &appoggio, TGrigliaGeoDati &griglia);

}  // namespace

void VerificaGeoDati(const TGrigliaGeoDati &griglia, const std::string &descrizione,
                     const BloccoGeoDati *posizioniVerificate)
{
    for (int k = 0; k < kNumTR; ++k) {
        const BloccoGeoDati &b = griglia[k];
        if (BloccoValido(b)) continue;
        for (int i = 0; i < kPuntiGriglia; ++i) {
            std::string difetto;
            if (b.Id[i] <= 0)
                difetto = "identificatore " + std::to_string(b.Id[i]) + " non positivo";
            else if (!Finito(b.XY[i][0]) || !Finito(b.XY[i][1]))
                difetto = "coordinate piane non finite";
            else if (!Finito(b.Lon[i]) || !Finito(b.Lat[i]))
                difetto = "coordinate ED50 non finite";
            else if (!FinitoPositivo(b.ag[i]))
                difetto = "ag = " + TestoValore(b.ag[i]) + ", non un numero finito maggiore di zero";
            else if (!FinitoPositivo(b.Fo[i]))
                difetto = "Fo = " + TestoValore(b.Fo[i]) + ", non un numero finito maggiore di zero";
            else if (!FinitoPositivo(b.Tc[i]))
                difetto = "Tc* = " + TestoValore(b.Tc[i]) + ", non un numero finito maggiore di zero";
            if (difetto.empty()) continue;
            throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORROTTA,
                                descrizione + " contiene valori non validi: punto " +
                                    std::to_string(i + 1) + " (ID " + std::to_string(b.Id[i]) + "), blocco " +
                                    std::to_string(k + 1) + " (TR " + std::to_string(kTempiRitornoRif[k]) +
                                    " anni): " + difetto);
        }
    }
    VerificaStruttura(griglia, descrizione, posizioniVerificate);
}

namespace {

bool LeggeUnaVolta(const std::string &percorso, TGrigliaGeoDati &appoggio, TGrigliaGeoDati &griglia)
{
    // Opened without waiting and refused unless a regular file: a pipe in
    // the grid's place would block the caller for ever, a folder would read
    // as "incomplete".
    std::optional<file::FileInLettura> lettore;
    try {
        lettore.emplace(file::PercorsoDaTesto(percorso));
    } catch (const file::ErroreFile &e) {
        // The library's message names the file and says what it is instead.
        if (e.guasto() == file::Guasto::NonRegolare) throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_MANCANTE, e.what());
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_MANCANTE,
                            "Impossibile aprire il file della griglia \"" + percorso + "\"");
    }

    auto legge = [&](unsigned char *dove, std::size_t quanti) {
        try {
            return lettore->Legge(dove, quanti);
        } catch (const file::ErroreFile &e) {
            throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA, e.what());
        }
    };
    // A store that was never loaded holds zeros, which nothing has to be kept
    // of: the file goes straight into it in one read (no staging buffer to
    // fault in, no copy), and zeros come back if it fails. Otherwise the file
    // is read a slice at a time into the start of the staging buffer while it
    // repeats the store (the exports re-read an unchanged file on every
    // call), from its first page boundary, each slice compared while still
    // in cache. Bytes equal to the store are the image checked when it was
    // loaded: nothing more is done with them. From the first slice that
    // differs, the staging buffer takes the image: the slice moved to its
    // place, the bytes before it from the store, the rest in one read.
    auto *store = reinterpret_cast<unsigned char *>(&griglia);
    const bool vuoto = !StoreCaricato(griglia);
    unsigned char *destinazione = vuoto ? store : reinterpret_cast<unsigned char *>(&appoggio);
    unsigned char *fetta = PrimaPaginaIntera(destinazione);
    try {
        std::size_t letti = 0;
        bool uguale = !vuoto, finito = false;
        while (uguale && letti < kDimensioneGeoDati) {
            const std::size_t quanti = std::min(kFettaConfronto, kDimensioneGeoDati - letti);
            const std::size_t n = legge(fetta, quanti);
            finito = n < quanti;
            uguale = !finito && std::memcmp(fetta, store + letti, n) == 0;
            if (!uguale) {
                std::memmove(destinazione + letti, fetta, n);
                std::memcpy(destinazione, store, letti);
            }
            letti += n;
        }
        if (uguale) return false;
        if (!finito) letti += legge(destinazione + letti, kDimensioneGeoDati - letti);
        if (letti != kDimensioneGeoDati)
            throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA,
                                "Il file della griglia \"" + percorso + "\" è incompleto: " +
                                    std::to_string(letti) + " byte invece di " +
                                    std::to_string(kDimensioneGeoDati));
        const TGrigliaGeoDati &letta = vuoto ? griglia : appoggio;
        VerificaGeoDati(letta, "Il file della griglia \"" + percorso + "\"", vuoto ? nullptr : &griglia[0]);
    } catch (...) {
        if (vuoto) std::memset(store, 0, kDimensioneGeoDati);
        throw;
    }
    if (!vuoto) std::memcpy(store, destinazione, kDimensioneGeoDati);
    return true;
}

}  // namespace

bool LeggeGeoDatiConAppoggio(const std::string &percorso, TGrigliaGeoDati &appoggio, TGrigliaGeoDati &griglia)
{
    try {
        return LeggeUnaVolta(percorso, appoggio, griglia);
    } catch (const ErroreZentavo &e) {
        // A file being rewritten in place reads short or as a mix of two
        // grids; the writer has often finished by the second read.
        if (e.codice() != ZENTAVO_ERR_GRIGLIA_CORROTTA && e.codice() != ZENTAVO_ERR_GRIGLIA_CORTA) throw;
        return LeggeUnaVolta(percorso, appoggio, griglia);
    }
}

void LeggeGeoDati(const std::string &percorso, TGrigliaGeoDati &griglia)
{
    LeggeGeoDatiConAppoggio(percorso, *std::make_unique_for_overwrite<TGrigliaGeoDati>(), griglia);
}

}  // namespace zentavo::engine
