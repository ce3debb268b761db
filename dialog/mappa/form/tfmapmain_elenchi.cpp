// TFMapMain: the region, province and municipality lists, what each choice
// shows on the map, and how choosing a municipality sets the site.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "form/azioni_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/codifica_1252.hpp"
#include "sito/elenchi_amministrativi.hpp"

namespace zentavo::mappa {

namespace {

// Fills the region, province and municipality lists from the municipality table CoorCom and turns
// each choice into a map view. Every entry after the placeholder in "Comune" carries its row in
// CoorCom, which RecordDelComune reads back. Choosing a region or province shows the layer below
// it and zooms to the chosen shape. Each province or municipality of the listed rows is then
// filled with kGiallo and labelled. Choosing a municipality also writes its coordinates, draws the
// site and moves the upper lists to match. With TB_Admin checked the name comes from a field of
// the picked shape; otherwise it comes from the list text.
constexpr ColoreWin kGiallo = RGBWin(255, 255, 0);

// The entry of a list equal to `nome` by the given rule, -1 when none.
int VoceUguale(const QComboBox *elenco, const QString &nome, bool ignoraMaiuscole) {
    // Qt::MatchFixedString alone compares without regard to case, and adding
    // Qt::MatchCaseSensitive makes the match exact. So with ignoraMaiuscole true an item "ABC" is
    // found for "Abc".
    return elenco->findText(nome, ignoraMaiuscole ? Qt::MatchFixedString : Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

// The role of the items of "Comune" that holds each one's record in the
// municipality table.
constexpr int kRuoloRecord = Qt::UserRole;

// Entry 0 is the placeholder and holds no data. Item k goes to entry k+1 with record[k] under
// kRuoloRecord, or with no data once record runs out. For voci {A, B} and record {7} the list is:
// placeholder, A holding 7, B holding nothing. The list is left on the placeholder.
void Riempie(QComboBox *elenco, const QString &segnaposto, const QStringList &voci,
             const std::vector<int32_t> &record = {}) {
    elenco->clear();
    elenco->addItem(segnaposto);
    for (int k = 0; k < voci.size(); ++k)
        elenco->addItem(voci[k], k < static_cast<int>(record.size()) ? QVariant(record[k]) : QVariant());
    elenco->setCurrentIndex(0);
}

// A list's text as a filter: the placeholder filters nothing.
QString Filtro(const QString &nome, const QString &segnaposto) { return nome == segnaposto ? QString() : nome; }

}  // namespace

void TFMapMain::CaricaProvince(const QString &regione) {
    // The number of province shapes, 0 with no province shapefile, goes to ProvinceDellaRegione
    // along with the region filter.
    const int numForme = sf_PROV ? sf_PROV->NumShapes() : 0;
    Riempie(colonnaSito->cmb_Prov, kSegnapostoProvincia,
            ProvinceDellaRegione(CoorCom, Filtro(regione, kSegnapostoRegione), numForme));
}

void TFMapMain::CaricaComuni(const QString &regione, const QString &provincia) {
    const ElencoComuni elenco =
        ComuniDi(CoorCom, Filtro(regione, kSegnapostoRegione), Filtro(provincia, kSegnapostoProvincia));
    // Each name's item stores the matching entry of elenco.indici, which is later read back as a
    // row of CoorCom.
    Riempie(colonnaSito->cmb_Com, kSegnapostoComune, elenco.nomi, elenco.indici);
}

std::optional<int32_t> TFMapMain::RecordDelComune(int voce) const {
    // The placeholder never yields a row. An entry without data, or an index past the list (where
    // Qt returns an invalid QVariant), also gives nullopt.
    const QVariant record = voce > 0 ? colonnaSito->cmb_Com->itemData(voce, kRuoloRecord) : QVariant();
    if (!record.isValid()) return std::nullopt;
    return record.toInt();
}

std::vector<int32_t> TFMapMain::RecordDeiComuni() const {
    std::vector<int32_t> record;
    for (int voce = 1; voce < colonnaSito->cmb_Com->count(); ++voce)
        if (const auto r = RecordDelComune(voce)) record.push_back(*r);
    return record;
}

void TFMapMain::cmb_RegSelect() {
    if (StoScrivendo) return;
    // Unchecking TB_Admin makes SelezionaRegione read the list's text, so its argument 0 is never
    // taken as a shape. The province list is enabled only for a real region, not the placeholder.
    // Nothing happens while StoScrivendo is set.
    azioni->TB_Admin->setChecked(false);
    const bool regione = colonnaSito->cmb_Reg->currentIndex() > 0;
    colonnaSito->AbilitaVoce(colonnaSito->cmb_Prov, regione);
    if (regione) SelezionaRegione(0);
}

void TFMapMain::cmb_ProvSelect() {
    if (StoScrivendo) return;
    azioni->TB_Admin->setChecked(false);
    const bool provincia = colonnaSito->cmb_Prov->currentIndex() > 0;
    colonnaSito->AbilitaVoce(colonnaSito->cmb_Com, provincia);
    if (provincia) SelezionaProvincia(0);
}

void TFMapMain::SelezionaRegione(int regione) {
    ColonnaSito &c = *colonnaSito;
    // The region picked on the map or chosen in the list: it fills the lists
    // below it; the site stays where it is.
    QString nomeRegione;
    if (azioni->TB_Admin->isChecked()) {
        // Field 1 of the picked region shape is matched against the list items in upper case. With
        // no match the list keeps its entry, but the field's text still drives everything below.
        nomeRegione = CampoForma(kLayerRegioni, regione, 1);
        for (int i = 0; i < c.cmb_Reg->count(); ++i)
            if (MaiuscoleAz(c.cmb_Reg->itemText(i)) == nomeRegione) {
                c.cmb_Reg->setCurrentIndex(i);
                break;
            }
    } else {
        nomeRegione = c.cmb_Reg->currentText();
    }
    CaricaProvince(nomeRegione);
    CaricaComuni(nomeRegione);

    // Redrawing is held until RiprendiRidisegno, and every path through here reaches that call.
    Map->SospendiRidisegno();
    Map->SetLayerVisible(kLayerRegioni, false);
    Map->SetLayerVisible(kLayerProvince, true);
    Map->SetLayerVisible(kLayerComuni, false);
    Map->ClearLabels(kLayerRegioni);
    Map->ClearLabels(kLayerProvince);
    Map->SetShapeLayerLineColor(kLayerProvince, opz().ColB_Prov);
    Map->SetShapeLayerFillColor(kLayerProvince, opz().ColR_Prov);
    const QString regioneMaiuscola = MaiuscoleAz(nomeRegione);
    // Zooms to the first region shape whose field 1 equals the upper-case name and remembers it in
    // shpHandle and layerHandle. With no match, or no region shapefile, the view and handles stay
    // as they were.
    for (int forma = 0; sf_REG && forma < sf_REG->NumShapes(); ++forma)
        if (CampoForma(kLayerRegioni, forma, 1) == regioneMaiuscola) {
            Map->ZoomToShape(kLayerRegioni, forma);
            shpHandle = forma;
            layerHandle = kLayerRegioni;
            break;
        }
    // One flag per province shape, so a province shared by many listed municipalities is filled
    // and labelled once. Rows with Id_sf_PROV 4, 4 and 9 give provinces 4 and 9 one label each, at
    // the centre of their bounding boxes. An id such as -1 is skipped. With no province shapefile
    // the vector is empty, so every row is skipped and sf_PROV is never dereferenced.
    std::vector<bool> fatta(sf_PROV ? sf_PROV->NumShapes() : 0, false);
    Map->LayerFont(kLayerProvince, Da1252(TestoStringaCorta(opz().NameCar_Prov)), opz().SizeCar_Prov);
    for (const int32_t record : RecordDeiComuni()) {
        const TCoordComune &comune = CoorCom[record];
        const int32_t provincia = comune.Id_sf_PROV;
        if (provincia < 0 || provincia >= static_cast<int>(fatta.size()) || fatta[provincia]) continue;
        fatta[provincia] = true;
        Map->SetShapeFillColor(kLayerProvince, provincia, kGiallo);
        const Estensione riquadro = sf_PROV->Shape(provincia).Extents();
        Map->AddLabel(kLayerProvince, ProvinciaDi(comune), opz().ColCar_Prov, riquadro.CentroX(), riquadro.CentroY(),
                      kGiustificaCentro);
    }
    Map->RiprendiRidisegno();
    // Entry 1 is the one under which cmb_ComCloseUp copies the chosen municipality's name into
    // Edit3.
    c.Radiogroup1->setCurrentIndex(1);
}

void TFMapMain::SelezionaProvincia(int provincia) {
    ColonnaSito &c = *colonnaSito;
    QString nomeProvincia;
    if (azioni->TB_Admin->isChecked()) {
        nomeProvincia = CampoForma(kLayerProvince, provincia, 2);
        if (const int voce = VoceUguale(c.cmb_Prov, nomeProvincia, false); voce >= 0) c.cmb_Prov->setCurrentIndex(voce);
    } else {
        nomeProvincia = c.cmb_Prov->currentText();
    }
    // The municipalities of the province within the region the list shows.
    CaricaComuni(c.cmb_Reg->currentIndex() > 0 ? c.cmb_Reg->currentText() : QString(), nomeProvincia);

    Map->SospendiRidisegno();
    Map->SetLayerVisible(kLayerRegioni, false);
    Map->SetLayerVisible(kLayerProvince, false);
    Map->SetLayerVisible(kLayerComuni, true);
    for (int layer : {kLayerRegioni, kLayerProvince, kLayerComuni}) Map->ClearLabels(layer);
    Map->SetShapeLayerLineColor(kLayerComuni, opz().ColB_Com);
    Map->SetShapeLayerFillColor(kLayerComuni, opz().ColR_Com);
    // Here field 2 must equal the name exactly, case included. A list text that differs in case
    // from the shape field leaves the view and handles unchanged.
    for (int forma = 0; sf_PROV && forma < sf_PROV->NumShapes(); ++forma)
        if (CampoForma(kLayerProvince, forma, 2) == nomeProvincia) {
            Map->ZoomToShape(kLayerProvince, forma);
            shpHandle = forma;
            layerHandle = kLayerProvince;
            break;
        }
    Map->LayerFont(kLayerComuni, Da1252(TestoStringaCorta(opz().NameCar_Com)), opz().SizeCar_Com);
    for (const int32_t record : RecordDeiComuni()) {
        const int32_t comune = CoorCom[record].Id_sf_COM;
        // Rows whose Id_sf_COM lies outside the municipality shapes are skipped. Every other row
        // is filled yellow and labelled with field 6 of its shape.
        if (!sf_COM || comune < 0 || comune >= sf_COM->NumShapes()) continue;
        Map->SetShapeFillColor(kLayerComuni, comune, kGiallo);
        const Estensione riquadro = sf_COM->Shape(comune).Extents();
        Map->AddLabel(kLayerComuni, CampoForma(kLayerComuni, comune, 6), opz().ColCar_Com, riquadro.CentroX(),
                      riquadro.CentroY(), kGiustificaCentro);
    }
    Map->RiprendiRidisegno();
}

void TFMapMain::SelezionaComune(int comune) {
    ColonnaSito &c = *colonnaSito;
    QString nomeComune;
    if (azioni->TB_Admin->isChecked()) {
        // Field 6 is the same field the labels show. If it is not an exact list item, the list
        // keeps its former entry, and the name check below then stops without setting a site.
        nomeComune = CampoForma(kLayerComuni, comune, 6);
        if (const int voce = VoceUguale(c.cmb_Com, nomeComune, false); voce >= 0) c.cmb_Com->setCurrentIndex(voce);
    } else {
        nomeComune = c.cmb_Com->currentText();
    }
    Map->SospendiRidisegno();
    Map->SetLayerVisible(kLayerRegioni, false);
    Map->SetLayerVisible(kLayerProvince, false);
    Map->SetLayerVisible(kLayerComuni, true);
    Map->ClearLabels(kLayerComuni);
    Map->SetShapeLayerLineColor(kLayerComuni, opz().ColB_Com);
    Map->SetShapeLayerFillColor(kLayerComuni, opz().ColR_Com);
    Map->RiprendiRidisegno();

    // A pick outside the list (or of none) sets no site.
    const std::optional<int32_t> record = RecordDelComune(c.cmb_Com->currentIndex());
    if (!record) return;
    const TCoordComune &r = CoorCom[*record];
    if (NomeDi(r) != nomeComune) return;  // the list and the table disagree: no site
    // shpHandle takes the row's shape id even when it is out of range. Only a valid shape is
    // zoomed to, filled and labelled; the coordinates and the site are set either way.
    shpHandle = r.Id_sf_COM;
    if (sf_COM && shpHandle >= 0 && shpHandle < sf_COM->NumShapes()) {
        Map->ZoomToShape(kLayerComuni, shpHandle);
        Map->SetShapeFillColor(kLayerComuni, shpHandle, kGiallo);
        Map->LayerFont(kLayerComuni, Da1252(TestoStringaCorta(opz().NameCar_Com)), opz().SizeCar_Com);
        const Estensione riquadro = sf_COM->Shape(shpHandle).Extents();
        Map->AddLabel(kLayerComuni, CampoForma(kLayerComuni, shpHandle, 6), opz().ColCar_Com, riquadro.CentroX(),
                      riquadro.CentroY(), kGiustificaCentro);
    }
    ScriveCoordinata(c.Edit1, r.Lon);
    ScriveCoordinata(c.Edit2, r.Lat);
    c.SB_Applica->setEnabled(true);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(r.Lon, r.Lat);
    layerHandle = kLayerComuni;
    // The names come from the shapes the row points to, and the lists are matched without regard
    // to case. A name missing from a list gets -1, which leaves that list with no current entry.
    const QString regione = CampoForma(kLayerRegioni, r.Id_sf_REG, 1);
    const QString provincia = CampoForma(kLayerProvince, r.Id_sf_PROV, 2);
    c.cmb_Reg->setCurrentIndex(VoceUguale(c.cmb_Reg, regione, true));
    c.cmb_Prov->setCurrentIndex(VoceUguale(c.cmb_Prov, provincia, true));
    modello_->ImpostaUnita(r.Id_sf_REG, r.Id_sf_PROV, r.Id_sf_COM, regione, provincia, nomeComune);
    MostraNomi();
}

void TFMapMain::cmb_ComCloseUp() {
    ColonnaSito &c = *colonnaSito;
    // Unchecking TB_Admin makes SelezionaComune use the list text, so argument 0 is not read as a
    // shape. The placeholder sets nothing.
    azioni->TB_Admin->setChecked(false);
    if (c.cmb_Com->currentIndex() <= 0) return;
    SelezionaComune(0);
    const double lon = LeggeNumeroCampo(c.Edit1), lat = LeggeNumeroCampo(c.Edit2);
    AggiornaSito(true, lon, lat);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(lon, lat);
    if (c.Radiogroup1->currentIndex() == 1) c.Edit3->setText(c.cmb_Com->itemText(c.cmb_Com->currentIndex()));
    if (TB_Google->isChecked()) web_->VaiAIndirizzo();
    if (HaCoordinata(c.Edit1) && HaCoordinata(c.Edit2)) c.SB_CalcAlt->setEnabled(true);
}

}  // namespace zentavo::mappa
