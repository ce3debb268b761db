// TFMapMain: the site column. The input modes and their locks, the datum
// choice, the work data, "APPLICA", and the routines that place a site on
// the map: which municipality holds a point, the highlight.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/immagini_sito.hpp"
#include "form/localita_utente.hpp"
#include "form/pannello_risultati.hpp"
#include "form/rapporto_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/segni_mappa.hpp"
#include "form/tfmapmain.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/testo/numeri_testo.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

namespace {

enum Modalita : int { kPerCoordinate = 0, kPerLocalita = 1, kUtente = 2 };

constexpr ColoreWin kGiallo = RGBWin(255, 255, 0);

}  // namespace

void TFMapMain::CollegaSito() {
    ColonnaSito &c = *colonnaSito;
    connect(c.Radiogroup1, &QComboBox::activated, this, [this] { Protetto([this] { Radiogroup1CloseUp(); }); });
    connect(&c, &ColonnaSito::VoceCambiata, this,
            [this](QWidget *voce) { Protetto([this, voce] { NextInspector1Change(voce); }); });
    connect(c.ComboBox2, &QComboBox::activated, this, [this] { Protetto([this] { ComboBox2CloseUp(); }); });
    connect(&c, &ColonnaSito::ComuneLasciato, this, [this] { Protetto([this] { NextInspector1UnselectItem(); }); });
    connect(c.SB_Applica, &QPushButton::clicked, this, [this] { Protetto([this] { SB_ApplicaClick(); }); });
    connect(c.cmb_Reg, &QComboBox::activated, this, [this] { Protetto([this] { elenchi_->cmb_RegSelect(); }); });
    connect(c.cmb_Prov, &QComboBox::activated, this, [this] { Protetto([this] { elenchi_->cmb_ProvSelect(); }); });
    connect(c.cmb_Com, &QComboBox::activated, this, [this] { Protetto([this] { elenchi_->cmb_ComCloseUp(); }); });
    connect(c.cmb_ComUt, &QComboBox::activated, this, [this] { Protetto([this] { localita_->cmb_ComUtCloseUp(); }); });
    connect(c.ToolButton13, &QToolButton::clicked, this, [this] { Protetto([this] { localita_->ToolButton13Click(); }); });
    connect(c.ToolButton16, &QToolButton::clicked, this, [this] { Protetto([this] { localita_->ToolButton16Click(); }); });
    connect(c.ToolButton17, &QToolButton::clicked, this, [this] { Protetto([this] { localita_->ToolButton17Click(); }); });
    connect(c.ToolButton7, &QToolButton::clicked, this, [this] { Protetto([this] { localita_->ToolButton7Click(); }); });
    connect(c.SB_Chiudi, &QPushButton::clicked, this, [this] { Protetto([this] { ChiudiDialogo(); }); });
    connect(c.SB_Annulla, &QPushButton::clicked, this, [this] { Protetto([this] { SB_AnnullaClick(); }); });

    const std::pair<QAction *, std::function<void()>> comandi[] = {
        {azioni->Action10, [this] { rapporto_->ToolButton10Click(); }},
        {azioni->Action11, [this] { rapporto_->ToolButton11Click(); }},
        {azioni->Action12, [this] { immagini_->TB_SalvaImmClick(); }},
        {azioni->TB_SalvaCartina, [this] { immagini_->TB_SalvaImmClick(); }},
        {azioni->Action13, [this] { immagini_->TB_StampaImmClick(); }},
        {azioni->TB_StampaCartina, [this] { immagini_->TB_StampaImmClick(); }}};
    for (const auto &[azione, comando] : comandi) {
        azione->setEnabled(true);
        connect(azione, &QAction::triggered, this, [this, comando = comando] { Protetto(comando); });
    }
    const std::pair<QToolButton *, std::function<void()>> pulsanti[] = {
        {Panel3->ToolButton6, [this] { rapporto_->ToolButton6Click(); }},
        {Panel3->ToolButton10, [this] { rapporto_->ToolButton10Click(); }},
        {Panel3->ToolButton11, [this] { rapporto_->ToolButton11Click(); }}};
    for (const auto &[pulsante, comando] : pulsanti) {
        pulsante->setEnabled(true);
        connect(pulsante, &QToolButton::clicked, this, [this, comando = comando] { Protetto(comando); });
    }
}

