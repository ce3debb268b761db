// Values of the grid points interpolated at the return periods a batch of
// sites uses, for reuse from site to site: a point's values at a period
// depend on nothing else, and neighbouring sites share their vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/precisione.hpp"

namespace zentavo::engine {

struct ValoriNodo {
    float ag, Fo, Tc;  // InterpolaLogTR between the bracketing reference blocks
    float Lon, Lat;    // of the lower bracketing block, as InterpolaMaglia copies them
    Esteso cosLat;     // CosenoLatitudine(Lat)
};

// Filled lazily, one point and period at a time, from a grid that must not
// change while the table is in use. Not synchronised: one per thread.
class TabellaNodi {
public:
    explicit TabellaNodi(const TGrigliaGeoDati &griglia) : griglia_(griglia) {}

    // Column of period TR, or -1 when the table already holds its maximum
    // of periods (the caller then interpolates itself).
    int Colonna(int32_t TR);
    // Values of grid point `punto` (0-based) in column `colonna`.
    const ValoriNodo &Valori(int colonna, int punto);
    // Forgets every value: the grid's content changed.
    void Azzera() { colonne_.clear(); }

private:
    struct Colonna_ {
        int32_t TR;
        std::vector<ValoriNodo> valori;
        std::vector<bool> pronto;
    };
    const TGrigliaGeoDati &griglia_;
    std::vector<Colonna_> colonne_;
};

}  // namespace zentavo::engine
