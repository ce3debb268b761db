// TFMapMain: the "Nomi" boxes of the administrative panel.
#include <QCheckBox>

#include "form/nomi_layer.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/codifica_1252.hpp"

namespace zentavo::mappa {

// Loads one administrative layer's names as map labels and shows or hides them by that layer's
// "Nomi" box. An index outside kNomiLayer returns at once. Otherwise CaricaNomi gets the layer's
// shapefile and name column, plus the label colour, size and font stored in opz, with the font
// name converted from code page 1252.
void TFMapMain::CB_VisNomiToolButtonClick(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kNomiLayer.size())) return;
    const NomiLayer &riga = kNomiLayer[layer];
    const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
    const std::shared_ptr<Shapefile> shapefile = Map->LayerShapefile(riga.layer);
    CaricaNomi(nomiDaCaricare[layer], QString::fromUtf8(riga.cosa), riga.colonna, riga.layer, *shapefile,
               libreria::LeggeCampo(opz, c.coloreEtichette), libreria::LeggeCampo(opz, c.dimensioneCarattere),
               Da1252(TestoStringaCorta(libreria::LeggeCampo(opz, c.carattere))), *Map, this);
    Map->SetLayerLabelsVisible(riga.layer, Panel10->Voci(layer).nomi->isChecked());
}

}  // namespace zentavo::mappa
