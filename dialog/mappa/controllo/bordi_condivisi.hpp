// Which edges of a polygon layer each shape outlines. Neighbouring
// municipalities share their border vertex for vertex, so outlining every
// ring strokes each inner border twice; the first shape in file order that
// has an edge outlines it, the others leave it out. Fills still use whole
// rings.
#pragma once

#include <cstddef>
#include <vector>

#include "controllo/shapefile.hpp"

namespace zentavo::mappa {

class BordiCondivisi {
public:
    explicit BordiCondivisi(const Shapefile &sf);

    // Whether shape `forma` outlines the edge from vertex `lato` to vertex
    // `lato` + 1 of its part `parte`: false when an earlier ring of the layer
    // has the same two vertices, in either direction. Indexes out of range
    // give true.
    bool Disegna(int forma, int parte, size_t lato) const;

private:
    std::vector<size_t> primaParte_;  // per shape, the index of its first part
    std::vector<size_t> inizioParte_;  // per part, the index of its first edge; one more at the end
    std::vector<char> disegna_;        // per edge
};

}  // namespace zentavo::mappa
