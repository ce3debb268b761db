/*
 * Builds and runs the map dialog's main window. The constructor lays out the widgets and creates
 * the helper parts: options, grid, site images, user localities, results report and site lists. It
 * then connects them and lets FormCreate load the lists, options and map layers, throwing when an
 * administrative layer is missing. The first show finishes the setup in FormShow and shows any
 * damaged-layer notice once. Afterwards each resize, panel change or hidden report re-lays out the
 * map and zooms to the selected shape or to the full extent.
 */
#include "form/tfmapmain.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "form/cartella_file_dialogo.hpp"
#include "form/azioni_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form/edizione_elenchi.hpp"
#include "form/elenchi_sito.hpp"
#include "form/griglia_mappa.hpp"
#include "form/icone_mappa.hpp"
#include "form/immagini_sito.hpp"
#include "form/legenda_griglia.hpp"
#include "form/localita_utente.hpp"
#include "form/opzioni_visualizzazione.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/pannello_geografico.hpp"
#include "form/pannello_risultati.hpp"
#include "form/rapporto_sito.hpp"
#include "form/segni_mappa.hpp"
#include "form/layer_danneggiati.hpp"
#include "form/tfwarn.hpp"
#include "opzioni/file_opzioni.hpp"
#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/versione.hpp"

namespace zentavo::mappa {

namespace {

// The sea: red 153, green 217, blue 234.
constexpr ColoreWin kColoreMare = RGBWin(153, 217, 234);

// Without its region, province and municipality layers the dialog could
// place no site by name, so it does not open; the others may be missing.
void RichiedeLayerAmministrativi(const std::vector<std::string> &mancanti) {
    // Throws on the first of the three files found among the missing ones, naming it; any other
    // file listed in mancanti passes.
    for (const char *file : {kFileRegioni, kFileProvince, kFileComuni})
        if (std::find(mancanti.begin(), mancanti.end(), file) != mancanti.end())
            throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, std::string("Layer \"") + file + "\" non trovato o illeggibile");
}

}  // namespace

TFMapMain::TFMapMain(std::shared_ptr<ScelteUtente> scelte, QWidget *genitore)
    : QMainWindow(genitore),
      Old8087CW(std::make_unique<engine::ParolaControlloTemporanea>(engine::kParolaControlloDialogo)),
      scelte_(scelte ? std::move(scelte) : std::make_shared<ScelteUtente>()) {
    // Order matters: the parts take widgets CostruisceFinestra creates, the connections need the
    // parts, and FormCreate loads data into all of them.
    CostruisceFinestra();
    CreaParti();
    CollegaPannelli();
    CollegaNavigazione();
    CollegaSito();
    CollegaModello();
    CollegaMappaWeb();
    FormCreate();
}

TFMapMain::~TFMapMain() = default;

const TOpzVis &TFMapMain::opz() const { return opzioni_->Record(); }

const std::vector<TCoordComune> &TFMapMain::Comuni() const { return elenchi_->Comuni(); }

void TFMapMain::CreaParti() {
    // Created first: the grid, images and lists hold its Record(). RapportoSito and ElenchiSito
    // dereference modello_, which must exist by now.
    opzioni_ = new OpzioniVisualizzazione(*this, *Map, *Panel10, *Panel7, scelte_);
    griglia_ = new GrigliaMappa(*this, *Map, *Panel7, *Panel10, *Panel9, opzioni_->Record(), *TB_Map);
    // A new grid layout re-lays out and zooms, as the panel changes do.
    connect(griglia_, &GrigliaMappa::DisposizioneCambiata, this, [this] {
        AllineaMappa();
        ZoomSelezione();
    });
    immagini_ = new ImmaginiSito(*this, *Map, *Panel7, *griglia_, *Panel3, opzioni_->Record(), scelte_);
    localita_ = new LocalitaUtente(*colonnaSito, this);
    connect(localita_, &LocalitaUtente::Errore, this, &TFMapMain::MostraErrore);
    connect(localita_, &LocalitaUtente::LocalitaScelta, this,
            [this](float lon, float lat) { Protetto([&] { LocalitaScelta(lon, lat); }); });
    rapporto_ = new RapportoSito(*this, *Panel3, *modello_, scelte_, this);
    connect(rapporto_, &RapportoSito::Nascosto, this, [this] {
        AllineaMappa();
        ZoomSelezione();
    });
    elenchi_ = new ElenchiSito(*colonnaSito, *Map, *modello_, *azioni->TB_Admin, opzioni_->Record(), this);
    connect(elenchi_, &ElenchiSito::SelezioneCambiata, this, [this](int layer, int forma) {
        // The selection is kept as the layer and shape handles ZoomSelezione zooms to.
        layerHandle = layer;
        shpHandle = forma;
    });
    connect(elenchi_, &ElenchiSito::ComuneMostrato, this, &TFMapMain::MostraNomi);
    connect(elenchi_, &ElenchiSito::ComuneScelto, this, &TFMapMain::SitoDalComune);
}

