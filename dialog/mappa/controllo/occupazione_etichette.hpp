// Which parts of the picture hold a label already: a label that would overlap
// an earlier one is left out, so that a dense layer (the grid's values at full
// extent) stays readable.
//
// The boxes placed are kept in buckets of a coarse grid over the picture, so
// a test looks only at the boxes of the cells it covers: a full picture of
// labels costs the same per label as an empty one, where comparing with every
// earlier box would grow with the square of their number. Overlap is exact
// (the boxes, not the cells, are compared), so the result is the one the
// comparison with every earlier box would give.
#pragma once

#include <QRectF>
#include <QSize>
#include <vector>

namespace zentavo::mappa {

class OccupazioneEtichette {
public:
    explicit OccupazioneEtichette(QSize dimensione);

    // Takes the box when it overlaps none taken before (boxes that only touch
    // do not overlap); false, leaving it out, otherwise. Boxes may reach out
    // of the picture.
    bool Occupa(const QRectF &riquadro);

private:
    // Label boxes are some tens of pixels wide: most fall in one or two cells.
    static constexpr int kCella = 64;

    struct Celle {
        int x0, x1, y0, y1;
    };
    Celle CelleDi(const QRectF &riquadro) const;

    int colonne_, righe_;
    std::vector<QRectF> presi_;
    std::vector<std::vector<int>> secchi_;  // per cell, indexes into presi_
};

}  // namespace zentavo::mappa
