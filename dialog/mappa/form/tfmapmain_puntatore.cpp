// TFMapMain: the pointer on the local map. The tool buttons choose which
// pointer tools (strumenti_puntatore.hpp) are active; the map's events go to
// them, and their reports land here: site pick, administrative pick, instant
// calculation, distance measuring. The status bar shows where the pointer is.
//
// The map reports a press (only while measuring) and a release alike: each
// is a click for every active tool, in the order site pick, administrative
// pick, measurement step.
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

#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/strumenti_puntatore.hpp"
#include "form/mappa_on_line.hpp"
#include "form/segni_mappa.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::mappa {

namespace {

constexpr ColoreWin kCiano = RGBWin(0, 255, 255);
constexpr ColoreWin kBlu = RGBWin(0, 0, 255);
constexpr int kPuntoMisura = 5;
constexpr int kLineaMisura = 3;

// Statute miles per degree of latitude, and kilometres per mile.
constexpr double kMigliaPerGrado = 69.172;
constexpr double kKmPerMiglio = 1.609344;

}  // namespace

QString TestoDistanza(double km) {
    if (!(km > 1)) return Formato(km * 1000, 0, 0) + QStringLiteral(" m");
    // Four significant digits, but never more than two decimals, rounded once
    // ("1.23", "55.66", "123.5"), then shown with two decimals ("123.50").
    const int cifreIntere = km < 10 ? 1 : km < 100 ? 2 : km < 1000 ? 3 : 4;
    const int decimali = std::clamp(4 - cifreIntere, 0, 2);
    QString testo = Formato(km, 0, decimali);
    if (decimali == 0) testo += QLatin1Char('.');
    return testo + QString(2 - decimali, QLatin1Char('0')) + QStringLiteral(" Km");
}

double DistanzaMisuraKm(double lon1, double lat1, double lon2, double lat2) {
    const double dy = std::abs(lat2 - lat1) * kMigliaPerGrado;
    const double dx = std::abs(lon2 - lon1) * kMigliaPerGrado * std::cos(lat2 * std::numbers::pi / 180);
    return kKmPerMiglio * std::sqrt(dx * dx + dy * dy);
}

void TFMapMain::CollegaPuntatore() {
    ColonnaSito &c = *colonnaSito;
    sceltaSito_ = new StrumentoSceltaSito(this);
    sceltaAmministrativa_ = new StrumentoSceltaAmministrativa(this);
    calcoloIstantaneo_ = new StrumentoCalcoloIstantaneo(this);
    misura_ = new StrumentoMisura([this](QPoint punto) { return OrigineMisura(punto); }, this);

    // Each tool on its own: a pick that fails must not skip the measurement
    // step (which would leave a measurement half-counted).
    const auto clic = [this](int, int, int x, int y) {
        for (StrumentoPuntatore *strumento : {static_cast<StrumentoPuntatore *>(sceltaSito_),
                                              static_cast<StrumentoPuntatore *>(sceltaAmministrativa_),
                                              static_cast<StrumentoPuntatore *>(misura_)})
            if (strumento->Attivo()) Protetto([&] { strumento->Clic(QPoint(x, y)); });
    };
    connect(Map, &ControlloMappa::MouseDown, this, clic);
    connect(Map, &ControlloMappa::MouseUp, this, clic);
    connect(Map, &ControlloMappa::MouseMove, this, [this](int, int, int x, int y) {
        Protetto([&] { PuntatoreMosso(QPoint(x, y)); });
    });

    connect(sceltaSito_, &StrumentoSceltaSito::SitoScelto, this, [this](QPoint p) { SelezionaSito(p.x(), p.y()); });
    connect(sceltaAmministrativa_, &StrumentoSceltaAmministrativa::UnitaScelta, this,
            [this](QPoint p) { SelezioneAmministrativa(p.x(), p.y()); });
    connect(calcoloIstantaneo_, &StrumentoCalcoloIstantaneo::Calcola, this, [this](QPoint p) {
        try {
            CalcoloIstantaneo(p);
        } catch (...) {
            // One message, not one per move: the tool lets go first.
            const std::exception_ptr errore = std::current_exception();
            azioni->TB_Hint->setChecked(false);
            TB_HintClick();
            Protetto([errore] { std::rethrow_exception(errore); });
        }
    });
    connect(misura_, &StrumentoMisura::Iniziata, this, [this](QPointF inizio) {
        Map->NewDrawing(kDisegnoMappa);
        Map->DrawPoint(inizio.x(), inizio.y(), kPuntoMisura, kCiano);
    });
    connect(misura_, &StrumentoMisura::Misurata, this, [this](QPointF inizio, QPoint p) { DisegnaMisura(inizio, p); });
    connect(misura_, &StrumentoMisura::Finita, this, [this](QPointF inizio, std::optional<QPoint> fine) {
        if (fine) {
            double lon = 0, lat = 0;
            Map->PixelToProj(fine->x(), fine->y(), lon, lat);
            Map->NewDrawing(kDisegnoMappa);
            Map->DrawPoint(inizio.x(), inizio.y(), kPuntoMisura, kCiano);
            Map->DrawPoint(lon, lat, kPuntoMisura, kCiano);
        }
        // Ended: the last drawing stays, the cross cursor too, until the
        // button is pressed again or a zoom tool is chosen.
        Map->SetSendMouseDown(false);
        colonnaSito->SB_CalcDist->setChecked(false);
        AggiornaStrumenti();
    });

    // The site pick and the administrative pick release each other; neither
    // needs to be down.
    auto *strumenti = new QActionGroup(this);
    strumenti->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    strumenti->addAction(azioni->TB_Punt);
    strumenti->addAction(azioni->TB_Admin);
    const std::pair<QAction *, void (TFMapMain::*)()> pulsanti[] = {{azioni->TB_Hint, &TFMapMain::TB_HintClick},
                                                                    {azioni->TB_Punt, &TFMapMain::TB_PuntClick},
                                                                    {azioni->TB_Admin, &TFMapMain::TB_AdminClick}};
    for (const auto &[pulsante, metodo] : pulsanti) {
        pulsante->setEnabled(true);
        connect(pulsante, &QAction::triggered, this, [this, metodo = metodo] { Protetto([&] { (this->*metodo)(); }); });
    }
    for (QAction *pulsante : {azioni->TB_Hint, azioni->TB_Punt, azioni->TB_Admin})
        connect(pulsante, &QAction::toggled, this, [this] { AggiornaStrumenti(); });
    c.SB_CalcDist->setEnabled(true);
    connect(c.SB_CalcDist, &QPushButton::clicked, this, [this] { Protetto([&] { SB_CalcDistClick(); }); });
    connect(c.SB_CalcDist, &QPushButton::toggled, this, [this] { AggiornaStrumenti(); });
    connect(TB_Google, &QAction::toggled, this, [this] { AggiornaStrumenti(); });
}

