// TFMapMain: the map dialog's form, the hub of its parts. It builds the
// window (menus and tool bars, the map with its seven layers, the option
// panels, the legend, the results panel and the site column), creates the
// parts that own their state and wires their signals:
//   OpzioniVisualizzazione  the display options and "Opzioni.dat"
//   GrigliaMappa            the grid colouring, its legend and name labels
//   LocalitaUtente          the user's saved locations
//   MappaOnLine             the online map in the embedded browser
//   ImmaginiSito            the mesh outline, the map's pictures, exports
//   ElenchiSito             the region, province and municipality lists
//   ModelloSito             the site and work data the column shows
//   PuntatoreMappa          the pointer tools on the local map
//   RapportoSito            the results report, its spectra, save and print
// and runs the modal dialog with the caller's record.
//
// The form's own handlers are spread over files by concern: tfmapmain.cpp
// (layout, creation, showing, panels and zoom), tfmapmain_navigazione.cpp,
// tfmapmain_sito.cpp (the site column), tfmapmain_localita.cpp (a saved
// location becoming the site), tfmapmain_aggiornamento.cpp (the site refresh),
// tfmapmain_dialogo.cpp (the caller's arguments and record, the modal run),
// tfmapmain_chiusura.cpp (confirming the dialog), tfmapmain_puntatore.cpp
// (what the pointer's reports do to the site) and tfmapmain_web.cpp (the
// online map's part wired to the site).
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "controllo/controllo_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/esegui_protetto.hpp"
#include "form/modello_sito.hpp"
#include "form/scelte_utente.hpp"
#include "opzioni/opz_vis.hpp"
#include "sito/trova_comune.hpp"
#include "zentavo/applicazione_ospite.h"
#include "zentavo/coorcom.h"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/parola_controllo_fpu.hpp"
#include "zentavo/gis_tipi.h"

class QAction;
class QEventLoop;
class QLabel;
class QToolBar;

namespace zentavo::mappa {

class AzioniMappa;
class BarraStatoMappa;
class ColonnaSito;
class ElenchiSito;
class GrigliaMappa;
class ImmaginiSito;
class LegendaGriglia;
class LocalitaUtente;
class MappaOnLine;
class OpzioniVisualizzazione;
class PannelloAmministrativo;
class PannelloGeografico;
class PannelloRisultati;
class PuntatoreMappa;
class RapportoSito;

// What the caller of the dialog passes besides its record.
struct ArgomentiDialogo {
    ZentavoApplicazione *applicazione = nullptr;
    int32_t tipoCostruzione = 0;  // 1..3, 0 = not given
    uint8_t classeUso = 0;        // 1..4, 0 = not given
    int32_t vitaNominale = 0;     // years, 0 = not given
    QString nomeFileImmagine;     // empty: no picture on closing
};

class TFMapMain : public QMainWindow {
    Q_OBJECT

public:
    // Creates the form on the install folder MotoreGIS.CartellaDll: reads
    // "GeoDati.dat" (throws ErroreZentavo when it cannot), the options file
    // or the defaults, loads the layers and colours the grid. `scelte` answers
    // the colour and font dialogs and messages; null uses the Qt dialogs.
    explicit TFMapMain(std::shared_ptr<ScelteUtente> scelte = nullptr, QWidget *genitore = nullptr);
    ~TFMapMain() override;

    // The caller's dialog: arguments and record in, modal run, record out.
    void PreparaDialogo(const ArgomentiDialogo &argomenti, const TGIS_DatiOut &dati);
    // Shows the form modally; returns once it is closed, true when it was
    // confirmed with "CHIUDI" or "OK".
    bool EseguiModale();
    bool Confermato() const { return confermato_; }
    // The write-back on confirmation.
    void ScriveRecordConfermato(TGIS_DatiOut &dati);
    // Without confirmation: only missing ED50 coordinates are filled.
    static void CompletaED50(TGIS_DatiOut &dati);

