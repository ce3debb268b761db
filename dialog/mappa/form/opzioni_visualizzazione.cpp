/*
 * Connects the widgets of the administrative and geographic panels to the map, and keeps the
 * display record opz_ that "Opzioni.dat" holds. The constructor wires the widgets first; Carica
 * then fills opz_ from the file or the defaults, and ApplicaOpzioni pushes it into the widgets and
 * the map. Colour and font choices change the map and opz_ at once. Spin values and the combo
 * index go back into opz_ only through LeggeOpzioni, which the save runs first.
 */
#include "form/opzioni_visualizzazione.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "controllo/controllo_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/cartella_file_dialogo.hpp"
#include "form/icone_mappa.hpp"
#include "form/pannello_amministrativo.hpp"
#include "form/pannello_geografico.hpp"
#include "form/scelte_utente.hpp"
#include "form/tfstile_layer.hpp"
#include "opzioni/codifica_1252.hpp"
#include "opzioni/file_opzioni.hpp"

namespace zentavo::mappa {

OpzioniVisualizzazione::OpzioniVisualizzazione(QWidget &finestra, ControlloMappa &mappa,
                                               PannelloAmministrativo &amministrativo, PannelloGeografico &geografico,
                                               std::shared_ptr<ScelteUtente> scelte)
    : QObject(&finestra),
      finestra_(finestra),
      mappa_(mappa),
      amministrativo_(amministrativo),
      geografico_(geografico),
      scelte_(std::move(scelte)) {
    // Wiring comes before any value is loaded, so the setValue calls in ApplicaOpzioni reach the
    // map through these connections (a spin box signals only when its value actually changes).
    Collega();
}

void OpzioniVisualizzazione::Collega() {
    // Layers 0 to 2 are the administrative ones; each lambda captures its own layer by value.
    for (int layer = 0; layer < 3; ++layer) {
        const VociLayerAmministrativo &v = amministrativo_.Voci(layer);
        connect(v.visibile, &QCheckBox::toggled, this, [this, layer](bool si) { mappa_.SetLayerVisible(layer, si); });
        connect(v.spessoreBordo, &QSpinBox::valueChanged, this,
                [this, layer](int spessore) { mappa_.SetShapeLayerLineWidth(layer, static_cast<float>(spessore)); });
        connect(v.coloreBordo, &QToolButton::clicked, this, [this, layer] { SceltaColoreBordo(layer); });
        connect(v.coloreRiempimento, &QToolButton::clicked, this, [this, layer] { SceltaColoreRiempimento(layer); });
        connect(v.carattere, &QToolButton::clicked, this, [this, layer] { SceltaCarattereLayer(layer); });
    }
    // Some controls drive two layers: one check box and one spin box set lakes and rivers
    // together.
    PannelloGeografico &g = geografico_;
    connect(g.SE_DimPntGriglia, &QSpinBox::valueChanged, this,
            [this](int dimensione) { mappa_.SetShapeLayerPointSize(kLayerGriglia, static_cast<float>(dimensione)); });
    connect(g.SB_StilePnt, &QToolButton::clicked, this, &OpzioniVisualizzazione::SB_StilePntClick);
    connect(g.NxToolbarItem3, &QToolButton::clicked, this, &OpzioniVisualizzazione::SceltaCarattereGriglia);
    connect(g.CheckBox3, &QCheckBox::toggled, this, [this](bool si) {
        mappa_.SetLayerVisible(kLayerLaghi, si);
        mappa_.SetLayerVisible(kLayerFiumi, si);
    });
    connect(g.SpinEdit3, &QSpinBox::valueChanged, this, [this](int spessore) {
        mappa_.SetShapeLayerLineWidth(kLayerLaghi, static_cast<float>(spessore));
        mappa_.SetShapeLayerLineWidth(kLayerFiumi, static_cast<float>(spessore));
    });
    connect(g.SpeedButton9, &QToolButton::clicked, this, &OpzioniVisualizzazione::SceltaColoreBordoLaghi);
    connect(g.SpeedButton10, &QToolButton::clicked, this, &OpzioniVisualizzazione::SceltaColoreRiempimentoLaghi);
    connect(g.CheckBox5, &QCheckBox::toggled, this, [this](bool si) { mappa_.SetLayerVisible(kLayerStrade, si); });
    connect(g.SpinEdit5, &QSpinBox::valueChanged, this,
            [this](int spessore) { mappa_.SetShapeLayerLineWidth(kLayerStrade, static_cast<float>(spessore)); });
    connect(g.SpeedButton12, &QToolButton::clicked, this, &OpzioniVisualizzazione::SceltaColoreStrade);
}

void OpzioniVisualizzazione::Carica() {
    // Only the file's existence decides; a file that exists is read into opz_ and then applied in
    // full.
    const std::string fileOpzioni = FileOpzioniDaLeggere();
    if (std::filesystem::exists(fileOpzioni)) {
        LeggeFileOpzioni(fileOpzioni, opz_);
        ApplicaOpzioni();
    } else {
        OpzioniPredefinite();
    }
}

void OpzioniVisualizzazione::OpzioniPredefinite() {
    // Takes the same path as a loaded file: the record is prepared, then ApplicaOpzioni carries it
    // to the panels and the map.
    ScriveOpzioniPredefinite(opz_);
    ApplicaOpzioni();
}

void OpzioniVisualizzazione::ApplicaOpzioni() {
    // The administrative border widths are reached through the field table
    // kCampiLayerAmministrativi, indexed like the panel items.
    for (int layer = 0; layer < 3; ++layer)
        amministrativo_.Voci(layer).spessoreBordo->setValue(
            libreria::LeggeCampo(opz_, kCampiLayerAmministrativi[layer].spessoreBordo));
    geografico_.SE_DimPntGriglia->setValue(opz_.DimPunti);
    geografico_.SpinEdit3->setValue(opz_.SpessB_LF);
    geografico_.SpinEdit5->setValue(opz_.Spess_Stra);
    // No widget holds the point type, so it goes to the map directly.
    mappa_.SetShapeLayerPointType(kLayerGriglia, static_cast<int>(opz_.StilePunti));
    // indImm_ must be set before MostraGlifoStile, which reads it.
    indImm_ = opz_.indImmPunti;
    MostraGlifoStile();
    geografico_.NxComboBoxItem1->setCurrentIndex(opz_.indTempoR);
}

// Copies the panels back into opz_, the reverse of ApplicaOpzioni. Colours and fonts are not read
// here because each choice handler has already written them into opz_.
void OpzioniVisualizzazione::LeggeOpzioni() {
    for (int layer = 0; layer < 3; ++layer)
        libreria::ScriveCampo(opz_, kCampiLayerAmministrativi[layer].spessoreBordo,
                              amministrativo_.Voci(layer).spessoreBordo->value());
    opz_.DimPunti = geografico_.SE_DimPntGriglia->value();
    opz_.SpessB_LF = geografico_.SpinEdit3->value();
    opz_.Spess_Stra = geografico_.SpinEdit5->value();
    // The point style is read from the map, since the chooser sets it there.
    opz_.StilePunti = static_cast<uint32_t>(mappa_.ShapeLayerPointType(kLayerGriglia));
    opz_.indImmPunti = indImm_;
    opz_.indTempoR = geografico_.NxComboBoxItem1->currentIndex();
}

// The record is refreshed from the panels first, so the saved file matches what is on screen. On
// success the saved path is reported; on failure the error text is shown. Either way the answer is
// returned.
bool OpzioniVisualizzazione::ToolButton18Click() {
    LeggeOpzioni();
    std::string errore;
    const std::string file = FileOpzioniDaScrivere();
    if (ScriveFileOpzioni(file, opz_, errore)) {
        scelte_->FileSalvato(&finestra_, QString::fromStdString(file));
        return true;
    }
    scelte_->Messaggio(&finestra_, QStringLiteral("Impossibile salvare le opzioni: ") + QString::fromStdString(errore));
    return false;
}

// The chooser starts from the stored colour. An empty answer (nothing chosen) leaves both the map
// and opz_ unchanged.
void OpzioniVisualizzazione::SceltaColoreBordo(int layer) {
    const CampoOpz<uint32_t> campo = kCampiLayerAmministrativi[layer].coloreBordo;
    if (const auto colore = scelte_->ScegliColore(&finestra_, libreria::LeggeCampo(opz_, campo))) {
        mappa_.SetShapeLayerLineColor(layer, *colore);
        libreria::ScriveCampo(opz_, campo, *colore);
    }
}

void OpzioniVisualizzazione::SceltaColoreRiempimento(int layer) {
    const CampoOpz<uint32_t> campo = kCampiLayerAmministrativi[layer].coloreRiempimento;
    if (const auto colore = scelte_->ScegliColore(&finestra_, libreria::LeggeCampo(opz_, campo))) {
        mappa_.SetShapeLayerFillColor(layer, *colore);
        libreria::ScriveCampo(opz_, campo, *colore);
    }
}

void OpzioniVisualizzazione::SceltaCarattereLayer(int layer) {
    const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
    // The font name is stored as a short Windows-1252 string. It is converted for the chooser here
    // and back with A1252 before it is stored.
    const SceltaCarattere iniziale{Da1252(TestoStringaCorta(libreria::LeggeCampo(opz_, c.carattere))),
                                   libreria::LeggeCampo(opz_, c.dimensioneCarattere),
                                   libreria::LeggeCampo(opz_, c.coloreEtichette)};
    if (const auto scelta = scelte_->ScegliCarattere(&finestra_, iniziale, true)) {
        mappa_.LayerFont(layer, scelta->nome, scelta->dimensione);
        mappa_.LabelColor(layer, scelta->colore);
        // The current field is copied so that ImpostaStringaCorta rewrites only its text before it
        // is written back.
        StringaCorta50 carattere = libreria::LeggeCampo(opz_, c.carattere);
        ImpostaStringaCorta(carattere, A1252(scelta->nome));
        libreria::ScriveCampo(opz_, c.carattere, carattere);
        libreria::ScriveCampo(opz_, c.dimensioneCarattere, scelta->dimensione);
        libreria::ScriveCampo(opz_, c.coloreEtichette, scelta->colore);
    }
}

void OpzioniVisualizzazione::SceltaCarattereGriglia() {
    // The grid font has no label colour: the chooser starts at 0, and any colour returned is
    // ignored.
    const SceltaCarattere iniziale{Da1252(TestoStringaCorta(opz_.NameCar)), opz_.SizeCar, 0};
    if (const auto scelta = scelte_->ScegliCarattere(&finestra_, iniziale, false)) {
        mappa_.LayerFont(kLayerGriglia, scelta->nome, scelta->dimensione);
        ImpostaStringaCorta(opz_.NameCar, A1252(scelta->nome));
        opz_.SizeCar = scelta->dimensione;
    }
}

void OpzioniVisualizzazione::SceltaColoreBordoLaghi() {
    // Only the lakes' border: the rivers keep the water colour of the fill.
    if (const auto colore = scelte_->ScegliColore(&finestra_, opz_.ColB_LF)) {
        mappa_.SetShapeLayerLineColor(kLayerLaghi, *colore);
        opz_.ColB_LF = *colore;
    }
}

// The lakes' fill colour also becomes the rivers' line colour. Only ColR_LF stores it.
void OpzioniVisualizzazione::SceltaColoreRiempimentoLaghi() {
    if (const auto colore = scelte_->ScegliColore(&finestra_, opz_.ColR_LF)) {
        mappa_.SetShapeLayerFillColor(kLayerLaghi, *colore);
        mappa_.SetShapeLayerLineColor(kLayerFiumi, *colore);
        opz_.ColR_LF = *colore;
    }
}

void OpzioniVisualizzazione::SceltaColoreStrade() {
    if (const auto colore = scelte_->ScegliColore(&finestra_, opz_.Col_Stra)) {
        mappa_.SetShapeLayerLineColor(kLayerStrade, *colore);
        opz_.Col_Stra = *colore;
    }
}

void OpzioniVisualizzazione::MostraGlifoStile() { geografico_.SB_StilePnt->setIcon(GlifoStilePunto(indImm_)); }

// The chooser starts from the last button chosen, and whatever scelto holds after exec goes to
// ChiusuraStileLayer. The chooser sits 120 and 175 pixels from the window's top-left corner.
void OpzioniVisualizzazione::SB_StilePntClick() {
    int scelto = indTipoPunto_;
    TFStileLayer scelta(&finestra_, scelto);
    scelta.move(finestra_.x() + 120, finestra_.y() + 175);
    scelta.exec();
    ChiusuraStileLayer(scelto);
}

void OpzioniVisualizzazione::ChiusuraStileLayer(int tipoScelto) {
    indTipoPunto_ = tipoScelto;
    // Before any choice in this dialog the stored style stays, rather than
    // turning the points into squares behind the glyph's back.
    if (indTipoPunto_ == 0) return;
    // The map's point type comes from both the chosen button and the glyph index indImm_.
    mappa_.SetShapeLayerPointType(kLayerGriglia, getTipoStilePunto(indTipoPunto_, indImm_));
    MostraGlifoStile();
}

}  // namespace zentavo::mappa