void TFMapMain::CollegaModello() {
    ColonnaSito &c = *colonnaSito;
    // The model shown in the column.
    connect(modello_, &ModelloSito::PosizioneCambiata, this, [this] {
        ColonnaSito &c = *colonnaSito;
        const DatiSito &sito = Sito();
        // A WGS84 field that already reads as the site keeps its text (the
        // online page's, as it wrote it).
        if (LeggeNumeroTesto(c.Edit1->text()) != sito.wgs84.lon) ScriveCoordinata(c.Edit1, sito.wgs84.lon);
        if (LeggeNumeroTesto(c.Edit2->text()) != sito.wgs84.lat) ScriveCoordinata(c.Edit2, sito.wgs84.lat);
        ScriveCoordinata(c.NxTextItem5, sito.ed50.lon);
        ScriveCoordinata(c.NxTextItem6, sito.ed50.lat);
    });
    connect(modello_, &ModelloSito::AltitudineCambiata, this, [this] {
        QLineEdit *campo = colonnaSito->NxTextItem7;
        // A field that already reads as the altitude keeps its text (the
        // person's own, or the page's).
        const std::optional<float> metri = Sito().altitudine.metri;
        if (AltitudineDelCampo(campo) != metri) campo->setText(TestoAltitudine(metri.value_or(NAN)));
    });
    // The column's changes into the model.
    connect(c.NxTextItem7, &QLineEdit::textEdited, this, [this] { AltitudineDigitata(); });
    connect(c.Radiogroup1, &QComboBox::currentIndexChanged, this, [this](int voce) {
        modello_->ImpostaModalita(static_cast<ModalitaSito>(std::clamp(voce, static_cast<int>(kPerCoordinate), static_cast<int>(kUtente))));
    });
    connect(c.NxRadioItem2, &QRadioButton::toggled, this, [this](bool ed50) { modello_->ImpostaDatumED50(ed50); });
    connect(modello_, &ModelloSito::ModalitaCambiata, this, [this] { MostraModalita(); });
    // With no entry selected (a site whose municipality the list lacks) the
    // name is the placeholder, as when no municipality was chosen.
    connect(c.cmb_Com, &QComboBox::currentIndexChanged, this, [this](int voce) {
        modello_->ImpostaNomeLocalita(voce >= 0 ? colonnaSito->cmb_Com->itemText(voce) : kSegnapostoComune);
    });
    // Each work-data field changes its own half of the work data: the other
    // half is the model's, so the model writing one field back never
    // undoes its change of the other.
    connect(c.EditEx3, &QLineEdit::textChanged, this, [this](const QString &scritto) {
        modello_->ImpostaOpera({testo::LeggeInteroTesto(scritto.toStdString()).value_or(0), Sito().opera.CU});
    });
    connect(c.ComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int voce) { modello_->ImpostaOpera({Sito().opera.VN, voce + 1}); });
    connect(modello_, &ModelloSito::OperaCambiata, this, [this] { MostraOpera(); });
    MostraOpera();
}

void TFMapMain::MostraOpera() {
    ColonnaSito &c = *colonnaSito;
    const DatiOpera opera = Sito().opera;
    // A field that already reads as the model keeps its text ("abc" is 0
    // years, as the calculation reads it).
    if (testo::LeggeInteroTesto(c.EditEx3->text().toStdString()).value_or(0) != opera.VN)
        c.EditEx3->setText(QString::number(opera.VN));
    const int voce = opera.CU >= engine::kCUMin && opera.CU <= engine::kCUMax ? opera.CU - 1 : -1;
    if (c.ComboBox1->currentIndex() != voce) c.ComboBox1->setCurrentIndex(voce);
    c.MostraPeriodoRiferimento(Sito());
}

void TFMapMain::MostraErrore(const QString &testo) {
    QApplication::restoreOverrideCursor();
    scelte_->Messaggio(this, testo);
}

void TFMapMain::ImpostaUnita(const ComuneDelPunto &trovato) {
    modello_->ImpostaUnita(trovato.regione, trovato.provincia, trovato.comune,
                           CampoForma(*Map, kLayerRegioni, trovato.regione, 1), CampoForma(*Map, kLayerProvince, trovato.provincia, 2),
                           CampoForma(*Map, kLayerComuni, trovato.comune, 6));
}

