// Values of the grid points interpolated at the return periods a batch of
// sites uses, for reuse from site to site: a point's values at a period
// depend on nothing else, and neighbouring sites share their vertices.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

struct ValoriNodo {
    float ag, Fo, Tc;  // InterpolaLogTR between the bracketing reference blocks
    float Lon, Lat;    // of the lower bracketing block, as InterpolaMaglia copies them
    Esteso cosLat;     // CosenoLatitudine(Lat)
};

// Filled lazily, one point and period at a time, from a grid that must not
// change while the table is in use. Any number of threads can share one (a
// batch's threads fill it once for the whole run): a value is computed by
// whichever thread needs it first, and a thread that finds it being written
// by another computes its own copy, the same bits.
class TabellaNodi {
public:
    explicit TabellaNodi(const TGrigliaGeoDati &griglia) : griglia_(griglia) {}

    // Column of period TR, or -1 when the table already holds its maximum
    // of periods (the caller then interpolates itself).
    int Colonna(int32_t TR);
    // Values of grid point `punto` (0-based) in column `colonna`.
    ValoriNodo Valori(int colonna, int punto);
    // Valori of each column colonne[c] (skipped when -1) at each point
    // punti[s], into valori[c][s]: the same values, the points' reads made
    // one after another without waiting for each (they are mostly cache
    // misses, one per point).
    void ValoriMaglia(const int (&colonne)[4], const int (&punti)[kSlotMaglia], ValoriNodo (&valori)[4][kSlotMaglia]);
    // Forgets every value: the grid's content changed. Not while another
    // thread uses the table.
    void Azzera();

private:
    // A batch uses four periods per nominal life and use class; per-site
    // values of those could ask for many more. Beyond this the table stops
    // growing (about 0.5 MB per column).
    static constexpr int kColonneMassime = 32;
    // Columns are kept in groups of four, point by point: the four periods
    // of a work are added one after another, so a site finds its vertex's
    // values for all four limit states side by side in memory (two or three
    // cache lines per vertex instead of four scattered ones).
    static constexpr int kColonnePerGruppo = 4;
    static constexpr int kGruppiMassimi = kColonneMassime / kColonnePerGruppo;

    struct Gruppo {
        std::unique_ptr<ValoriNodo[]> valori;           // [punto * kColonnePerGruppo + colonna % kColonnePerGruppo]
        std::unique_ptr<std::atomic<uint8_t>[]> stato;  // kVuoto, kInScrittura, kPronto; indexed like valori
    };
    const TGrigliaGeoDati &griglia_;
    std::mutex aggiunta_;  // held while a column is added
    std::array<int32_t, kColonneMassime> tempi_{};  // the period of each column
    std::array<Gruppo, kGruppiMassimi> gruppi_;
    std::atomic<int> colonneUsate_{0};  // columns [0, colonneUsate_) and their groups are set up
};

}  // namespace zentavo::engine