    // The site and work data the dialog holds.
    const DatiSito &Sito() const { return modello_->Dati(); }
    ModelloSito &Modello() { return *modello_; }

    // The parts, and the widgets a test robot drives (each also found by its
    // object name).
    OpzioniVisualizzazione &Opzioni() const { return *opzioni_; }
    GrigliaMappa &Griglia() const { return *griglia_; }
    LocalitaUtente &Localita() const { return *localita_; }
    MappaOnLine &Web() const { return *web_; }
    ImmaginiSito &Immagini() const { return *immagini_; }
    ControlloMappa &Mappa() const { return *Map; }
    ColonnaSito &Colonna() const { return *colonnaSito; }
    PannelloRisultati &Risultati() const { return *Panel3; }
    AzioniMappa &Azioni() const { return *azioni; }
    PannelloAmministrativo &Amministrativo() const { return *Panel10; }  // Panel10
    PannelloGeografico &Geografico() const { return *Panel7; }           // Panel7
    LegendaGriglia &Legenda() const { return *Panel9; }                  // Panel9
    BarraStatoMappa &BarraStato() const { return *StatusBar1; }
    QAction &VistaLocale() const { return *TB_Map; }    // TB_Map
    QAction &VistaOnLine() const { return *TB_Google; }  // TB_Google
    // The shape the view zooms back to (layerHandle, shpHandle; -1 for
    // none), and the handle of the last layer added (idLayer).
    struct Selezione {
        int layer = -1, forma = -1;
    };
    Selezione FormaSelezionata() const { return {layerHandle, shpHandle}; }
    int UltimoLayer() const { return idLayer; }
    // The municipality table the lists are filled from.
    const std::vector<TCoordComune> &Comuni() const;

    // Runs the engine for the site's ED50 point and writes the report;
    // returns the number of grid points found around the site.
    int ScriveRisultati();
    // The report's lines as the results panel shows them.
    QStringList RigheRisultati() const;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // FormResize: the map is re-fitted and re-zoomed to the selection or to
    // the whole map, as after every change of layout.
    void resizeEvent(QResizeEvent *evento) override;

private:
    void CostruisceFinestra();
    void CreaParti();
    void CollegaNavigazione();
    void CollegaPannelli();
    void CollegaSito();
    void CollegaMappaWeb();
    // Runs a handler: an error ends the action and is shown in a message box.
    template <class Azione>
    void Protetto(Azione &&azione) {
        EseguiProtetto(std::forward<Azione>(azione), [this](const QString &testo) { MostraErrore(testo); });
    }
    void MostraErrore(const QString &testo);
    void FormCreate();
    void FormShow();

    // The commands of the frame, the site column, its lists, the report and
    // the closing, as the buttons and menus call them.
    void MostraPannelloAmministrativo();  // TB_Opzioni
    void MostraPannelloGeografico();      // TB_Griglia, menu "Griglia"
    void RichiestaHelp();
    void Radiogroup1CloseUp();
    void NextInspector1Change(QWidget *voce);
    void ComboBox2CloseUp();
    void NextInspector1UnselectItem();
    void SB_ApplicaClick();
    void ChiudiDialogo();
    void SB_AnnullaClick();

    // The online map's part wired to the site; TB_Map's click.
    void TB_MapClick();

    // Layers, panels and view.
    void ZoomSelezione();
    void AllineaMappa();
    void ChiudiPannelloAmministrativo();  // SpeedButton21
    void ChiudiPannelloGeografico();      // SpeedButton20
    void MostraAvvertenze();
    void TB_ZoomPiuClick(QObject *mittente);
    void TB_ZoomPrecClick();
    // Status panel 1: region - province - municipality.
    void MostraNomi();

