// TFMapMain: the option panels' items, the display options record and the
// point-symbol chooser.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>

#include "form/cartella_file_dialogo.hpp"
#include "form/azioni_mappa.hpp"
#include "form/icone_mappa.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/pannello_geografico.hpp"
#include "form/tfmapmain.hpp"
#include "form/tfstile_layer.hpp"
#include "opzioni/codifica_1252.hpp"
#include "opzioni/file_opzioni.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

// Ties the two option panels to the map and keeps the options record opz in step with it. The
// width and size spins act on the map at once, while the colour and font choosers also write the
// chosen value into opz. ApplicaOpzioni copies opz into the controls and LeggeOpzioni copies them
// back. ToolButton18Click calls LeggeOpzioni before writing opz to the options file. The grid's
// point style is chosen in TFStileLayer, which is built with indTipoPunto; ChiusuraStileLayer then
// applies it with the glyph index indImm.
void TFMapMain::CollegaPannelli() {
    connect(azioni->TB_Opzioni, &QAction::triggered, this, &TFMapMain::MostraPannelloAmministrativo);
    connect(azioni->TB_Griglia, &QAction::triggered, this, &TFMapMain::MostraPannelloGeografico);
    connect(azioni->Action7, &QAction::triggered, this, &TFMapMain::MostraPannelloGeografico);
    connect(Panel10, &PannelloOpzioni::ChiusuraRichiesta, this, &TFMapMain::ChiudiPannelloAmministrativo);
    connect(Panel7, &PannelloOpzioni::ChiusuraRichiesta, this, &TFMapMain::ChiudiPannelloGeografico);
    connect(azioni->ToolButton18, &QAction::triggered, this, &TFMapMain::ToolButton18Click);
    connect(azioni->TB_Warn, &QAction::triggered, this, &TFMapMain::MostraAvvertenze);
    connect(azioni->Action16, &QAction::triggered, this, &TFMapMain::MostraAvvertenze);
    connect(azioni->TB_Help, &QAction::triggered, this, &TFMapMain::RichiestaHelp);
    connect(azioni->Action14, &QAction::triggered, this, &TFMapMain::RichiestaHelp);
    connect(azioni->Action9, &QAction::triggered, this, &QWidget::close);

    // The loop index is both Panel10's entry and the map layer number, so entries 0 to 2 must
    // follow the map's layer order.
    for (int layer = 0; layer < 3; ++layer) {
        const VociLayerAmministrativo &v = Panel10->Voci(layer);
        connect(v.visibile, &QCheckBox::toggled, this, [this, layer](bool si) { Map->SetLayerVisible(layer, si); });
        connect(v.spessoreBordo, &QSpinBox::valueChanged, this,
                [this, layer](int spessore) { Map->SetShapeLayerLineWidth(layer, static_cast<float>(spessore)); });
        connect(v.coloreBordo, &QToolButton::clicked, this, [this, layer] { SceltaColoreBordo(layer); });
        connect(v.coloreRiempimento, &QToolButton::clicked, this, [this, layer] { SceltaColoreRiempimento(layer); });
        connect(v.nomi, &QCheckBox::clicked, this, [this, layer] { CB_VisNomiToolButtonClick(layer); });
        connect(v.carattere, &QToolButton::clicked, this, [this, layer] { SceltaCarattereLayer(layer); });
    }

    connect(Panel7->CB_VisGriglia, &QCheckBox::clicked, this, &TFMapMain::CB_VisGrigliaToolButtonClick);
    // The spin's size takes effect at once. CB_VisGrigliaToolButtonClick applies opz.DimPunti
    // instead, which LeggeOpzioni refreshes from this spin.
    connect(Panel7->SE_DimPntGriglia, &QSpinBox::valueChanged, this,
            [this](int dimensione) { Map->SetShapeLayerPointSize(kLayerGriglia, static_cast<float>(dimensione)); });
    connect(Panel7->SB_StilePnt, &QToolButton::clicked, this, &TFMapMain::SB_StilePntClick);
    connect(Panel7->CB_VisEticPnt, &QCheckBox::clicked, this, &TFMapMain::CB_VisEticPntToolButtonClick);
    connect(Panel7->NxComboBoxItem1, &QComboBox::activated, this, &TFMapMain::NxComboBoxItem1CloseUp);
    connect(Panel7->NxToolbarItem3, &QToolButton::clicked, this, &TFMapMain::SceltaCarattereGriglia);
    // One box and one spin act on lakes and rivers together.
    connect(Panel7->CheckBox3, &QCheckBox::toggled, this, [this](bool si) {
        Map->SetLayerVisible(kLayerLaghi, si);
        Map->SetLayerVisible(kLayerFiumi, si);
    });
    connect(Panel7->SpinEdit3, &QSpinBox::valueChanged, this, [this](int spessore) {
        Map->SetShapeLayerLineWidth(kLayerLaghi, static_cast<float>(spessore));
        Map->SetShapeLayerLineWidth(kLayerFiumi, static_cast<float>(spessore));
    });
    connect(Panel7->SpeedButton9, &QToolButton::clicked, this, &TFMapMain::SceltaColoreBordoLaghi);
    connect(Panel7->SpeedButton10, &QToolButton::clicked, this, &TFMapMain::SceltaColoreRiempimentoLaghi);
    connect(Panel7->CheckBox5, &QCheckBox::toggled, this, [this](bool si) { Map->SetLayerVisible(kLayerStrade, si); });
    connect(Panel7->SpinEdit5, &QSpinBox::valueChanged, this,
            [this](int spessore) { Map->SetShapeLayerLineWidth(kLayerStrade, static_cast<float>(spessore)); });
    connect(Panel7->SpeedButton12, &QToolButton::clicked, this, &TFMapMain::SceltaColoreStrade);
}

