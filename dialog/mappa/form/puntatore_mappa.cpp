/*
 * Routes the local map's mouse events to four pointer tools and turns their results into drawings,
 * signals and column updates. Collega sends map presses and releases to each active tool's Clic,
 * sends moves to PuntatoreMosso, and connects the tools' signals and the toolbar buttons to the
 * handlers here. Each button toggle calls AggiornaStrumenti, which recomputes the active tools
 * from the buttons' checked state. Handler exceptions go through Protetto and come out as the
 * Errore signal. A measurement starts from OrigineMisura. DisegnaMisura redraws it and writes the
 * distance to the column field and the site model.
 */
#include "form/puntatore_mappa.hpp"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "controllo/controllo_mappa.hpp"
#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/modello_sito.hpp"
#include "form/segni_mappa.hpp"
#include "form/strumenti_puntatore.hpp"

namespace zentavo::mappa {

namespace {

constexpr ColoreWin kCiano = RGBWin(0, 255, 255);
constexpr ColoreWin kBlu = RGBWin(0, 0, 255);
// Point size of the measurement's end points.
constexpr int kPuntoMisura = 5;
// Line width of the measurement segment.
constexpr int kLineaMisura = 3;

// Statute miles per degree of latitude, and kilometres per mile.
constexpr double kMigliaPerGrado = 69.172;
// Converts the miles of kMigliaPerGrado into kilometres.
constexpr double kKmPerMiglio = 1.609344;

}  // namespace

// Example: 123.456 km has three whole digits, so one decimal, "123.5", padded to "123.50 Km".
// 1234.5 km gets zero decimals, then a point and "00" are added. From 1000 km up the count stays
// 4, so the decimals stay 0.
QString TestoDistanza(double km) {
    // The negated test also sends NaN here. For example, 0.5 km becomes 500 with no decimals,
    // giving "500 m".
    if (!(km > 1)) return Formato(km * 1000, 0, 0) + QStringLiteral(" m");
    // Four significant digits, but never more than two decimals, rounded once
    // ("1.23", "55.66", "123.5"), then shown with two decimals ("123.50").
    const int cifreIntere = km < 10 ? 1 : km < 100 ? 2 : km < 1000 ? 3 : 4;
    const int decimali = std::clamp(4 - cifreIntere, 0, 2);
    QString testo = Formato(km, 0, decimali);
    // With zero decimals the number has no point, so one is added before the two padding zeros.
    if (decimali == 0) testo += QLatin1Char('.');
    return testo + QString(2 - decimali, QLatin1Char('0')) + QStringLiteral(" Km");
}

// Flat approximation of the distance. Example: both points at latitude 45 and one degree of
// longitude apart gives dx = 69.172 × 0.7071 ≈ 48.91 miles, about 78.72 km. Only lat2 scales the
// longitude, so swapping the points can change the result slightly.
double DistanzaMisuraKm(double lon1, double lat1, double lon2, double lat2) {
    const double dy = std::abs(lat2 - lat1) * kMigliaPerGrado;
    const double dx = std::abs(lon2 - lon1) * kMigliaPerGrado * std::cos(lat2 * std::numbers::pi / 180);
    return kKmPerMiglio * std::sqrt(dx * dx + dy * dy);
}

// Each tool is parented to this object. The measurement tool gets a callback, so its start point
// is decided here at press time. Collega runs last, once every member it connects exists.
PuntatoreMappa::PuntatoreMappa(ControlloMappa &mappa, AzioniMappa &azioni, ColonnaSito &colonna,
                               BarraStatoMappa &barraStato, ModelloSito &modello, ElenchiSito &elenchi,
                               MappaOnLine &web, const QAction &vistaOnLine, QObject *genitore)
    : QObject(genitore),
      mappa_(mappa),
      azioni_(azioni),
      colonna_(colonna),
      barraStato_(barraStato),
      modello_(modello),
      elenchi_(elenchi),
      web_(web),
      vistaOnLine_(vistaOnLine),
      sceltaSito_(new StrumentoSceltaSito(this)),
      sceltaAmministrativa_(new StrumentoSceltaAmministrativa(this)),
      calcoloIstantaneo_(new StrumentoCalcoloIstantaneo(this)),
      misura_(new StrumentoMisura([this](QPoint punto) { return OrigineMisura(punto); }, this)) {
    Collega();
}

QPointF PuntatoreMappa::InMappa(QPoint punto) const {
    double lon = 0, lat = 0;
    // Map pixel to map coordinates, done by the control itself.
    mappa_.PixelToProj(punto.x(), punto.y(), lon, lat);
    return {lon, lat};
}

void PuntatoreMappa::Collega() {
    // Each tool on its own: a pick that fails must not skip the measurement
    // step (which would leave a measurement half-counted).
    const auto clic = [this](int, int, int x, int y) {
        for (StrumentoPuntatore *strumento : {static_cast<StrumentoPuntatore *>(sceltaSito_),
                                              static_cast<StrumentoPuntatore *>(sceltaAmministrativa_),
                                              static_cast<StrumentoPuntatore *>(misura_)})
            if (strumento->Attivo()) Protetto([&] { strumento->Clic(QPoint(x, y)); });
    };
    // Press and release share one handler; each tool decides what a click means for it.
    connect(&mappa_, &ControlloMappa::MouseDown, this, clic);
    connect(&mappa_, &ControlloMappa::MouseUp, this, clic);
    // Moves are guarded too, so a failure while updating the status bar or a tool reaches Errore
    // instead of the map's event.
    connect(&mappa_, &ControlloMappa::MouseMove, this, [this](int, int, int x, int y) {
        Protetto([&] { PuntatoreMosso(QPoint(x, y)); });
    });

    connect(sceltaSito_, &StrumentoSceltaSito::SitoScelto, this, &PuntatoreMappa::SelezionaSito);
    connect(sceltaAmministrativa_, &StrumentoSceltaAmministrativa::UnitaScelta, this,
            &PuntatoreMappa::SelezioneAmministrativa);
    connect(calcoloIstantaneo_, &StrumentoCalcoloIstantaneo::Calcola, this, [this](QPoint p) {
        try {
            CalcoloIstantaneo(p);
        } catch (...) {
            // One message, not one per move: the tool lets go first.
            const std::exception_ptr errore = std::current_exception();
            // setChecked emits toggled, not triggered. AggiornaStrumenti then switches the tool
            // off, and TB_HintClick is called directly to restore the zoom cursor.
            azioni_.TB_Hint->setChecked(false);
            TB_HintClick();
            // Rethrowing inside Protetto turns the saved exception into a single Errore after the
            // tool has already stopped.
            Protetto([errore] { std::rethrow_exception(errore); });
        }
    });
    connect(misura_, &StrumentoMisura::Iniziata, this, [this](QPointF inizio) {
        // The start point gets its own drawing as soon as the measurement begins.
        mappa_.NewDrawing(kDisegnoMappa);
        mappa_.DrawPoint(inizio.x(), inizio.y(), kPuntoMisura, kCiano);
    });
    connect(misura_, &StrumentoMisura::Misurata, this, &PuntatoreMappa::DisegnaMisura);
    connect(misura_, &StrumentoMisura::Finita, this, [this](QPointF inizio, std::optional<QPoint> fine) {
        // Without an end point nothing is redrawn; only the mode is reset below.
        if (fine) {
            const QPointF punto = InMappa(*fine);
            mappa_.NewDrawing(kDisegnoMappa);
            mappa_.DrawPoint(inizio.x(), inizio.y(), kPuntoMisura, kCiano);
            mappa_.DrawPoint(punto.x(), punto.y(), kPuntoMisura, kCiano);
        }
        // Ended: the last drawing stays, the cross cursor too, until the
        // button is pressed again or a zoom tool is chosen.
        mappa_.SetSendMouseDown(false);
        // setChecked emits toggled, not clicked, so SB_CalcDistClick's clean-up branch does not
        // run. The call below still updates the tools when the button was already up and no toggle
        // fired.
        colonna_.SB_CalcDist->setChecked(false);
        AggiornaStrumenti();
    });

    // The site pick and the administrative pick release each other; neither
    // needs to be down.
    auto *strumenti = new QActionGroup(this);
    // Checking one of the two unchecks the other, but both may be up at once.
    strumenti->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    strumenti->addAction(azioni_.TB_Punt);
    strumenti->addAction(azioni_.TB_Admin);
    const std::pair<QAction *, void (PuntatoreMappa::*)()> pulsanti[] = {
        {azioni_.TB_Hint, &PuntatoreMappa::TB_HintClick},
        {azioni_.TB_Punt, &PuntatoreMappa::TB_PuntClick},
        {azioni_.TB_Admin, &PuntatoreMappa::TB_AdminClick}};
    for (const auto &[pulsante, metodo] : pulsanti) {
        pulsante->setEnabled(true);
        // The table is local to Collega, so `metodo` is copied into the lambda. Connecting to
        // triggered means that a programmatic setChecked does not rerun these methods.
        connect(pulsante, &QAction::triggered, this, [this, metodo = metodo] { Protetto([this, metodo] { (this->*metodo)(); }); });
    }
    // toggled fires for both user and programmatic changes, so tool activity follows every change
    // of these buttons.
    for (QAction *pulsante : {azioni_.TB_Hint, azioni_.TB_Punt, azioni_.TB_Admin})
        connect(pulsante, &QAction::toggled, this, [this] { AggiornaStrumenti(); });
    colonna_.SB_CalcDist->setEnabled(true);
    connect(colonna_.SB_CalcDist, &QPushButton::clicked, this, [this] { Protetto([&] { SB_CalcDistClick(); }); });
    connect(colonna_.SB_CalcDist, &QPushButton::toggled, this, [this] { AggiornaStrumenti(); });
    // Switching to the online view turns the local measurement off, since the page's ruler takes
    // over.
    connect(&vistaOnLine_, &QAction::toggled, this, [this] { AggiornaStrumenti(); });
}

// Example: with "Seleziona sito" and "Calcola Distanza" both down, the site pick is off and the
// measurement is on, unless the online view is shown, in which case both are off.
void PuntatoreMappa::AggiornaStrumenti() {
    const bool misurando = colonna_.SB_CalcDist->isChecked() && !vistaOnLine_.isChecked();
    sceltaSito_->ImpostaAttivo(azioni_.TB_Punt->isChecked() && !colonna_.SB_CalcDist->isChecked());
    sceltaAmministrativa_->ImpostaAttivo(azioni_.TB_Admin->isChecked());
    calcoloIstantaneo_->ImpostaAttivo(azioni_.TB_Hint->isChecked());
    misura_->ImpostaAttivo(misurando);
}

void PuntatoreMappa::TB_HintClick() {
    // Unticked, the cursor goes back to zoom-in mode.
    mappa_.SetCursorMode(azioni_.TB_Hint->isChecked() ? kCursoreSelezione : kCursoreZoomPiu);
}

void PuntatoreMappa::TB_PuntClick() {
    // Unticking does nothing here; the cursor mode is left as it was.
    if (!azioni_.TB_Punt->isChecked()) return;
    mappa_.SetCursorMode(kCursoreSelezione);
    azioni_.RilasciaNavigazione();
    mappa_.ClearDrawings();
}

void PuntatoreMappa::TB_AdminClick() {
    mappa_.SetCursorMode(azioni_.TB_Admin->isChecked() ? kCursoreSelezione : kCursoreZoomPiu);
}

void PuntatoreMappa::SB_CalcDistClick() {
    if (vistaOnLine_.isChecked()) {  // the page's ruler
        web_.SB_CalcDistClickWeb();
        return;
    }
    // Press events are only sent while measuring, so the measurement's start reaches MouseDown.
    if (colonna_.SB_CalcDist->isChecked()) {
        mappa_.SetCursorMode(kCursoreNessuno);
        mappa_.SetMapCursor(kCursoreMappaCroce);
        mappa_.SetSendMouseDown(true);
        // All three navigation tools let go, not only "Zoom Più": none of
        // them acts while measuring, and none should look as if it did.
        azioni_.RilasciaNavigazione();
    } else {
        // Leaving measurement mode clears its drawings and returns the map to zoom-in, with the
        // matching button down.
        mappa_.ClearDrawings();
        mappa_.SetMapCursor(kCursoreMappaPredefinito);
        mappa_.SetCursorMode(kCursoreZoomPiu);
        mappa_.SetSendMouseDown(false);
        azioni_.TB_ZoomPiu->setChecked(true);
    }
}

void PuntatoreMappa::PuntatoreMosso(QPoint punto) {
    const QPointF p = InMappa(punto);
    // Status pane 0 shows the coordinates on every move, whatever tool is active.
    barraStato_.ImpostaPannello(0, QStringLiteral("Longitudine = ") + FormatoCoordinata(p.x()) +
                                       QStringLiteral("° - Latitudine = ") + FormatoCoordinata(p.y()) + "°");
    // Only the instant calculation and the measurement follow the pointer; the pick tools act on
    // clicks alone.
    for (StrumentoPuntatore *strumento : {static_cast<StrumentoPuntatore *>(calcoloIstantaneo_),
                                          static_cast<StrumentoPuntatore *>(misura_)})
        if (strumento->Attivo()) strumento->Mosso(punto);
    emit Mosso();
}

QPointF PuntatoreMappa::OrigineMisura(QPoint punto) const {
    // With a site the measurement starts there, wherever the press is: the
    // site applied, never coordinates still being typed. By coordinates, a
    // site at 0, 0 is none; by the lists, none while "Comune" shows its
    // placeholder.
    const DatiSito &dati = modello_.Dati();
    const PuntoWgs84 sito = dati.wgs84;
    // Example: by coordinates with lon 12.5, lat 41.9, the start is the site. With lon 0, lat 0,
    // it is the pressed point. In other modes, index 0 of cmb_Com is the placeholder.
    const bool dalSito = dati.modalita == ModalitaSito::PerCoordinate ? !(sito.lon == 0 && sito.lat == 0)
                                                                      : colonna_.cmb_Com->currentIndex() != 0;
    return dalSito ? QPointF(sito.lon, sito.lat) : InMappa(punto);
}

void PuntatoreMappa::CalcoloIstantaneo(QPoint punto) {
    const QPointF p = InMappa(punto);
    emit CalcoloRichiesto(p.x(), p.y());
}

void PuntatoreMappa::SelezionaSito(QPoint punto) {
    const QPointF p = InMappa(punto);
    emit SitoScelto(p.x(), p.y());
}

// Only the first visible layer, checked in the order regions, provinces, municipalities, decides
// which list entry is chosen.
void PuntatoreMappa::SelezioneAmministrativa(QPoint punto) {
    ColonnaSito &c = colonna_;
    const QPointF p = InMappa(punto);
    // The first shape of the layer that holds the point, -1 when none.
    const auto scelta = [&](int layer) {
        const std::shared_ptr<Shapefile> sf = mappa_.LayerShapefile(layer);
        // A layer without a shapefile skips the loop and yields -1. With overlapping shapes, the
        // lowest index wins.
        for (int forma = 0; sf && forma < sf->NumShapes(); ++forma)
            if (sf->PointInShape(forma, p.x(), p.y())) return forma;
        return -1;
    };
    if (mappa_.LayerVisible(kLayerRegioni)) {
        elenchi_.SelezionaRegione(scelta(kLayerRegioni));
        c.AbilitaVoce(c.cmb_Reg, true);
        c.AbilitaVoce(c.cmb_Prov, true);
    } else if (mappa_.LayerVisible(kLayerProvince)) {
        elenchi_.SelezionaProvincia(scelta(kLayerProvince));
        c.AbilitaVoce(c.cmb_Com, true);
    } else if (mappa_.LayerVisible(kLayerComuni)) {
        elenchi_.SelezionaComune(scelta(kLayerComuni));
        c.AbilitaVoce(c.cmb_Com, true);
    }
    // Emitted even when no administrative layer is visible and nothing was selected.
    emit UnitaScelta();
}

void PuntatoreMappa::DisegnaMisura(QPointF inizio, QPoint punto) {
    ColonnaSito &c = colonna_;
    const QPointF fine = InMappa(punto);
    const double lon1 = inizio.x(), lat1 = inizio.y(), lon2 = fine.x(), lat2 = fine.y();
    const double km = DistanzaMisuraKm(lon1, lat1, lon2, lat2);

    mappa_.ClearDrawings();
    // The first drawing holds the site marker and, below, the label; its handle is kept for those
    // calls.
    const int strato = mappa_.NewDrawing(kDisegnoMappa);
    DisegnaSito(mappa_, lon1, lat1);
    // A second drawing carries the end points and the segment.
    mappa_.NewDrawing(kDisegnoMappa);
    mappa_.DrawPoint(lon1, lat1, kPuntoMisura, kCiano);
    mappa_.DrawPoint(lon2, lat2, kPuntoMisura, kCiano);
    mappa_.DrawLine(lon1, lat1, lon2, lat2, kLineaMisura, kBlu);
    mappa_.DrawingLabelsShadow(strato, true);
    const double mezzoLon = (lon1 + lon2) / 2, mezzoLat = (lat1 + lat2) / 2;
    const bool chilometri = km > 1;
    // The label sits at the segment's midpoint. It is justified left for kilometres and right for
    // metres.
    mappa_.AddDrawingLabel(strato, TestoDistanza(km), kBlu, mezzoLon, mezzoLat,
                           chilometri ? kGiustificaSinistra : kGiustificaDestra);
    // The field's number, in the unit its caption names, is what the caller's
    // record gets.
    const QString distanza = Formato(chilometri ? km : km * 1000, 0, 2);
    c.NxTextItem8->setText(distanza);
    // The model gets the number parsed back from the field's text, 0 if it cannot be read, so it
    // matches the rounding shown.
    modello_.ImpostaDistanzaCosta(static_cast<float>(LeggeNumeroTesto(distanza).value_or(0)));
    const QString didascalia =
        chilometri ? QStringLiteral("Distanza dalla costa [km]") : QStringLiteral("Distanza dalla costa [m]");
    c.didascaliaDistanzaCosta->setText(didascalia);
    c.NxTextItem8->setAccessibleName(didascalia);
}

}  // namespace zentavo::mappa
