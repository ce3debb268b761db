// Thinning of outlines to the resolution they are drawn at: Douglas and
// Peucker, "Algorithms for the reduction of the number of points required to
// represent a digitized line or its caricature", The Canadian Cartographer
// 10(2), 1973, doi:10.3138/FM57-6770-U75U-7727.
#pragma once

#include <QPointF>
#include <cstddef>
#include <vector>

namespace zentavo::mappa {

// The vertices of `parte` that keep every dropped vertex within `tolleranza`
// (map units) of the segment that replaces it, in their order. Distances are
// to the segment, not to its line, so a spike that doubles back beyond a
// segment's end stays. A vertex exactly at the tolerance is dropped.
//
// An open part keeps its first and last vertex. A closed part (a polygon ring;
// its first vertex repeated at the end, or not) keeps its first vertex and its
// closing vertex as given, and at least three distinct vertices: the first,
// the one farthest from it and the one farthest from the chord between them,
// so that a ring smaller than the tolerance becomes a small triangle and a
// fill still marks it. Parts of fewer than four vertices, or a tolerance that
// is not a positive number, come back unchanged.
std::vector<QPointF> SemplificaParte(const std::vector<QPointF> &parte, double tolleranza, bool chiusa);

// The same choice as the indexes of the vertices kept, in increasing order.
std::vector<size_t> IndiciSemplificati(const std::vector<QPointF> &parte, double tolleranza, bool chiusa);

}  // namespace zentavo::mappa