void TFMapMain::OpzioniPredefinite() {
    // opz is overwritten with the defaults before the controls take them.
    ScriveOpzioniPredefinite(opz);
    ApplicaOpzioni();
}

void TFMapMain::ApplicaOpzioni() {
    // QSpinBox::setValue emits valueChanged when the value changes, so the connections from
    // CollegaPannelli pass the new widths and point size on to the map. setCurrentIndex on
    // NxComboBoxItem1 emits no activated signal, so the grid is not recoloured here.
    for (int layer = 0; layer < 3; ++layer)
        Panel10->Voci(layer).spessoreBordo->setValue(libreria::LeggeCampo(opz, kCampiLayerAmministrativi[layer].spessoreBordo));
    Panel7->SE_DimPntGriglia->setValue(opz.DimPunti);
    Panel7->SpinEdit3->setValue(opz.SpessB_LF);
    Panel7->SpinEdit5->setValue(opz.Spess_Stra);
    // The point type goes straight to the map, and indImm selects the glyph shown on SB_StilePnt.
    Map->SetShapeLayerPointType(kLayerGriglia, static_cast<int>(opz.StilePunti));
    indImm = opz.indImmPunti;
    MostraGlifoStile();
    Panel7->NxComboBoxItem1->setCurrentIndex(opz.indTempoR);
}

void TFMapMain::LeggeOpzioni() {
    for (int layer = 0; layer < 3; ++layer)
        libreria::ScriveCampo(opz, kCampiLayerAmministrativi[layer].spessoreBordo, Panel10->Voci(layer).spessoreBordo->value());
    opz.DimPunti = Panel7->SE_DimPntGriglia->value();
    opz.SpessB_LF = Panel7->SpinEdit3->value();
    opz.Spess_Stra = Panel7->SpinEdit5->value();
    // The point style is read back from the map, not from a control, so a style applied by
    // ChiusuraStileLayer is kept.
    opz.StilePunti = static_cast<uint32_t>(Map->ShapeLayerPointType(kLayerGriglia));
    opz.indImmPunti = indImm;
    opz.indTempoR = Panel7->NxComboBoxItem1->currentIndex();
}

bool TFMapMain::ToolButton18Click() {
    LeggeOpzioni();
    std::string errore;
    const std::string file = FileOpzioniDaScrivere();
    // Returns true only when the file was written; otherwise the error text is shown and false is
    // returned.
    if (ScriveFileOpzioni(file, opz, errore)) {
        scelte_->FileSalvato(this, QString::fromStdString(file));
        return true;
    }
    scelte_->Messaggio(this, QStringLiteral("Impossibile salvare le opzioni: ") + QString::fromStdString(errore));
    return false;
}

void TFMapMain::SceltaColoreBordo(int layer) {
    const CampoOpz<uint32_t> campo = kCampiLayerAmministrativi[layer].coloreBordo;
    // A cancelled chooser leaves the map and opz as they are; a chosen colour goes to both.
    if (const auto colore = scelte_->ScegliColore(this, libreria::LeggeCampo(opz, campo))) {
        Map->SetShapeLayerLineColor(layer, *colore);
        libreria::ScriveCampo(opz, campo, *colore);
    }
}