void TFMapMain::MostraNomi() {
    const DatiSito &sito = Sito();
    StatusBar1->ImpostaPannello(1, sito.nomeRegione + QStringLiteral(" - ") + sito.nomeProvincia + " - " + sito.nomeComune);
}

void TFMapMain::Radiogroup1CloseUp() {
    ColonnaSito &c = *colonnaSito;
    const ModalitaSito m = Sito().modalita;
    const bool perLocalita = m == ModalitaSito::PerLocalita, utente = m == ModalitaSito::Utente;
    c.AbilitaVoce(c.cmb_Reg, perLocalita);
    c.AbilitaVoce(c.cmb_Prov, perLocalita && c.cmb_Reg->currentIndex() > 0);
    c.AbilitaVoce(c.cmb_Com, perLocalita);
    c.AbilitaVoce(c.cmb_ComUt, utente);
    c.ToolButton7->setEnabled(utente);
    if (m == ModalitaSito::PerCoordinate) {
        Map->SetCursorMode(kCursoreZoomPiu);
        azioni->TB_Punt->setChecked(false);
    }
    c.ToolButton7->setChecked(utente);
    localita_->ToolButton7Click();
    if (perLocalita || utente) {
        // The lists and the saved locations give WGS84 points.
        modello_->ImpostaDatumED50(false);
        c.Edit1->setReadOnly(false);
        c.Edit2->setReadOnly(false);
        c.NxTextItem5->setReadOnly(true);
        c.NxTextItem6->setReadOnly(true);
    }
    MostraModalita();
}

void TFMapMain::MostraModalita() {
    ColonnaSito &c = *colonnaSito;
    const DatiSito &sito = Sito();
    const int voce = static_cast<int>(sito.modalita);
    if (c.Radiogroup1->currentIndex() != voce) c.Radiogroup1->setCurrentIndex(voce);
    QRadioButton *datum = sito.datumED50 ? c.NxRadioItem2 : c.NxRadioItem1;
    if (!datum->isChecked()) datum->setChecked(true);
    // The datum is chosen by coordinates only, and there the pair of fields
    // of the datum chosen is typed while the other pair shows its
    // conversion. By the lists the coordinate fields' locks are those of
    // Radiogroup1CloseUp and NextInspector1Change.
    const bool perCoordinate = sito.modalita == ModalitaSito::PerCoordinate;
    c.AbilitaVoce(c.NxRadioItem1, perCoordinate);
    c.AbilitaVoce(c.NxRadioItem2, perCoordinate);
    if (!perCoordinate) return;
    c.Edit1->setReadOnly(sito.datumED50);
    c.Edit2->setReadOnly(sito.datumED50);
    c.NxTextItem5->setReadOnly(!sito.datumED50);
    c.NxTextItem6->setReadOnly(!sito.datumED50);
}

void TFMapMain::NextInspector1Change(QWidget *voce) {
    if (elenchi_->SegueIlSito() || !Map) return;
    ColonnaSito &c = *colonnaSito;
    // The list's own index: this runs before the model hears of a new mode.
    const int m = c.Radiogroup1->currentIndex();
    if ((voce == c.Edit1 || voce == c.Edit2) && m == kPerCoordinate) {
        web_->AnnullaIndirizzo();
        c.Edit3->clear();
        if (HaCoordinata(c.Edit1) && HaCoordinata(c.Edit2)) c.SB_CalcAlt->setEnabled(true);
    }
    // By the lists any change locks the coordinates; by coordinates the
    // datum's locks follow the model (MostraModalita).
    if (m != kPerCoordinate)
        for (QLineEdit *campo : {c.Edit1, c.Edit2, c.NxTextItem5, c.NxTextItem6}) campo->setReadOnly(true);
}

void TFMapMain::ComboBox2CloseUp() {
    static constexpr int kAnniPerCategoria[] = {10, 50, 100};
    const int categoria = colonnaSito->ComboBox2->currentIndex();
    if (categoria >= 0 && categoria < 3) colonnaSito->EditEx3->setText(QString::number(kAnniPerCategoria[categoria]));
}

