// The layers of the last picture, kept so that a pan draws only the strips
// it uncovers: the rest of the new picture is the old one moved by whole
// pixels. Labels are never kept (they are placed again on every picture, as
// a label may now fit where a cut-off one stood).
//
// The kept picture serves only a view of the same size and scale, moved by a
// whole number of pixels (a drag moves by whole pixels; a scale change in the
// last bits, from recomputing the extents, is below a millionth of a pixel
// across the picture), over layers drawn exactly as before: same shapefiles
// and revisions, visibility, styles and per-shape colours, and the same
// thinned-shape caches (a fresh cache means a render from scratch is wanted).
// An unmoved view is drawn whole: it is asked for only after a change.
//
// Fills, outlines wider than one pixel, point symbols and labels come out
// pixel for pixel as in a whole render. Qt clips a one-pixel line to the area
// painted before stepping along it, so such a line (rivers, lake borders)
// crossing the border of a strip may differ by a few shades of antialiasing,
// and near the picture's edge its end may be drawn a little differently.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

#include "controllo/layer_mappa.hpp"
#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {

struct ImpostazioniMappa;

class StratiPrecedenti {
public:
    // Where the kept picture goes in a picture of `impostazioni`: a shift of
    // whole pixels, not zero, that leaves part of it in view; nothing when it
    // cannot serve.
    std::optional<QPoint> Spostamento(const ImpostazioniMappa &impostazioni) const;
    const QImage &Immagine() const { return immagine_; }
    // Keeps `immagine`, the layers of `impostazioni` without labels.
    void Conserva(const ImpostazioniMappa &impostazioni, const QImage &immagine);

private:
    struct StatoLayer {
        const Shapefile *shapefile = nullptr;
        std::uint64_t revisione = 0;
        const PercorsiSemplificati *percorsi = nullptr;
        bool visibile = false;
        StileLayer stile;
        std::vector<ColoreWin> riempimentoForma, colorePuntoForma;
        bool bordiSecondoScala = false;
        std::vector<int> bordiSostituti;
        bool operator==(const StatoLayer &) const = default;
    };
    static std::vector<StatoLayer> StatiDi(const ImpostazioniMappa &impostazioni);

    QImage immagine_;
    VistaMappa vista_;
    ColoreWin sfondo_ = 0;
    std::vector<StatoLayer> layers_;
};

}  // namespace zentavo::mappa