    // Site column.
    void ApplicaSito(bool conAltitudine);
    // The municipality, province and region containing a point given in map
    // coordinates or, with `inPixel`, in pixels of the map; (lon, lat)
    // receive the point in map coordinates.
    ComuneDelPunto TrovaComune(double x, double y, bool inPixel, double &lon, double &lat);
    // TrovaComune for a point in map coordinates, then the site's region,
    // province and municipality with their names from the layers, and the
    // three lists refilled and selected for them (case ignored; a name not
    // listed leaves its list unselected).
    ComuneDelPunto ElenchiDelPunto(double lon, double lat);
    void EvidenziaComune(int comune);
    // A saved location chosen in "Località Utente" becomes the site.
    void LocalitaScelta(float lonSalvata, float latSalvata);

    // A municipality chosen in "Comune" set the site: the report, the
    // marker, the address and the online map follow.
    void SitoDalComune();

    // The site refresh every change of site ends in (tfmapmain_aggiornamento.cpp).
    void AggiornaSito(bool conAltitudine, double lon, double lat);
    void AggiornaCoordinate(bool conAltitudine, double lon, double lat);

    // The pointer's part and what its reports do to the site.
    void CollegaPuntatore();
    void SelezionaSito(double lon, double lat);
    void CalcoloIstantaneo(double lon, double lat);

    // The site column showing the model.
    void CollegaModello();
    // The work data, VR among them, as the model holds them.
    void MostraOpera();
    // The mode and datum as the model holds them, with the locks of the
    // coordinate fields and of the datum choice that follow from them.
    void MostraModalita();
    // The altitude once the site moved: see AltitudinePerSito. With
    // `sceltoDallElenco` the municipality is the one chosen in "Comune".
    void AggiornaAltitudine(bool sceltoDallElenco);
    std::optional<float> AltitudineComune(bool sceltoDallElenco) const;
    void AltitudineDigitata();
    // The coordinate fields hold a site other than the one applied.
    bool CoordinateDaApplicare() const;
    // The region, province and municipality found for the site, with their
    // names from the layers.
    void ImpostaUnita(const ComuneDelPunto &trovato);

    // The display options record the parts share.
    const TOpzVis &opz() const;

    // Set first thing at creation, so that the destructor gives the caller
    // its own control word back whatever happens.
    std::unique_ptr<engine::ParolaControlloTemporanea> Old8087CW;
    std::shared_ptr<ScelteUtente> scelte_;
    bool mostrata_ = false;
    // The damaged layers' message, told once when the form first shows.
    QString avvisoDanni_;
    bool confermato_ = false;
    bool chiusuraInCorso_ = false;
    QEventLoop *cicloModale_ = nullptr;

    // The parts.
    OpzioniVisualizzazione *opzioni_ = nullptr;
    GrigliaMappa *griglia_ = nullptr;
    LocalitaUtente *localita_ = nullptr;
    MappaOnLine *web_ = nullptr;
    ImmaginiSito *immagini_ = nullptr;
    ElenchiSito *elenchi_ = nullptr;
    PuntatoreMappa *puntatore_ = nullptr;
    RapportoSito *rapporto_ = nullptr;
    ModelloSito *modello_ = new ModelloSito(this);

    // The map, its layers and the current selection.
    ControlloMappa *Map;
    std::shared_ptr<Shapefile> sf_REG, sf_PROV, sf_COM, sf_Grid, sf_Road, sf_Laghi, sf_Fiumi;
    int layerHandle = -1;
    int shpHandle = -1;
    int idLayer = 0;
    // The help refusal is on screen.
    bool MsgHlpVis = false;
    ZentavoApplicazione *MainApp = nullptr;

    // Panels and controls.
    AzioniMappa *azioni;
    QToolBar *ToolBar4;
    // "Visualizza Mappe Norvel" and "Visualizza Mappa On-Line": one exclusive
    // group, so exactly one view is chosen; TB_Map is down at the start.
    QAction *TB_Map;
    QAction *TB_Google;
    // Writes "PuntiSismici.xls"; kept hidden, like the form always had it
    // (the command `zentavo punti-sismici` writes the same workbook).
    QAction *ToolButton19;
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
};

}  // namespace zentavo::mappa
