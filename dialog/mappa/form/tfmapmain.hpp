// TFMapMain: the map dialog's form. This is its frame and its map half: menus
// and tool bars, the map with its seven layers, the two option panels, the
// display options, the grid colouring with its legend, name labels and
// navigation. The site column and the results panel keep their places for
// the site half of the dialog.
//
// The form's methods are spread over files by concern: tfmapmain.cpp (layout,
// creation, showing, layers and zoom), tfmapmain_opzioni.cpp (options and
// panel styles), tfmapmain_griglia.cpp, tfmapmain_nomi.cpp and
// tfmapmain_navigazione.cpp.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

#include "controllo/controllo_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/scelte_utente.hpp"
#include "griglia/classi_griglia.hpp"
#include "opzioni/opz_vis.hpp"

class QAction;
class QLabel;
class QToolBar;

namespace zentavo::mappa {

class AzioniMappa;
class BarraStatoMappa;
class ColonnaSito;
class LegendaGriglia;
class PannelloAmministrativo;
class PannelloGeografico;
class PannelloRisultati;

class TFMapMain : public QMainWindow {
    Q_OBJECT

public:
    // Creates the form on the install folder MotoreGIS.CartellaDll: reads
    // "GeoDati.dat" (throws ErroreZentavo when it cannot), the options file
    // or the defaults, loads the layers and colours the grid. `scelte` answers
    // the colour and font dialogs and messages; null uses the Qt dialogs.
    explicit TFMapMain(std::shared_ptr<ScelteUtente> scelte = nullptr, QWidget *genitore = nullptr);
    ~TFMapMain() override;

    // Layers and view.
    void ZoomSelezione();
    void AllineaMappa();
    void MostraPannelloAmministrativo();  // TB_Opzioni
    void MostraPannelloGeografico();      // TB_Griglia, menu "Griglia"
    void ChiudiPannelloAmministrativo();  // SpeedButton21
    void ChiudiPannelloGeografico();      // SpeedButton20

    // Display options.
    void OpzioniPredefinite();
    void ApplicaOpzioni();
    void LeggeOpzioni();
    // "Salva Opzioni": LeggeOpzioni, then "Opzioni.dat" replaced atomically.
    bool ToolButton18Click();
    void SceltaColoreBordo(int layer);          // administrative "Colore bordo"
    void SceltaColoreRiempimento(int layer);    // administrative "Colore riempimento"
    void SceltaCarattereLayer(int layer);       // administrative "Carattere"
    void SceltaCarattereGriglia();              // NxToolbarItem3
    void SceltaColoreBordoLaghi();              // SpeedButton9
    void SceltaColoreRiempimentoLaghi();        // SpeedButton10
    void SceltaColoreStrade();                  // SpeedButton12
    void SB_StilePntClick();                    // opens TFStileLayer
    void ChiusuraStileLayer();                  // TFStileLayer's FormClose

    // Grid display.
    void ColoraGriglia(uint8_t indice, ColoriClassiT &colori, RangeColoriT &confini);
    void CB_VisGrigliaToolButtonClick();
    void CB_VisEticPntToolButtonClick();
    void NxComboBoxItem1CloseUp();

    // Name labels: "Nomi" of layer 0, 1 or 2.
    void CB_VisNomiToolButtonClick(int layer);

    // Navigation.
    void TB_ZoomPiuClick(QObject *mittente);
    void TB_ZoomPrecClick();

    // Frame.
    void MostraAvvertenze();
    void RichiestaHelp();

    // State fields shared by the dialog's parts.
    ControlloMappa *Map;
    std::shared_ptr<Shapefile> sf_REG, sf_PROV, sf_COM, sf_Grid, sf_Road, sf_Laghi, sf_Fiumi, sf_BoundPoint;
    RangeColoriT RangeColori{};
    int layerHandle = -1;
    int shpHandle = -1;
    TOpzVis opz{};
    int idLayer = 0;
    int indImm = 0;
    int indTipoPunto = 0;
    bool MsgHlpVis = false;
    // Once-only flags of the name labels, by layer.
    std::array<bool, 3> nomiDaCaricare{true, true, true};
    // Block index 0..8 of the grid colouring.
    uint8_t indiceTempoRitorno = 6;

    // Panels and controls.
    AzioniMappa *azioni;
    QToolBar *ToolBar4;
    // "Visualizza Mappe Norvel" and "Visualizza Mappa On-Line": one exclusive
    // group, so exactly one view is chosen; TB_Map is down at the start.
    QAction *TB_Map;
    QAction *TB_Google;
    // The logo at the top right, hint "Visita il nostro sito". Its click
    // would open the maker's web site, an address this form is not given,
    // so it does nothing.
    QLabel *Image1;
    PannelloAmministrativo *Panel10;
    PannelloGeografico *Panel7;
    LegendaGriglia *Panel9;
    PannelloRisultati *Panel3;
    ColonnaSito *colonnaSito;
    BarraStatoMappa *StatusBar1;

protected:
    void showEvent(QShowEvent *evento) override;
    // FormResize: the map is re-fitted and re-zoomed to the selection or to
    // the whole map, as after every change of layout.
    void resizeEvent(QResizeEvent *evento) override;

private:
    void CostruisceFinestra();
    void CollegaNavigazione();
    void CollegaPannelli();
    void FormCreate();
    void FormShow();
    void MostraGlifoStile();
    void Map1MouseMove(int pulsante, int tasti, int x, int y);

    std::shared_ptr<ScelteUtente> scelte_;
    bool mostrata_ = false;
};

}  // namespace zentavo::mappa
