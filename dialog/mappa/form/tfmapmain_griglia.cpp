// TFMapMain: the reference grid display.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "form/colorazione_griglia.hpp"
#include "form/legenda_griglia.hpp"
#include "form/pannello_geografico.hpp"
#include "form/tfmapmain.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::mappa {

// Colours the reference grid for one return period and fills its legend. The combo's entry plus
// one goes through IndiceTempoRitorno into indiceTempoRitorno. ColoraGriglia colours kLayerGriglia
// from the matching MotoreGIS.GrigliaGeoDati entry and keeps the class bounds in RangeColori.
// Panel9 then shows the colours, their texts and the period. An index at or above engine::kNumTR
// leaves both the map and the legend unchanged.
void TFMapMain::ColoraGriglia(uint8_t indice, ColoriClassiT &colori, RangeColoriT &confini) {
    if (indice >= engine::kNumTR) return;
    ColoraGrigliaLayer(*Map, kLayerGriglia, engine::MotoreGIS.GrigliaGeoDati[indice], opz,
                       Panel7->CB_VisEticPnt->isChecked(), colori, confini);
    RangeColori = confini;
    Panel9->Imposta(colori, TestiLegenda(confini),
                    QStringLiteral("ag [g], TR %1 anni").arg(engine::kTempiRitornoRif[indice]));
}

void TFMapMain::CB_VisGrigliaToolButtonClick() {
    // The grid box acts only while TB_Map is checked; Panel9 is shown and hidden together with the
    // grid.
    if (!TB_Map->isChecked()) return;
    const bool griglia = Panel7->CB_VisGriglia->isChecked();
    Map->SetLayerVisible(kLayerGriglia, griglia);
    if (griglia) {
        IndiceTempoRitorno(Panel7->NxComboBoxItem1->currentIndex() + 1, indiceTempoRitorno);
        // The stored size, not the spin's current value.
        Map->SetShapeLayerPointSize(kLayerGriglia, static_cast<float>(opz.DimPunti));
        ColoriClassiT colori{};
        RangeColoriT confini{};
        ColoraGriglia(indiceTempoRitorno, colori, confini);
    }
    Panel9->setVisible(griglia);
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::CB_VisEticPntToolButtonClick() {
    Map->SetLayerLabelsVisible(kLayerGriglia, Panel7->CB_VisEticPnt->isChecked());
}

void TFMapMain::NxComboBoxItem1CloseUp() {
    IndiceTempoRitorno(Panel7->NxComboBoxItem1->currentIndex() + 1, indiceTempoRitorno);
    ColoriClassiT colori{};
    RangeColoriT confini{};
    // The grid is recoloured even while it is hidden.
    ColoraGriglia(indiceTempoRitorno, colori, confini);
}

}  // namespace zentavo::mappa
