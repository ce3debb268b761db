/*
 * Each box is stored once in presi_ and indexed into every grid cell it spans. A test scans only
 * those cells' indexes and compares the real boxes.
 */
#include "controllo/occupazione_etichette.hpp"

#include <algorithm>
#include <cmath>

namespace zentavo::mappa {

namespace {

// Cell index of a coordinate; outside the picture the border cells hold the
// boxes, which keeps two overlapping boxes in a shared cell.
int CellaDi(double coordinata, int cella, int numero) {
    // Coordinates beyond the picture clamp to the border cell: with 64-pixel cells, -10 gives
    // floor(-0.16)=-1, then 0.
    const double indice = std::floor(coordinata / cella);
    return static_cast<int>(std::clamp(indice, 0.0, static_cast<double>(numero - 1)));
}

}  // namespace

// One extra column and row hold the right and bottom edges: a 640-wide picture gets 11 columns, so
// x=640 falls in cell 10.
OccupazioneEtichette::OccupazioneEtichette(QSize dimensione)
    : colonne_(std::max(dimensione.width(), 1) / kCella + 1), righe_(std::max(dimensione.height(), 1) / kCella + 1),
      secchi_(static_cast<size_t>(colonne_) * righe_) {}

OccupazioneEtichette::Celle OccupazioneEtichette::CelleDi(const QRectF &riquadro) const {
    const QRectF r = riquadro.normalized();
    return {CellaDi(r.left(), kCella, colonne_), CellaDi(r.right(), kCella, colonne_),
            CellaDi(r.top(), kCella, righe_), CellaDi(r.bottom(), kCella, righe_)};
}

bool OccupazioneEtichette::Occupa(const QRectF &riquadro) {
    const Celle c = CelleDi(riquadro);
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x)
            for (int preso : secchi_[static_cast<size_t>(y) * colonne_ + x])
                if (presi_[preso].intersects(riquadro)) return false;
    // The index is taken before the push, so it names the new box.
    const int indice = static_cast<int>(presi_.size());
    presi_.push_back(riquadro);
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) secchi_[static_cast<size_t>(y) * colonne_ + x].push_back(indice);
    return true;
}

}  // namespace zentavo::mappa