void TFMapMain::CollegaPannelli() {
    connect(azioni->TB_Opzioni, &QAction::triggered, this, &TFMapMain::MostraPannelloAmministrativo);
    connect(azioni->TB_Griglia, &QAction::triggered, this, &TFMapMain::MostraPannelloGeografico);
    // A toolbar action and a menu action lead to the same slot; the same holds for warnings and
    // help below.
    connect(azioni->Action7, &QAction::triggered, this, &TFMapMain::MostraPannelloGeografico);
    connect(Panel10, &PannelloOpzioni::ChiusuraRichiesta, this, &TFMapMain::ChiudiPannelloAmministrativo);
    connect(Panel7, &PannelloOpzioni::ChiusuraRichiesta, this, &TFMapMain::ChiudiPannelloGeografico);
    connect(azioni->ToolButton18, &QAction::triggered, opzioni_, &OpzioniVisualizzazione::ToolButton18Click);
    connect(azioni->TB_Warn, &QAction::triggered, this, &TFMapMain::MostraAvvertenze);
    connect(azioni->Action16, &QAction::triggered, this, &TFMapMain::MostraAvvertenze);
    connect(azioni->TB_Help, &QAction::triggered, this, &TFMapMain::RichiestaHelp);
    connect(azioni->Action14, &QAction::triggered, this, &TFMapMain::RichiestaHelp);
    // Closing goes through closeEvent, so it is refused while a close is in progress.
    connect(azioni->Action9, &QAction::triggered, this, &QWidget::close);
}

void TFMapMain::CostruisceFinestra() {
    setObjectName(QStringLiteral("FMapMain"));
    // Replaced in FormShow by a title carrying the library's version.
    setWindowTitle(QStringLiteral("Zentavo 1.2"));
    resize(1008, 820);
    azioni = new AzioniMappa(*this);

    auto *spinta = new QWidget(this);
    // An expanding spacer pushes the logo to the toolbar's right end.
    spinta->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    azioni->ToolBar1->addWidget(spinta);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(LogoZentavo());
    Image1->setToolTip(QStringLiteral("Visita il nostro sito"));
    Image1->setCursor(Qt::PointingHandCursor);
    azioni->ToolBar1->addWidget(Image1);

    auto *centro = new QWidget(this);
    auto *riga = new QHBoxLayout(centro);
    riga->setContentsMargins(2, 2, 2, 2);

    auto *areaMappa = new QVBoxLayout;
    ToolBar4 = new QToolBar(QStringLiteral("ToolBar4"), centro);
    ToolBar4->setObjectName(QStringLiteral("ToolBar4"));
    ToolBar4->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TB_Map = ToolBar4->addAction(QStringLiteral("Visualizza Mappe Norvel"));
    TB_Map->setToolTip(QStringLiteral("Visualizza Mappe Norvel"));
    TB_Map->setCheckable(true);
    TB_Google = ToolBar4->addAction(QStringLiteral("Visualizza Mappa On-Line"));
    TB_Google->setToolTip(QStringLiteral("Visualizza La Mappa On-Line"));
    TB_Google->setCheckable(true);
    // Clicking the view that is shown keeps it shown: were TB_Map released,
    // "GRIGLIA" would take the online map for shown and do nothing.
    auto *viste = new QActionGroup(ToolBar4);
    viste->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    viste->addAction(TB_Map);
    viste->addAction(TB_Google);
    TB_Map->setChecked(true);
    ToolButton19 = ToolBar4->addAction(QStringLiteral("Punti sismici"));
    ToolButton19->setObjectName(QStringLiteral("ToolButton19"));
    ToolButton19->setVisible(false);
    connect(ToolButton19, &QAction::triggered, this, [this] { Protetto([this] { immagini_->ToolButton19Click(); }); });
    areaMappa->addWidget(ToolBar4);

    auto *vista = new QWidget(centro);
    vista->setObjectName(QStringLiteral("Panel4"));
    auto *rigaVista = new QHBoxLayout(vista);
    rigaVista->setContentsMargins(0, 0, 0, 0);
    Panel10 = new PannelloAmministrativo(vista);
    Panel7 = new PannelloGeografico(vista);
    // Both option panels start hidden; Map, added with stretch 1, takes the width they leave.
    Panel10->hide();
    Panel7->hide();
    Map = new ControlloMappa(vista);
    Map->setObjectName(QStringLiteral("Map"));
    Map->setAccessibleName(QStringLiteral("Mappa"));
    rigaVista->addWidget(Panel10);
    rigaVista->addWidget(Panel7);
    rigaVista->addWidget(Map, 1);
    areaMappa->addWidget(vista, 1);

    StatusBar1 = new BarraStatoMappa(centro);
    areaMappa->addWidget(StatusBar1);
    Panel9 = new LegendaGriglia(centro);
    areaMappa->addWidget(Panel9);
    Panel3 = new PannelloRisultati(centro);
    areaMappa->addWidget(Panel3);
    riga->addLayout(areaMappa, 1);

    colonnaSito = new ColonnaSito(centro);
    riga->addWidget(colonnaSito);
    setCentralWidget(centro);
}

