/*
 * Colours the grid points of one layer by the class their ag value falls in and labels each one at
 * its position, then applies the display options' font and point style. Redrawing is suspended for
 * the whole pass, so the map repaints once at the end.
 */
#include "form/colorazione_griglia.hpp"

#include "opzioni/codifica_1252.hpp"

namespace zentavo::mappa {

void ColoraGrigliaLayer(ControlloMappa &mappa, int layer, const engine::BloccoGeoDati &blocco, const TOpzVis &opz,
                        bool valoriVisibili, ColoriClassiT &colori, RangeColoriT &confini) {
    float lo = 0, hi = 0;
    IntervalloValori(blocco.ag, lo, hi);
    colori = ColoriClassi;
    // The boundaries come from the range found in blocco.ag. Note that the upper end is passed
    // first. Class c runs from confini[c-1] to confini[c].
    confini = CalcolaRangeColori(hi, lo);

    mappa.SospendiRidisegno();
    mappa.ClearLabels(layer);
    const auto sf = mappa.LayerShapefile(layer);
    // The count is capped at kPuntiGriglia, so k never indexes past blocco.ag. It is zero when the
    // layer has no shapefile, and then both loops do nothing.
    const int numForme = sf ? std::min(sf->NumShapes(), engine::kPuntiGriglia) : 0;
    // Class by class, so that labels are added (and drawn) in class order.
    for (int classe = 1; classe <= kNumClassi; ++classe) {
        for (int k = 0; k < numForme; ++k) {
            const float v = blocco.ag[k];
            // Classes are open below and closed above. With confini {0.05, 0.10, 0.15}, v = 0.10
            // falls in class 1 and v = 0.1001 in class 2. A value equal to confini[0] falls in no
            // class.
            if (!(confini[classe - 1] < v && v <= confini[classe])) continue;
            mappa.SetShapePointColor(layer, k, colori[classe]);
            const Estensione &punto = sf->Shape(k).Extents();
            // A point whose extents are not valid still gets its colour but no label.
            if (punto.Valida())
                mappa.AddLabel(layer, EtichettaPuntoGriglia(blocco.Id[k], v), colori[classe], punto.xMin, punto.yMin,
                               kGiustificaCentro);
        }
    }
    mappa.LayerFont(layer, Da1252(TestoStringaCorta(opz.NameCar)), opz.SizeCar);
    mappa.SetShapeLayerPointType(layer, static_cast<int>(opz.StilePunti));
    mappa.SetLayerLabelsVisible(layer, valoriVisibili);
    mappa.RiprendiRidisegno();
}

}  // namespace zentavo::mappa