void TFMapMain::AggiornaStrumenti() {
    const bool misurando = colonnaSito->SB_CalcDist->isChecked() && !TB_Google->isChecked();
    sceltaSito_->ImpostaAttivo(azioni->TB_Punt->isChecked() && !colonnaSito->SB_CalcDist->isChecked());
    sceltaAmministrativa_->ImpostaAttivo(azioni->TB_Admin->isChecked());
    calcoloIstantaneo_->ImpostaAttivo(azioni->TB_Hint->isChecked());
    misura_->ImpostaAttivo(misurando);
}

void TFMapMain::TB_HintClick() { Map->SetCursorMode(azioni->TB_Hint->isChecked() ? kCursoreSelezione : kCursoreZoomPiu); }

void TFMapMain::TB_PuntClick() {
    if (!azioni->TB_Punt->isChecked()) return;
    Map->SetCursorMode(kCursoreSelezione);
    azioni->RilasciaNavigazione();
    Map->ClearDrawings();
}

void TFMapMain::TB_AdminClick() {
    Map->SetCursorMode(azioni->TB_Admin->isChecked() ? kCursoreSelezione : kCursoreZoomPiu);
}

void TFMapMain::SB_CalcDistClick() {
    if (TB_Google->isChecked()) {  // the page's ruler
        web_->SB_CalcDistClickWeb();
        return;
    }
    if (colonnaSito->SB_CalcDist->isChecked()) {
        Map->SetCursorMode(kCursoreNessuno);
        Map->SetMapCursor(kCursoreMappaCroce);
        Map->SetSendMouseDown(true);
        // All three navigation tools let go, not only "Zoom Più": none of
        // them acts while measuring, and none should look as if it did.
        azioni->RilasciaNavigazione();
    } else {
        Map->ClearDrawings();
        Map->SetMapCursor(kCursoreMappaPredefinito);
        Map->SetCursorMode(kCursoreZoomPiu);
        Map->SetSendMouseDown(false);
        azioni->TB_ZoomPiu->setChecked(true);
    }
}

void TFMapMain::PuntatoreMosso(QPoint punto) {
    double lon = 0, lat = 0;
    Map->PixelToProj(punto.x(), punto.y(), lon, lat);
    StatusBar1->ImpostaPannello(0, QStringLiteral("Longitudine = ") + FormatoCoordinata(lon) +
                                       QStringLiteral("° - Latitudine = ") + FormatoCoordinata(lat) + "°");
    for (StrumentoPuntatore *strumento : {static_cast<StrumentoPuntatore *>(calcoloIstantaneo_),
                                          static_cast<StrumentoPuntatore *>(misura_)})
        if (strumento->Attivo()) strumento->Mosso(punto);
    MostraNomi();
}

QPointF TFMapMain::OrigineMisura(QPoint punto) const {
    double lon = 0, lat = 0;
    Map->PixelToProj(punto.x(), punto.y(), lon, lat);
    // With a site the measurement starts there, wherever the press is: the
    // site applied, never coordinates still being typed. By coordinates, a
    // site at 0, 0 is none; by the lists, none while "Comune" shows its
    // placeholder.
    const PuntoWgs84 sito = Sito().wgs84;
    const bool dalSito = Sito().modalita == ModalitaSito::PerCoordinate ? !(sito.lon == 0 && sito.lat == 0)
                                                                       : colonnaSito->cmb_Com->currentIndex() != 0;
    return dalSito ? QPointF(sito.lon, sito.lat) : QPointF(lon, lat);
}