void TFMapMain::FormCreate() {
    Map->SetShapeDrawingMethod(0);
    Map->SetSendMouseMove(true);
    Map->SetSendMouseUp(true);
    // The map reports moves and releases but not presses, set before CollegaPuntatore connects the
    // pointer tools.
    Map->SetSendMouseDown(false);
    CollegaPuntatore();

    modello_->ImpostaNormativa(Norm_DM2008);
    // "per Coordinate" with WGS84: the lists stay disabled until "per Località".
    for (QWidget *elenco : {static_cast<QWidget *>(colonnaSito->cmb_Reg), static_cast<QWidget *>(colonnaSito->cmb_Prov),
                            static_cast<QWidget *>(colonnaSito->cmb_Com), static_cast<QWidget *>(colonnaSito->cmb_ComUt)})
        colonnaSito->AbilitaVoce(elenco, false);
    ComboBox2CloseUp();
    engine::CaricaGeoDati();
    elenchi_->ImpostaComuni(archivio::LeggeDatabaseComuni(engine::MotoreGIS.CartellaDll));
    localita_->CaricaLocalitaUtente();
    localita_->RiempieLocalitaUtente();
    colonnaSito->StaticText1->setText(AvvisoElenchi(LeggeEdizioneElenchi(engine::MotoreGIS.CartellaDll)));
    opzioni_->Carica();

    ShapefileBase base;
    const VisibilitaIniziale visibilita{Panel7->CB_VisGriglia->isChecked(), Panel7->CheckBox5->isChecked(),
                                        Panel7->CheckBox3->isChecked()};
    // CaricaLayer returns the base files it could not load; the handles it fills in base are
    // copied into the form's fields below.
    const auto mancanti = CaricaLayer(*Map, engine::MotoreGIS.CartellaDll, opz(), visibilita, base);
    sf_REG = base.sf_REG;
    sf_PROV = base.sf_PROV;
    sf_COM = base.sf_COM;
    sf_Grid = base.sf_Grid;
    sf_Road = base.sf_Road;
    sf_Laghi = base.sf_Laghi;
    sf_Fiumi = base.sf_Fiumi;
    // idLayer moves on by kNumLayerBase - 1, past the base layers just loaded.
    idLayer += kNumLayerBase - 1;
    // Every province of the installed lists, not a fixed older list: a
    // province that no longer exists would list no municipality.
    elenchi_->CaricaProvince();
    // Thrown after the lists and layers are loaded, so the constructor fails and the window never
    // opens; other missing layers are only marked in the geographic panel.
    RichiedeLayerAmministrativi(mancanti);
    Panel7->SegnalaStratiMancanti(mancanti);
    const AvvisoLayerDanneggiati danni = AvvisoDanni(base);
    StatusBar1->ImpostaAvvisoLayer(danni.barraStato);
    // Kept for showEvent, which shows it once the window is up.
    avvisoDanni_ = danni.messaggio;

    griglia_->Colora();
    shpHandle = -1;
    // Handles of -1 mean no selection, so the first zoom shows the whole map.
    layerHandle = -1;
}

