// The display options of the local map: the record "Opzioni.dat" holds, the
// items of the two option panels that edit it, the colour and font choices,
// the point-symbol chooser and "Salva Opzioni".
#pragma once

#include <QObject>
#include <memory>

#include "opzioni/opz_vis.hpp"

class QWidget;

namespace zentavo::mappa {

class ControlloMappa;
class PannelloAmministrativo;
class PannelloGeografico;
class ScelteUtente;

class OpzioniVisualizzazione : public QObject {
    Q_OBJECT

public:
    // `finestra` parents the choosers and messages; the panels' items are
    // wired to the map here.
    OpzioniVisualizzazione(QWidget &finestra, ControlloMappa &mappa, PannelloAmministrativo &amministrativo,
                           PannelloGeografico &geografico, std::shared_ptr<ScelteUtente> scelte);

    // The options file when there is one (read, then applied), otherwise the
    // defaults.
    void Carica();
    void OpzioniPredefinite();
    void ApplicaOpzioni();
    void LeggeOpzioni();
    // "Salva Opzioni": LeggeOpzioni, then "Opzioni.dat" replaced atomically.
    bool ToolButton18Click();

    void SceltaColoreBordo(int layer);        // administrative "Colore bordo"
    void SceltaColoreRiempimento(int layer);  // administrative "Colore riempimento"
    void SceltaCarattereLayer(int layer);     // administrative "Carattere"
    void SceltaCarattereGriglia();            // NxToolbarItem3
    void SceltaColoreBordoLaghi();            // SpeedButton9
    void SceltaColoreRiempimentoLaghi();      // SpeedButton10
    void SceltaColoreStrade();                // SpeedButton12

    // "Stile punti": the chooser TFStileLayer, then ChiusuraStileLayer with
    // the button chosen in it (1..7; 0 while nothing was chosen).
    void SB_StilePntClick();
    void ChiusuraStileLayer(int tipoScelto);

    const TOpzVis &Record() const { return opz_; }
    // The glyph of "Stile punti" (indImm) and the chooser's last button
    // (indTipoPunto).
    int IndiceImmagine() const { return indImm_; }
    int TipoPunto() const { return indTipoPunto_; }

private:
    void Collega();
    void MostraGlifoStile();

    QWidget &finestra_;
    ControlloMappa &mappa_;
    PannelloAmministrativo &amministrativo_;
    PannelloGeografico &geografico_;
    std::shared_ptr<ScelteUtente> scelte_;
    TOpzVis opz_{};
    int indImm_ = 0;
    int indTipoPunto_ = 0;
};

}  // namespace zentavo::mappa