void TFMapMain::NextInspector1UnselectItem() {
    QComboBox *comune = colonnaSito->cmb_Com;
    const int indice = comune->findText(comune->currentText(), Qt::MatchFixedString);  // case ignored
    comune->setCurrentIndex(indice);
    if (indice > 0) elenchi_->cmb_ComCloseUp();
}

void TFMapMain::SB_ApplicaClick() {
    ColonnaSito &c = *colonnaSito;
    if (TB_Google->isChecked()) web_->VaiAIndirizzo();
    if (c.NxRadioItem2->isChecked()) {
        const engine::CoordGeo wgs84 = engine::ConvCoordED50toWGS84(static_cast<float>(LeggeNumeroCampo(c.NxTextItem5)),
                                                    static_cast<float>(LeggeNumeroCampo(c.NxTextItem6)));
        ScriveCoordinata(c.Edit1, wgs84.lon);
        ScriveCoordinata(c.Edit2, wgs84.lat);
    }
    ApplicaSito(false);
    MostraNomi();
}

void TFMapMain::ApplicaSito(bool conAltitudine) {
    ColonnaSito &c = *colonnaSito;
    c.SB_Applica->setFocus();  // ends an edit in progress in the column
    c.SB_Chiudi->setEnabled(true);
    const double lon = LeggeCoordinata(c.Edit1, "longitudine");
    const double lat = LeggeCoordinata(c.Edit2, "latitudine");

    const ComuneDelPunto trovato = ElenchiDelPunto(lon, lat);
    MostraNomi();

    // The online map (when shown) centres itself on the site instead, once
    // the page has reported a click; the report follows the page's clicks.
    if (!TB_Map->isChecked()) {
        web_->CentraMappaWeb(lon, lat);
        return;
    }
    AggiornaSito(conAltitudine, lon, lat);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lon, lat);
    EvidenziaComune(trovato.comune);
}

ComuneDelPunto TFMapMain::ElenchiDelPunto(double lon, double lat) {
    double x = 0, y = 0;
    const ComuneDelPunto trovato = TrovaComune(lon, lat, false, x, y);
    ImpostaUnita(trovato);
    elenchi_->SegueSito();
    return trovato;
}

ComuneDelPunto TFMapMain::TrovaComune(double x, double y, bool inPixel, double &lon, double &lat) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    lon = x;
    lat = y;
    if (inPixel) Map->PixelToProj(x, y, lon, lat);
    const ComuneDelPunto trovato = sf_COM ? CercaComuneDelPunto(Comuni(), *sf_COM, lon, lat) : ComuneDelPunto{};
    QApplication::restoreOverrideCursor();
    return trovato;
}

void TFMapMain::SitoDalComune() {
    ColonnaSito &c = *colonnaSito;
    const double lon = LeggeNumeroCampo(c.Edit1), lat = LeggeNumeroCampo(c.Edit2);
    AggiornaSito(true, lon, lat);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lon, lat);
    if (c.Radiogroup1->currentIndex() == 1) c.Edit3->setText(c.cmb_Com->itemText(c.cmb_Com->currentIndex()));
    if (TB_Google->isChecked()) web_->VaiAIndirizzo();
    if (HaCoordinata(c.Edit1) && HaCoordinata(c.Edit2)) c.SB_CalcAlt->setEnabled(true);
}

void TFMapMain::EvidenziaComune(int comune) {
    Map->SetShapeLayerFillColor(kLayerComuni, opz().ColR_Com);
    Map->ClearLabels(kLayerComuni);
    if (comune < 0 || !sf_COM || comune >= sf_COM->NumShapes()) return;
    Map->SetLayerVisible(kLayerComuni, true);
    const Estensione riquadro = sf_COM->Shape(comune).Extents();
    Map->AddLabel(kLayerComuni, CampoForma(*Map, kLayerComuni, comune, 6), opz().ColCar_Com, riquadro.CentroX(),
                  riquadro.CentroY(), kGiustificaCentro);
    Map->SetShapeFillColor(kLayerComuni, comune, kGiallo);
    Map->ZoomToShape(kLayerComuni, comune);
}

}  // namespace zentavo::mappa
