// Lazily filled table of the grid points' values at a batch's return periods.
//
// Each value comes from the very call InterpolaMaglia makes for a mesh slot
// copied from the point (same function, same arguments), so a mesh built from
// the table is bit-identical to one interpolated from the search's records.
#include "zentavo/engine/tabella_nodi.hpp"

#include <algorithm>

#include "zentavo/engine/interpolazione.hpp"

namespace zentavo::engine {

namespace {

// A batch uses four periods per nominal life and use class; per-site values
// of those could ask for many more. Beyond this the table stops growing
// (about 0.2 MB per column).
constexpr std::size_t kColonneMassime = 32;

}  // namespace

int TabellaNodi::Colonna(int32_t TR)
{
    for (std::size_t c = 0; c < colonne_.size(); ++c)
        if (colonne_[c].TR == TR) return static_cast<int>(c);
    if (colonne_.size() == kColonneMassime) return -1;
    colonne_.push_back({TR, std::vector<ValoriNodo>(kPuntiGriglia), std::vector<bool>(kPuntiGriglia, false)});
    return static_cast<int>(colonne_.size() - 1);
}

const ValoriNodo &TabellaNodi::Valori(int colonna, int punto)
{
    Colonna_ &c = colonne_[static_cast<std::size_t>(colonna)];
    ValoriNodo &v = c.valori[static_cast<std::size_t>(punto)];
    if (c.pronto[static_cast<std::size_t>(punto)]) return v;
    const TRVicini vicini = TRRiferimentoVicini(c.TR);
    const BloccoGeoDati &lo = griglia_[vicini.idxLo];
    const BloccoGeoDati &hi = griglia_[vicini.idxHi];
    v.ag = InterpolaLogTR(c.TR, vicini.TRlo, vicini.TRhi, lo.ag[punto], hi.ag[punto]);
    v.Fo = InterpolaLogTR(c.TR, vicini.TRlo, vicini.TRhi, lo.Fo[punto], hi.Fo[punto]);
    v.Tc = InterpolaLogTR(c.TR, vicini.TRlo, vicini.TRhi, lo.Tc[punto], hi.Tc[punto]);
    v.Lon = lo.Lon[punto];
    v.Lat = lo.Lat[punto];
    v.cosLat = CosenoLatitudine(v.Lat);
    c.pronto[static_cast<std::size_t>(punto)] = true;
    return v;
}

}  // namespace zentavo::engine
