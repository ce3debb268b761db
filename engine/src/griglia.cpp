// Grid store and loader.
//
// Departures from the plain "read into the store" of the original design:
// - the file is read into a staging buffer and copied into the store only
//   when all 3,096,288 bytes arrived, so a short file leaves the previous grid
//   intact instead of a half-overwritten one. The buffer is never zero-filled
//   (the read overwrites it), and the store's own buffer is allocated once
//   and kept: the libraries' exports re-read the grid on every call, and a
//   fresh 3 MB allocation costs its page faults each time;
// - the staged image is checked before the copy. A damaged file (zeros, NaN,
//   a negative ag) used to give NaN or infinite parameters that looked like a
//   successful result; one pass over the image per read costs far less than
//   the read itself and spares every site computation its own test.
// - a grid path that names a folder or a pipe is refused as missing (code
//   101) before anything is read.
#include "zentavo/motore/griglia.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/percorso_modulo.hpp"
#include "zentavo/motore/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo {

namespace {

bool Finito(float x) { return std::isfinite(x); }
// Written so that NaN fails too.
bool FinitoPositivo(float x) { return std::isfinite(x) && x > 0; }

// One pass over a block on the values' bits, as minimum and maximum
// reductions the compiler vectorises (the common, valid case); the detailed
// check that names the first fault runs only when this one fails. A float is
// finite when its exponent bits are not all ones, and finite and above zero
// when its bits, read as an unsigned integer, lie strictly between 0 and
// those of +infinity (NaN and −0 fail both).
bool BloccoValido(const BloccoGeoDati &b)
{
    constexpr uint32_t kInfinito = 0x7f800000;
    auto bit = [](float x) { return std::bit_cast<uint32_t>(x); };
    int32_t idMinimo = b.Id[0];
    for (int i = 0; i < kPuntiGriglia; ++i) idMinimo = std::min(idMinimo, b.Id[i]);
    uint32_t esponente = 0;
    for (const float *campo : {&b.XY[0][0], &b.XY[0][0] + kPuntiGriglia, b.Lon, b.Lat})
        for (int i = 0; i < kPuntiGriglia; ++i) esponente = std::max(esponente, bit(campo[i]) & kInfinito);
    uint32_t positivo = 0;
    for (const float *campo : {b.ag, b.Fo, b.Tc})
        for (int i = 0; i < kPuntiGriglia; ++i) positivo = std::max(positivo, bit(campo[i]) - 1u);
    return idMinimo > 0 && esponente != kInfinito && positivo < kInfinito - 1u;
}

std::string TestoValore(float x)
{
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "+inf" : "-inf";
    char testo[32];
    std::snprintf(testo, sizeof testo, "%g", static_cast<double>(x));
    return testo;
}

}  // namespace

void VerificaGeoDati(const TGrigliaGeoDati &griglia, const std::string &descrizione)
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
}

// Constructed before any other static object of the library, whose
// initialisation then sets CartellaDll: a later construction would reset it.
TMotoreGIS MotoreGIS __attribute__((init_priority(101)));

void ImpostaCartellaDll() { MotoreGIS.CartellaDll = CartellaModuloCorrente(); }

namespace {

void LeggeConAppoggio(const std::string &percorso, TGrigliaGeoDati &appoggio, TGrigliaGeoDati &griglia)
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

    std::size_t letti = 0;
    try {
        letti = lettore->Legge(&appoggio, kDimensioneGeoDati);
    } catch (const file::ErroreFile &e) {
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA, e.what());
    }
    if (letti != kDimensioneGeoDati)
        throw ErroreZentavo(ZENTAVO_ERR_GRIGLIA_CORTA,
                            "Il file della griglia \"" + percorso + "\" è incompleto: " +
                                std::to_string(letti) + " byte invece di " +
                                std::to_string(kDimensioneGeoDati));
    VerificaGeoDati(appoggio, "Il file della griglia \"" + percorso + "\"");
    std::memcpy(&griglia, &appoggio, kDimensioneGeoDati);
}

}  // namespace

void LeggeGeoDati(const std::string &percorso, TGrigliaGeoDati &griglia)
{
    LeggeConAppoggio(percorso, *std::make_unique_for_overwrite<TGrigliaGeoDati>(), griglia);
}

void CaricaGeoDati()
{
    static const auto appoggio = std::make_unique_for_overwrite<TGrigliaGeoDati>();
    LeggeConAppoggio(MotoreGIS.CartellaDll + kNomeFileGeoDati, *appoggio, MotoreGIS.GrigliaGeoDati);
}

}  // namespace zentavo
