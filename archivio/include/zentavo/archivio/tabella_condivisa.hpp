// Tables of municipalities that the library allocates for its callers, in the
// dynamic-array form of the boundary: an 8-byte header (reference count,
// length) just before record 0. The library remembers every block it handed
// out, so it can tell its own tables from a caller's and never frees memory
// that another allocator owns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "zentavo/coorcom.h"

namespace zentavo::archivio {

// A new table of `n` zeroed records, reference count 1 (nullptr for n = 0).
TCoordComune *NuovaTabellaComuni(std::size_t n);

// Whether `tabella` is record 0 of a block from NuovaTabellaComuni that has
// not been released yet.
bool TabellaDellaLibreria(const TCoordComune *tabella);

// Drops one reference of a library table and frees the block when none is
// left. Returns false (and does nothing) for a table the library did not
// allocate; nullptr is accepted.
bool RilasciaTabellaComuni(TCoordComune *tabella);

// The records a handle points at, as its header declares them.
std::span<TCoordComune> RecordTabella(TCoordComune *tabella);

}  // namespace zentavo::archivio
