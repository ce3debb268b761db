/*
 * GrigliaMappa ties the grid and name controls of the geographic and administrative panels to the
 * map control and the legend. A colouring reads the chosen block of the engine's GrigliaGeoDati,
 * paints the grid layer, keeps the class bounds and refills the legend. The block index is the
 * state the handlers share: the constructor, a choice in "Tempo di ritorno" and switching
 * "GRIGLIA" on each reread it from the list, and Colora reuses it. The name labels of each
 * administrative layer go through CaricaNomi with a per-layer flag.
 */
#include "form/griglia_mappa.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "controllo/controllo_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colorazione_griglia.hpp"
#include "form/legenda_griglia.hpp"
#include "form/nomi_layer.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/pannello_geografico.hpp"
#include "opzioni/codifica_1252.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/stati_limite.hpp"

namespace zentavo::mappa {

// Parented to the window, so Qt deletes it with the form; every other member is a reference that
// must outlive it.
GrigliaMappa::GrigliaMappa(QWidget &finestra, ControlloMappa &mappa, PannelloGeografico &geografico,
                           PannelloAmministrativo &amministrativo, LegendaGriglia &legenda, const TOpzVis &opzioni,
                           const QAction &vistaLocale)
    : QObject(&finestra),
      finestra_(finestra),
      mappa_(mappa),
      geografico_(geografico),
      amministrativo_(amministrativo),
      legenda_(legenda),
      opz_(opzioni),
      vistaLocale_(vistaLocale) {
    // The block index comes from the list before the options set it, so the
    // first colouring is for 475 years.
    IndiceTempoRitorno(geografico_.NxComboBoxItem1->currentIndex() + 1, indiceTempoRitorno_);
    Collega();
}

void GrigliaMappa::Collega() {
    // One handler serves all three administrative layers: each lambda captures its layer number by
    // value.
    for (int layer = 0; layer < 3; ++layer)
        connect(amministrativo_.Voci(layer).nomi, &QCheckBox::clicked, this,
                [this, layer] { CB_VisNomiToolButtonClick(layer); });
    connect(geografico_.CB_VisGriglia, &QCheckBox::clicked, this, &GrigliaMappa::CB_VisGrigliaToolButtonClick);
    connect(geografico_.CB_VisEticPnt, &QCheckBox::clicked, this, &GrigliaMappa::CB_VisEticPntToolButtonClick);
    // activated is emitted for the user's choice, not for a setCurrentIndex made in code, so
    // filling the list does not recolour the grid.
    connect(geografico_.NxComboBoxItem1, &QComboBox::activated, this, &GrigliaMappa::NxComboBoxItem1CloseUp);
}

void GrigliaMappa::ColoraGriglia(uint8_t indice) {
    // An index at or past kNumTR returns early, which leaves the grid, the legend and RangeColori_
    // as they were.
    if (indice >= engine::kNumTR) return;
    ColoriClassiT colori{};
    RangeColoriT confini{};
    // ColoraGrigliaLayer fills `colori` and `confini` as outputs; the "Valori" box decides whether
    // the point values are shown as labels.
    ColoraGrigliaLayer(mappa_, kLayerGriglia, engine::MotoreGIS.GrigliaGeoDati[indice], opz_,
                       geografico_.CB_VisEticPnt->isChecked(), colori, confini);
    // Updated only when a colouring actually runs, so RangeColori always matches the grid as
    // drawn.
    RangeColori_ = confini;
    legenda_.Imposta(colori, TestiLegenda(confini),
                     QStringLiteral("ag [g], TR %1 anni").arg(engine::kTempiRitornoRif[indice]));
}

void GrigliaMappa::Colora() {
    // Uses the stored index without rereading the list.
    ColoraGriglia(indiceTempoRitorno_);
    legenda_.setVisible(geografico_.CB_VisGriglia->isChecked());
}

void GrigliaMappa::CB_VisGrigliaToolButtonClick() {
    // With the local map hidden, the click changes only the box: the layer, the legend and the
    // layout stay untouched.
    if (!vistaLocale_.isChecked()) return;
    const bool griglia = geografico_.CB_VisGriglia->isChecked();
    mappa_.SetLayerVisible(kLayerGriglia, griglia);
    if (griglia) {
        // The list's one-based position goes through IndiceTempoRitorno, so switching the grid on
        // shows the period chosen now.
        IndiceTempoRitorno(geografico_.NxComboBoxItem1->currentIndex() + 1, indiceTempoRitorno_);
        // The stored size, not the spin's current value.
        mappa_.SetShapeLayerPointSize(kLayerGriglia, static_cast<float>(opz_.DimPunti));
        ColoraGriglia(indiceTempoRitorno_);
    }
    // The legend follows the box both ways, and the signal lets the map be fitted to the new
    // space.
    legenda_.setVisible(griglia);
    emit DisposizioneCambiata();
}

void GrigliaMappa::CB_VisEticPntToolButtonClick() {
    // Only the labels' visibility changes; the colours stay as they are.
    mappa_.SetLayerLabelsVisible(kLayerGriglia, geografico_.CB_VisEticPnt->isChecked());
}

void GrigliaMappa::NxComboBoxItem1CloseUp() {
    IndiceTempoRitorno(geografico_.NxComboBoxItem1->currentIndex() + 1, indiceTempoRitorno_);
    ColoraGriglia(indiceTempoRitorno_);
}

void GrigliaMappa::CB_VisNomiToolButtonClick(int layer) {
    // Layers outside kNomiLayer are ignored.
    if (layer < 0 || layer >= static_cast<int>(kNomiLayer.size())) return;
    const NomiLayer &riga = kNomiLayer[layer];
    const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
    const std::shared_ptr<Shapefile> shapefile = mappa_.LayerShapefile(riga.layer);
    // The layer's once-only flag is passed with the label colour, size and font read from the
    // options; the font name is stored as a short Windows-1252 string and converted here.
    CaricaNomi(nomiDaCaricare_[layer], QString::fromUtf8(riga.cosa), riga.colonna, riga.layer, *shapefile,
               libreria::LeggeCampo(opz_, c.coloreEtichette), libreria::LeggeCampo(opz_, c.dimensioneCarattere),
               Da1252(TestoStringaCorta(libreria::LeggeCampo(opz_, c.carattere))), mappa_, &finestra_);
    // Visibility follows the box at every click, whether or not the labels were built just now.
    mappa_.SetLayerLabelsVisible(riga.layer, amministrativo_.Voci(layer).nomi->isChecked());
}

}  // namespace zentavo::mappa
