// The reference grid on the local map, coloured by ag for the return period
// of "Tempo di ritorno" with its legend, and the name labels ("Nomi") of the
// regions, provinces and municipalities.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>

#include "griglia/classi_griglia.hpp"
#include "opzioni/opz_vis.hpp"

class QAction;
class QWidget;

namespace zentavo::mappa {

class ControlloMappa;
class LegendaGriglia;
class PannelloAmministrativo;
class PannelloGeografico;

class GrigliaMappa : public QObject {
    Q_OBJECT

public:
    // `opzioni` is the display options record, read at each colouring;
    // `vistaLocale` is down while the local map is shown.
    GrigliaMappa(QWidget &finestra, ControlloMappa &mappa, PannelloGeografico &geografico,
                 PannelloAmministrativo &amministrativo, LegendaGriglia &legenda, const TOpzVis &opzioni,
                 const QAction &vistaLocale);

    // Colours the grid for the block chosen last and shows the legend when
    // "GRIGLIA" is checked.
    void Colora();
    void CB_VisGrigliaToolButtonClick();  // "GRIGLIA"
    void CB_VisEticPntToolButtonClick();  // "Valori"
    void NxComboBoxItem1CloseUp();        // "Tempo di ritorno"
    // "Nomi" of layer 0, 1 or 2: the labels built the first time, then shown
    // or hidden with the box.
    void CB_VisNomiToolButtonClick(int layer);

    // The class bounds of the last colouring and its block (0..8).
    const RangeColoriT &RangeColori() const { return RangeColori_; }
    uint8_t BloccoColorato() const { return indiceTempoRitorno_; }

signals:
    // The legend was shown or hidden: the map is fitted again.
    void DisposizioneCambiata();

private:
    void Collega();
    void ColoraGriglia(uint8_t indice);

    QWidget &finestra_;
    ControlloMappa &mappa_;
    PannelloGeografico &geografico_;
    PannelloAmministrativo &amministrativo_;
    LegendaGriglia &legenda_;
    const TOpzVis &opz_;
    const QAction &vistaLocale_;
    RangeColoriT RangeColori_{};
    // Block index 0..8 of the grid colouring.
    uint8_t indiceTempoRitorno_ = 6;
    // Once-only flags of the name labels, by layer.
    std::array<bool, 3> nomiDaCaricare_{true, true, true};
};

}  // namespace zentavo::mappa