void TFMapMain::showEvent(QShowEvent *evento) {
    QMainWindow::showEvent(evento);
    // mostrata_ makes FormShow run on the first show only.
    if (!mostrata_) {
        mostrata_ = true;
        FormShow();
        // Once, when the form is up: the status line keeps the notice.
        if (!avvisoDanni_.isEmpty())
            QTimer::singleShot(0, this, [this] { scelte_->Messaggio(this, avvisoDanni_); });
    }
}

void TFMapMain::resizeEvent(QResizeEvent *evento) {
    QMainWindow::resizeEvent(evento);
    // Before the first show the layers are being loaded and FormShow zooms.
    if (!mostrata_) return;
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::FormShow() {
    setWindowTitle(QStringLiteral("Zentavo ") + QString::fromLatin1(libreria::kVersioneZentavo));
    Map->SetBackColor(kColoreMare);
    ColonnaSito &c = *colonnaSito;
    Protetto([&] {
        // The WGS84 fields are converted to ED50 for NxTextItem5 and NxTextItem6, then passed on
        // unchanged as WGS84.
        const double lon = LeggeNumeroCampo(c.Edit1), lat = LeggeNumeroCampo(c.Edit2);
        const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(static_cast<float>(lon), static_cast<float>(lat));
        ScriveCoordinata(c.NxTextItem5, ed50.lon);
        ScriveCoordinata(c.NxTextItem6, ed50.lat);
        AggiornaCoordinate(false, lon, lat);
    });
    // The cursor mode is reset before zoom-in is chosen, and the zoom-in button is checked to
    // match.
    Map->SetCursorMode(kCursoreNessuno);
    azioni->TB_ZoomPiu->setChecked(true);
    Map->SetCursorMode(kCursoreZoomPiu);
    c.Panel8->hide();
    c.NxTextItem3->hide();
    c.Edit3->hide();
    Map->setFocus();
    AllineaMappa();
    ZoomSelezione();
    c.SelezionaModalita();
    setWindowState(windowState() | Qt::WindowMaximized);
    c.SB_CalcAlt->hide();
    // Disabled as well as hidden when either coordinate reads 0.
    if (LeggeNumeroCampo(c.Edit1) == 0 || LeggeNumeroCampo(c.Edit2) == 0) c.SB_CalcAlt->setEnabled(false);
}

void TFMapMain::closeEvent(QCloseEvent *evento) {
    // While "CHIUDI" writes its files the window stays; it closes itself.
    if (chiusuraInCorso_) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
    // A close that goes through also ends the modal loop, if one is running.
    if (cicloModale_) cicloModale_->quit();
}

void TFMapMain::ZoomSelezione() {
    // A negative handle in either means no selection: the map zooms to its full extent.
    if (shpHandle < 0 || layerHandle < 0)
        Map->ZoomToMaxExtents();
    else
        Map->ZoomToShape(layerHandle, shpHandle);
}

void TFMapMain::AllineaMappa() {
    // The layout keeps the map filling the view area; settling it now lets the
    // zoom that follows see the map's new size.
    centralWidget()->layout()->activate();
}

void TFMapMain::MostraPannelloAmministrativo() {
    Panel7->hide();
    Panel10->show();
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::MostraPannelloGeografico() {
    Panel10->hide();
    Panel7->show();
    // The grid is hidden while the panel is open; "GRIGLIA" keeps its check
    // and shows it again when clicked.
    Map->SetLayerVisible(kLayerGriglia, false);
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::ChiudiPannelloAmministrativo() {
    Panel10->hide();
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::ChiudiPannelloGeografico() {
    Panel7->hide();
    AllineaMappa();
    ZoomSelezione();
}

void TFMapMain::MostraAvvertenze() {
    TFWarn avvertenze(this);
    avvertenze.exec();
}

void TFMapMain::RichiestaHelp() {
    // The dialog never shows help itself: the caller's application does, at
    // the help index. Without one it refuses, once at a time.
    if (MainApp) {
        // The help index is context 0; a calling application without a help callback gets neither
        // help nor the message.
        if (MainApp->MostraHelp) MainApp->MostraHelp(MainApp->contesto, 0);
        return;
    }
    // MsgHlpVis stops a second message while the first one's modal box is open.
    if (MsgHlpVis) return;
    MsgHlpVis = true;
    scelte_->Messaggio(this, QStringLiteral("La guida di zentavo non è disponibile quando richiamato da un altro "
                                            "programma. Eseguire zentavo ed avviare la guida."));
    MsgHlpVis = false;
}

}  // namespace zentavo::mappa
