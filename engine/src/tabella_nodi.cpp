// Lazily filled table of the grid points' values at a batch's return periods.
//
// Each value comes from the very call InterpolaMaglia makes for a mesh slot
// copied from the point (same function, same arguments), so a mesh built from
// the table is bit-identical to one interpolated from the search's records.
//
// Sharing: a column (and with its group's first column, the group) is set
// up completely before colonneUsate_ counts it (release), and a value is
// written only by the thread that moved its state from kVuoto to
// kInScrittura, and read only once its state is kPronto (release and
// acquire): no value is ever written while another thread reads it.
#include "zentavo/engine/tabella_nodi.hpp"

#include "zentavo/engine/interpolazione.hpp"

namespace zentavo::engine {

namespace {

constexpr uint8_t kVuoto = 0, kInScrittura = 1, kPronto = 2;

}  // namespace

int TabellaNodi::Colonna(int32_t TR)
{
    const int usate = colonneUsate_.load(std::memory_order_acquire);
    for (int c = 0; c < usate; ++c)
        if (tempi_[static_cast<std::size_t>(c)] == TR) return c;
    const std::lock_guard blocco(aggiunta_);
    const int n = colonneUsate_.load(std::memory_order_relaxed);
    for (int c = usate; c < n; ++c)  // added by another thread meanwhile
        if (tempi_[static_cast<std::size_t>(c)] == TR) return c;
    if (n == kColonneMassime) return -1;
    if (n % kColonnePerGruppo == 0) {
        Gruppo &nuovo = gruppi_[static_cast<std::size_t>(n / kColonnePerGruppo)];
        constexpr std::size_t kValori = std::size_t{kPuntiGriglia} * kColonnePerGruppo;
        nuovo.valori = std::make_unique<ValoriNodo[]>(kValori);
        nuovo.stato = std::make_unique<std::atomic<uint8_t>[]>(kValori);  // all kVuoto
    }
    tempi_[static_cast<std::size_t>(n)] = TR;
    colonneUsate_.store(n + 1, std::memory_order_release);
    return n;
}

ValoriNodo TabellaNodi::Valori(int colonna, int punto)
{
    const Gruppo &gruppo = gruppi_[static_cast<std::size_t>(colonna / kColonnePerGruppo)];
    const std::size_t posizione =
        static_cast<std::size_t>(punto) * kColonnePerGruppo + static_cast<std::size_t>(colonna % kColonnePerGruppo);
    std::atomic<uint8_t> &stato = gruppo.stato[posizione];
    ValoriNodo &nellaTabella = gruppo.valori[posizione];
    if (stato.load(std::memory_order_acquire) == kPronto) return nellaTabella;

    const int32_t TR = tempi_[static_cast<std::size_t>(colonna)];
    const TRVicini vicini = TRRiferimentoVicini(TR);
    const BloccoGeoDati &lo = griglia_[vicini.idxLo];
    const BloccoGeoDati &hi = griglia_[vicini.idxHi];
    ValoriNodo v;
    v.ag = InterpolaLogTR(TR, vicini.TRlo, vicini.TRhi, lo.ag[punto], hi.ag[punto]);
    v.Fo = InterpolaLogTR(TR, vicini.TRlo, vicini.TRhi, lo.Fo[punto], hi.Fo[punto]);
    v.Tc = InterpolaLogTR(TR, vicini.TRlo, vicini.TRhi, lo.Tc[punto], hi.Tc[punto]);
    v.Lon = lo.Lon[punto];
    v.Lat = lo.Lat[punto];
    v.cosLat = CosenoLatitudine(v.Lat);
    uint8_t vuoto = kVuoto;
    if (stato.compare_exchange_strong(vuoto, kInScrittura, std::memory_order_acquire, std::memory_order_relaxed)) {
        nellaTabella = v;
        stato.store(kPronto, std::memory_order_release);
    }
    return v;
}

void TabellaNodi::ValoriMaglia(const int (&colonne)[4], const int (&punti)[kSlotMaglia],
                               ValoriNodo (&valori)[4][kSlotMaglia])
{
    // Point by point, so that a point's columns, side by side in its group,
    // are read together and the four points' cache misses overlap.
    for (int s = 0; s < kSlotMaglia; ++s)
        for (int c = 0; c < 4; ++c)
            if (colonne[c] >= 0) valori[c][s] = Valori(colonne[c], punti[s]);
}

void TabellaNodi::Azzera()
{
    for (Gruppo &gruppo : gruppi_) gruppo = Gruppo{};
    tempi_.fill(0);
    colonneUsate_.store(0, std::memory_order_relaxed);
}

}  // namespace zentavo::engine