void TFMapMain::CalcoloIstantaneo(QPoint punto) {
    double lon = 0, lat = 0;
    Map->PixelToProj(punto.x(), punto.y(), lon, lat);
    // Names only: the lists, the drawings and the highlight stay as they are.
    // The altitude is the municipality's under the pointer, not the list's.
    ImpostaUnita(sf_COM ? CercaComuneDelPunto(Comuni(), *sf_COM, lon, lat) : ComuneDelPunto{});
    AggiornaSito(false, lon, lat);
    MostraNomi();
}

void TFMapMain::SelezionaSito(int x, int y) {
    ColonnaSito &c = *colonnaSito;
    double lon = 0, lat = 0;
    Map->PixelToProj(x, y, lon, lat);
    const ComuneDelPunto trovato = ElenchiDelPunto(lon, lat);
    AggiornaSito(true, lon, lat);
    azioni->TB_Hint->setChecked(false);
    c.Radiogroup1->setCurrentIndex(0);
    for (QWidget *elenco : {static_cast<QWidget *>(c.cmb_Reg), static_cast<QWidget *>(c.cmb_Prov),
                            static_cast<QWidget *>(c.cmb_Com), static_cast<QWidget *>(c.cmb_ComUt)})
        c.AbilitaVoce(elenco, false);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lon, lat);
    EvidenziaComune(trovato.comune);
    if (trovato.comune >= 0) {
        layerHandle = kLayerComuni;
        shpHandle = trovato.comune;
    }
    MostraNomi();
}

void TFMapMain::SelezioneAmministrativa(int x, int y) {
    ColonnaSito &c = *colonnaSito;
    double lon = 0, lat = 0;
    Map->PixelToProj(x, y, lon, lat);
    // The first shape of the layer that holds the point, -1 when none.
    const auto scelta = [&](int layer) {
        const std::shared_ptr<Shapefile> sf = Map->LayerShapefile(layer);
        for (int forma = 0; sf && forma < sf->NumShapes(); ++forma)
            if (sf->PointInShape(forma, lon, lat)) return forma;
        return -1;
    };
    if (Map->LayerVisible(kLayerRegioni)) {
        elenchi_->SelezionaRegione(scelta(kLayerRegioni));
        c.AbilitaVoce(c.cmb_Reg, true);
        c.AbilitaVoce(c.cmb_Prov, true);
    } else if (Map->LayerVisible(kLayerProvince)) {
        elenchi_->SelezionaProvincia(scelta(kLayerProvince));
        c.AbilitaVoce(c.cmb_Com, true);
    } else if (Map->LayerVisible(kLayerComuni)) {
        elenchi_->SelezionaComune(scelta(kLayerComuni));
        c.AbilitaVoce(c.cmb_Com, true);
    }
    AggiornaSito(true, LeggeCoordinata(c.Edit1, "longitudine"), LeggeCoordinata(c.Edit2, "latitudine"));
}

void TFMapMain::DisegnaMisura(QPointF inizio, QPoint punto) {
    ColonnaSito &c = *colonnaSito;
    double lon2 = 0, lat2 = 0;
    Map->PixelToProj(punto.x(), punto.y(), lon2, lat2);
    const double lon1 = inizio.x(), lat1 = inizio.y();
    const double km = DistanzaMisuraKm(lon1, lat1, lon2, lat2);

    Map->ClearDrawings();
    const int strato = Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lon1, lat1);
    Map->NewDrawing(kDisegnoMappa);
    Map->DrawPoint(lon1, lat1, kPuntoMisura, kCiano);
    Map->DrawPoint(lon2, lat2, kPuntoMisura, kCiano);
    Map->DrawLine(lon1, lat1, lon2, lat2, kLineaMisura, kBlu);
    Map->DrawingLabelsShadow(strato, true);
    const double mezzoLon = (lon1 + lon2) / 2, mezzoLat = (lat1 + lat2) / 2;
    const bool chilometri = km > 1;
    Map->AddDrawingLabel(strato, TestoDistanza(km), kBlu, mezzoLon, mezzoLat,
                         chilometri ? kGiustificaSinistra : kGiustificaDestra);
    // The field's number, in the unit its caption names, is what the caller's
    // record gets.
    const QString distanza = Formato(chilometri ? km : km * 1000, 0, 2);
    c.NxTextItem8->setText(distanza);
    modello_->ImpostaDistanzaCosta(static_cast<float>(LeggeNumeroTesto(distanza).value_or(0)));
    const QString didascalia =
        chilometri ? QStringLiteral("Distanza dalla costa [km]") : QStringLiteral("Distanza dalla costa [m]");
    c.didascaliaDistanzaCosta->setText(didascalia);
    c.NxTextItem8->setAccessibleName(didascalia);
}

}  // namespace zentavo::mappa
