// The view of the map: which extents are shown in a widget or picture of a
// given size, the conversion between pixels and map coordinates, and the view
// history behind "previous view".
//
// Map coordinates are the shapefiles' decimal degrees, drawn at one scale for
// both axes (x to the right, y upwards). The requested extents are always
// wholly visible: the visible extents share their centre and are widened along
// one axis to the widget's shape.
#pragma once

#include <QPointF>
#include <QSize>
#include <QTransform>
#include <vector>

#include "controllo/estensione.hpp"

namespace zentavo::mappa {

class VistaMappa {
public:
    // Keeps the requested extents: a resize re-fits the same area.
    void ImpostaDimensione(QSize dimensione);
    QSize Dimensione() const { return dimensione_; }

    // Shows `estensione`; the view shown before goes into the history. Extents
    // without width and height (a point) become a small square around it.
    void ImpostaEstensione(const Estensione &estensione);
    Estensione EstensioneRichiesta() const { return richiesta_; }
    Estensione EstensioneVisibile() const;
    double Scala() const;  // map units per pixel

    QPointF PixelToProj(QPointF pixel) const;
    QPointF ProjToPixel(QPointF mappa) const;
    QTransform TrasformazioneVersoPixel() const;

    // Back to the view before the last change; false when there is none.
    bool ZoomToPrev();
    int NumViste() const { return static_cast<int>(storia_.size()); }

    // Scales the visible extents by `fattore` (< 1 zooms in) keeping the map
    // point `fisso` at the same pixel.
    void ZoomAttorno(QPointF fisso, double fattore);
    // Widens the visible extents by `frazione` of their size, same centre.
    void ZoomOut(double frazione);
    // Fits `estensione` with a margin of 2 % on each side.
    void ZoomSuEstensione(const Estensione &estensione);
    // Moves the view by a displacement in pixels (pan).
    void SpostaPixel(QPointF spostamento);

private:
    static constexpr int kMassimoStoria = 100;

    QSize dimensione_{1, 1};
    Estensione richiesta_{0, 0, 1, 1};
    std::vector<Estensione> storia_;
};

}  // namespace zentavo::mappa