void TFMapMain::SceltaColoreRiempimento(int layer) {
    const CampoOpz<uint32_t> campo = kCampiLayerAmministrativi[layer].coloreRiempimento;
    if (const auto colore = scelte_->ScegliColore(this, libreria::LeggeCampo(opz, campo))) {
        Map->SetShapeLayerFillColor(layer, *colore);
        libreria::ScriveCampo(opz, campo, *colore);
    }
}

void TFMapMain::SceltaCarattereLayer(int layer) {
    const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
    const SceltaCarattere iniziale{Da1252(TestoStringaCorta(libreria::LeggeCampo(opz, c.carattere))),
                                   libreria::LeggeCampo(opz, c.dimensioneCarattere), libreria::LeggeCampo(opz, c.coloreEtichette)};
    // Accepting sets the font, size and label colour on the map and stores all three. The font
    // name is stored in code page 1252 by editing a copy of the stored StringaCorta50 and writing
    // that copy back.
    if (const auto scelta = scelte_->ScegliCarattere(this, iniziale, true)) {
        Map->LayerFont(layer, scelta->nome, scelta->dimensione);
        Map->LabelColor(layer, scelta->colore);
        StringaCorta50 carattere = libreria::LeggeCampo(opz, c.carattere);
        ImpostaStringaCorta(carattere, A1252(scelta->nome));
        libreria::ScriveCampo(opz, c.carattere, carattere);
        libreria::ScriveCampo(opz, c.dimensioneCarattere, scelta->dimensione);
        libreria::ScriveCampo(opz, c.coloreEtichette, scelta->colore);
    }
}

void TFMapMain::SceltaCarattereGriglia() {
    // Only the font and size are kept for the grid; the colour passed in is 0 and is never stored.
    const SceltaCarattere iniziale{Da1252(TestoStringaCorta(opz.NameCar)), opz.SizeCar, 0};
    if (const auto scelta = scelte_->ScegliCarattere(this, iniziale, false)) {
        Map->LayerFont(kLayerGriglia, scelta->nome, scelta->dimensione);
        ImpostaStringaCorta(opz.NameCar, A1252(scelta->nome));
        opz.SizeCar = scelta->dimensione;
    }
}

void TFMapMain::SceltaColoreBordoLaghi() {
    // Only the lakes' border: the rivers keep the water colour of the fill.
    if (const auto colore = scelte_->ScegliColore(this, opz.ColB_LF)) {
        Map->SetShapeLayerLineColor(kLayerLaghi, *colore);
        opz.ColB_LF = *colore;
    }
}

void TFMapMain::SceltaColoreRiempimentoLaghi() {
    // The lakes' fill colour is also used as the rivers' line colour.
    if (const auto colore = scelte_->ScegliColore(this, opz.ColR_LF)) {
        Map->SetShapeLayerFillColor(kLayerLaghi, *colore);
        Map->SetShapeLayerLineColor(kLayerFiumi, *colore);
        opz.ColR_LF = *colore;
    }
}

void TFMapMain::SceltaColoreStrade() {
    if (const auto colore = scelte_->ScegliColore(this, opz.Col_Stra)) {
        Map->SetShapeLayerLineColor(kLayerStrade, *colore);
        opz.Col_Stra = *colore;
    }
}

void TFMapMain::MostraGlifoStile() { Panel7->SB_StilePnt->setIcon(GlifoStilePunto(indImm)); }

void TFMapMain::SB_StilePntClick() {
    TFStileLayer scelta(this, indTipoPunto);
    // The dialog opens 120 pixels right of and 175 pixels below the form's position and runs
    // modally. ChiusuraStileLayer follows however the dialog was closed.
    scelta.move(x() + 120, y() + 175);
    scelta.exec();
    ChiusuraStileLayer();
}

void TFMapMain::ChiusuraStileLayer() {
    // Before any choice in this dialog the stored style stays, rather than
    // turning the points into squares behind the glyph's back.
    if (indTipoPunto == 0) return;
    // getTipoStilePunto builds the map's point type from the chosen style and the glyph index
    // indImm.
    Map->SetShapeLayerPointType(kLayerGriglia, getTipoStilePunto(indTipoPunto, indImm));
    MostraGlifoStile();
}

}  // namespace zentavo::mappa
