// GeoDati.dat and a computation on what was read. The image is 3 MB, too big
// for the fuzzer to mutate usefully: the input is a list of patches laid over
// a valid synthetic grid (an empty input is that grid), plus an optional cut
// of the file's length, so most runs reach CalcolaSito with a grid that
// passed, or narrowly failed, the reader's checks.
//
// Input: byte 0 bit 0 = cut the file at the length in bytes 1..4 (mod size);
// then records [offset u32 LE][n u8][n bytes], offsets taken mod the size;
// the last 8 bytes, when there are at least 8, are the lon/lat of one more site.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "cartella_fuzz.hpp"
#include "zentavo/gis_tipi.h"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/scrittura_griglia.hpp"

namespace {

using namespace zentavo;

// The demonstration grid of the importer: 107 columns of 101 points over Italy.
const std::vector<uint8_t> &ImmagineValida()
{
    static const std::vector<uint8_t> immagine = [] {
        static constexpr double kTR[engine::kNumTR] = {30, 50, 72, 101, 140, 201, 475, 975, 2475};
        std::vector<engine::PuntoRiferimento> punti(engine::kPuntiGriglia);
        for (int k = 0; k < engine::kPuntiGriglia; ++k) {
            auto &p = punti[k];
            const double lon = 8.0 + 0.065 * (k / 101), lat = 41.5 + 0.05 * (k % 101);
            const double ag475 = 1.5 + 0.8 * std::sin(lon * 1.3) * std::cos(lat * 0.9);
            p.id = 1000 + k;
            p.lon = static_cast<float>(lon);
            p.lat = static_cast<float>(lat);
            for (int t = 0; t < engine::kNumTR; ++t) {
                const double rapporto = std::log(kTR[t] / 30.0) / std::log(2475.0 / 30.0);
                p.ag[t] = static_cast<float>(ag475 * std::pow(kTR[t] / 475.0, 0.4));
                p.Fo[t] = static_cast<float>(2.4 + 0.1 * std::cos(lon) + 0.1 * rapporto);
                p.Tc[t] = static_cast<float>(0.25 + 0.1 * rapporto + 0.02 * std::sin(lat));
            }
        }
        const auto griglia = engine::CostruisceGriglia(punti);
        const auto *b = reinterpret_cast<const uint8_t *>(griglia.get());
        return std::vector<uint8_t>(b, b + engine::kDimensioneGeoDati);
    }();
    return immagine;
}

uint32_t Leggi32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t n)
{
    std::vector<uint8_t> immagine = ImmagineValida();
    std::size_t lunghezza = immagine.size();
    std::size_t i = 0;
    if (n >= 5 && (dati[0] & 1)) {
        lunghezza = Leggi32(dati + 1) % (immagine.size() + 1);
        i = 5;
    } else if (n >= 1) {
        i = 1;
    }
    const std::size_t fine = n >= 8 ? n - 8 : n;
    while (i + 5 <= fine) {
        const std::size_t posizione = Leggi32(dati + i) % immagine.size();
        const std::size_t quanti = std::min<std::size_t>({std::size_t(dati[i + 4]), fine - i - 5, immagine.size() - posizione});
        std::memcpy(immagine.data() + posizione, dati + i + 5, quanti);
        i += 5 + quanti;
    }

    const auto percorso = fuzz::CartellaTemporanea() / engine::kNomeFileGeoDati;
    zentavo::prova::ScriveByte(percorso, std::span<const uint8_t>(immagine.data(), lunghezza));

    // Over 3 MB: allocated once, not on the stack of every run.
    static auto motore = std::make_unique<engine::TMotoreGIS>();
    try {
        engine::LeggeGeoDati(percorso.string(), motore->GrigliaGeoDati);
    } catch (const std::exception &) {
        return 0;
    }

    float siti[][2] = {{12.4964f, 41.9028f}, {13.4f, 42.35f}, {8.0f, 41.5f}, {15.0f, 37.5f}, {0.0f, 0.0f}};
    if (n >= 8) {
        std::memcpy(&siti[4][0], dati + n - 8, 4);
        std::memcpy(&siti[4][1], dati + n - 4, 4);
    }
    for (const auto &sito : siti) {
        // 5 is the 2008 code, which raises the reference period to 35 years.
        for (const uint8_t normativa : {uint8_t(0), uint8_t(5)}) {
            TGIS_DatiOut rec{};
            try {
                engine::CalcolaSito(*motore, normativa, sito[0], sito[1], 50, 2, rec);
                (void)engine::RisultatoFinito(rec);
            } catch (const std::exception &) {
            }
        }
    }
    return 0;
}
