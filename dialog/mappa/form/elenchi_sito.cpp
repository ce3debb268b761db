// The region, province and municipality lists of the site column.
#include "form/elenchi_sito.hpp"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "controllo/controllo_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/modello_sito.hpp"
#include "form/segni_mappa.hpp"
#include "opzioni/codifica_1252.hpp"
#include "sito/elenchi_amministrativi.hpp"

namespace zentavo::mappa {

namespace {

// The fill that marks the listed provinces and municipalities, and the chosen municipality.
constexpr ColoreWin kGiallo = RGBWin(255, 255, 0);

// The entry of a list equal to `nome` by the given rule, -1 when none.
int VoceUguale(const QComboBox *elenco, const QString &nome, bool ignoraMaiuscole) {
    // MatchFixedString alone compares without regard to case; adding MatchCaseSensitive makes it
    // an exact match.
    return elenco->findText(nome, ignoraMaiuscole ? Qt::MatchFixedString : Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

// The role of the items of "Comune" that holds each one's record in the
// municipality table.
constexpr int kRuoloRecord = Qt::UserRole;

// Entry 0 is always the placeholder, so voci[k] lands at index k+1. When `record` is shorter than
// `voci`, the extra entries carry an invalid QVariant and RecordDelComune gives nothing for them.
void Riempie(QComboBox *elenco, const QString &segnaposto, const QStringList &voci,
             const std::vector<int32_t> &record = {}) {
    elenco->clear();
    elenco->addItem(segnaposto);
    for (int k = 0; k < voci.size(); ++k)
        elenco->addItem(voci[k], k < static_cast<int>(record.size()) ? QVariant(record[k]) : QVariant());
    elenco->setCurrentIndex(0);
}

// The name chosen: the one picked on the map (`sullaMappa`), whose entry in
// `elenco` is then selected when it has one (case counting), or else the
// entry chosen in `elenco`.
QString NomeScelto(QComboBox *elenco, const std::optional<QString> &sullaMappa) {
    // Without a map pick, the list's own text is returned, which may be the placeholder.
    if (!sullaMappa) return elenco->currentText();
    if (const int voce = VoceUguale(elenco, *sullaMappa, false); voce >= 0) elenco->setCurrentIndex(voce);
    return *sullaMappa;
}

// A list's text as a filter: the placeholder filters nothing.
QString Filtro(const QString &nome, const QString &segnaposto) { return nome == segnaposto ? QString() : nome; }

}  // namespace

ElenchiSito::ElenchiSito(ColonnaSito &colonna, ControlloMappa &mappa, ModelloSito &modello,
                         QAction &sceltaAmministrativa, const TOpzVis &opzioni, QObject *genitore)
    : QObject(genitore),
      colonna_(colonna),
      mappa_(mappa),
      modello_(modello),
      sceltaAmministrativa_(sceltaAmministrativa),
      opz_(opzioni) {}

void ElenchiSito::ImpostaComuni(std::vector<TCoordComune> comuni) {
    CoorCom = std::move(comuni);
    // A new table reloads "Comune" straight away, so the list never keeps records that index the
    // old table.
    CaricaComuni();
}

QString ElenchiSito::Campo(int layer, int forma, int campo) const { return CampoForma(mappa_, layer, forma, campo); }

void ElenchiSito::CaricaProvince(const QString &regione) {
    const std::shared_ptr<Shapefile> sf_PROV = mappa_.LayerShapefile(kLayerProvince);
    // With no province layer, zero shapes are passed.
    const int numForme = sf_PROV ? sf_PROV->NumShapes() : 0;
    Riempie(colonna_.cmb_Prov, kSegnapostoProvincia,
            ProvinceDellaRegione(CoorCom, Filtro(regione, kSegnapostoRegione), numForme));
}

void ElenchiSito::CaricaComuni(const QString &regione, const QString &provincia) {
    const ElencoComuni elenco =
        ComuniDi(CoorCom, Filtro(regione, kSegnapostoRegione), Filtro(provincia, kSegnapostoProvincia));
    Riempie(colonna_.cmb_Com, kSegnapostoComune, elenco.nomi, elenco.indici);
}

std::optional<int32_t> ElenchiSito::RecordDelComune(int voce) const {
    // Entry 0 is the placeholder and never has a record.
    const QVariant record = voce > 0 ? colonna_.cmb_Com->itemData(voce, kRuoloRecord) : QVariant();
    if (!record.isValid()) return std::nullopt;
    return record.toInt();
}

std::vector<int32_t> ElenchiSito::RecordDeiComuni() const {
    std::vector<int32_t> record;
    // Starts at 1 to skip the placeholder. Entries without a record are left out.
    for (int voce = 1; voce < colonna_.cmb_Com->count(); ++voce)
        if (const auto r = RecordDelComune(voce)) record.push_back(*r);
    return record;
}

void ElenchiSito::SegueSito() {
    ColonnaSito &c = colonna_;
    const DatiSito &sito = modello_.Dati();
    // While StoScrivendo is set, cmb_RegSelect and cmb_ProvSelect return at once. The index
    // changes made here therefore do not start a new selection.
    StoScrivendo = true;
    // findText gives -1 when the name is missing, which leaves the list with no selection.
    c.cmb_Reg->setCurrentIndex(c.cmb_Reg->findText(sito.nomeRegione, Qt::MatchFixedString));
    CaricaProvince(sito.nomeRegione);
    // The lower lists are refilled before their entries are selected, since findText can only find
    // what is already there.
    CaricaComuni(sito.nomeRegione, sito.nomeProvincia);
    c.cmb_Prov->setCurrentIndex(c.cmb_Prov->findText(sito.nomeProvincia, Qt::MatchFixedString));
    c.cmb_Com->setCurrentIndex(c.cmb_Com->findText(sito.nomeComune, Qt::MatchFixedString));
    StoScrivendo = false;
}

void ElenchiSito::cmb_RegSelect() {
    if (StoScrivendo) return;
    // With the map pick off, SelezionaRegione reads the list, so the 0 passed below is never read.
    sceltaAmministrativa_.setChecked(false);
    const bool regione = colonna_.cmb_Reg->currentIndex() > 0;
    colonna_.AbilitaVoce(colonna_.cmb_Prov, regione);
    if (regione) SelezionaRegione(0);
}

void ElenchiSito::cmb_ProvSelect() {
    if (StoScrivendo) return;
    sceltaAmministrativa_.setChecked(false);
    const bool provincia = colonna_.cmb_Prov->currentIndex() > 0;
    colonna_.AbilitaVoce(colonna_.cmb_Com, provincia);
    if (provincia) SelezionaProvincia(0);
}

void ElenchiSito::SelezionaRegione(int regione) {
    ColonnaSito &c = colonna_;
    // The region picked on the map or chosen in the list: it fills the lists
    // below it; the site stays where it is.
    QString nomeRegione;
    if (sceltaAmministrativa_.isChecked()) {
        // Field 1 of the region layer is compared with each entry's MaiuscoleAz form. A name with
        // no match leaves the list's selection as it was.
        nomeRegione = Campo(kLayerRegioni, regione, 1);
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

    const std::shared_ptr<Shapefile> sf_REG = mappa_.LayerShapefile(kLayerRegioni);
    const std::shared_ptr<Shapefile> sf_PROV = mappa_.LayerShapefile(kLayerProvince);
    mappa_.SospendiRidisegno();
    mappa_.SetLayerVisible(kLayerRegioni, false);
    mappa_.SetLayerVisible(kLayerProvince, true);
    mappa_.SetLayerVisible(kLayerComuni, false);
    mappa_.ClearLabels(kLayerRegioni);
    mappa_.ClearLabels(kLayerProvince);
    mappa_.SetShapeLayerLineColor(kLayerProvince, opz_.ColB_Prov);
    mappa_.SetShapeLayerFillColor(kLayerProvince, opz_.ColR_Prov);
    const QString regioneMaiuscola = MaiuscoleAz(nomeRegione);
    // Zooms to the first region shape whose field 1 equals the upper-cased name, and reports it.
    for (int forma = 0; sf_REG && forma < sf_REG->NumShapes(); ++forma)
        if (Campo(kLayerRegioni, forma, 1) == regioneMaiuscola) {
            mappa_.ZoomToShape(kLayerRegioni, forma);
            emit SelezioneCambiata(kLayerRegioni, forma);
            break;
        }
    // Several listed municipalities can share a province. `fatta` makes each province yellow and
    // labelled once: three municipalities of province 5 give one label. Ids out of range are
    // skipped.
    std::vector<bool> fatta(sf_PROV ? sf_PROV->NumShapes() : 0, false);
    mappa_.LayerFont(kLayerProvince, Da1252(TestoStringaCorta(opz_.NameCar_Prov)), opz_.SizeCar_Prov);
    for (const int32_t record : RecordDeiComuni()) {
        const TCoordComune &comune = CoorCom[record];
        const int32_t provincia = comune.Id_sf_PROV;
        if (provincia < 0 || provincia >= static_cast<int>(fatta.size()) || fatta[provincia]) continue;
        fatta[provincia] = true;
        mappa_.SetShapeFillColor(kLayerProvince, provincia, kGiallo);
        // sf_PROV is non-null here, since `fatta` is empty without it.
        const Estensione riquadro = sf_PROV->Shape(provincia).Extents();
        mappa_.AddLabel(kLayerProvince, ProvinciaDi(comune), opz_.ColCar_Prov, riquadro.CentroX(), riquadro.CentroY(),
                      kGiustificaCentro);
    }
    mappa_.RiprendiRidisegno();
    // Sets "Modalità" to its second entry.
    c.Radiogroup1->setCurrentIndex(1);
}

void ElenchiSito::SelezionaProvincia(int provincia) {
    ColonnaSito &c = colonna_;
    const bool dallaMappa = sceltaAmministrativa_.isChecked();
    // From the map, the name is field 2 of the picked province shape.
    const QString nomeProvincia =
        NomeScelto(c.cmb_Prov, dallaMappa ? std::optional(Campo(kLayerProvince, provincia, 2)) : std::nullopt);
    // The municipalities of the province within the region the list shows.
    CaricaComuni(c.cmb_Reg->currentIndex() > 0 ? c.cmb_Reg->currentText() : QString(), nomeProvincia);

    const std::shared_ptr<Shapefile> sf_PROV = mappa_.LayerShapefile(kLayerProvince);
    const std::shared_ptr<Shapefile> sf_COM = mappa_.LayerShapefile(kLayerComuni);
    mappa_.SospendiRidisegno();
    mappa_.SetLayerVisible(kLayerRegioni, false);
    mappa_.SetLayerVisible(kLayerProvince, false);
    mappa_.SetLayerVisible(kLayerComuni, true);
    for (int layer : {kLayerRegioni, kLayerProvince, kLayerComuni}) mappa_.ClearLabels(layer);
    mappa_.SetShapeLayerLineColor(kLayerComuni, opz_.ColB_Com);
    mappa_.SetShapeLayerFillColor(kLayerComuni, opz_.ColR_Com);
    // The comparison is case-sensitive, and only the first matching shape is zoomed.
    for (int forma = 0; sf_PROV && forma < sf_PROV->NumShapes(); ++forma)
        if (Campo(kLayerProvince, forma, 2) == nomeProvincia) {
            mappa_.ZoomToShape(kLayerProvince, forma);
            emit SelezioneCambiata(kLayerProvince, forma);
            break;
        }
    mappa_.LayerFont(kLayerComuni, Da1252(TestoStringaCorta(opz_.NameCar_Com)), opz_.SizeCar_Com);
    for (const int32_t record : RecordDeiComuni()) {
        const int32_t comune = CoorCom[record].Id_sf_COM;
        // Records with no municipality shape are skipped.
        if (!sf_COM || comune < 0 || comune >= sf_COM->NumShapes()) continue;
        mappa_.SetShapeFillColor(kLayerComuni, comune, kGiallo);
        const Estensione riquadro = sf_COM->Shape(comune).Extents();
        mappa_.AddLabel(kLayerComuni, Campo(kLayerComuni, comune, 6), opz_.ColCar_Com, riquadro.CentroX(),
                      riquadro.CentroY(), kGiustificaCentro);
    }
    mappa_.RiprendiRidisegno();
}

void ElenchiSito::SelezionaComune(int comune) {
    ColonnaSito &c = colonna_;
    const bool dallaMappa = sceltaAmministrativa_.isChecked();
    const QString nomeComune =
        NomeScelto(c.cmb_Com, dallaMappa ? std::optional(Campo(kLayerComuni, comune, 6)) : std::nullopt);
    mappa_.SospendiRidisegno();
    mappa_.SetLayerVisible(kLayerRegioni, false);
    mappa_.SetLayerVisible(kLayerProvince, false);
    mappa_.SetLayerVisible(kLayerComuni, true);
    // Only the "Comune" labels are cleared; the other layers are hidden.
    mappa_.ClearLabels(kLayerComuni);
    mappa_.SetShapeLayerLineColor(kLayerComuni, opz_.ColB_Com);
    mappa_.SetShapeLayerFillColor(kLayerComuni, opz_.ColR_Com);
    mappa_.RiprendiRidisegno();

    // A pick outside the list (or of none) sets no site.
    const std::optional<int32_t> record = RecordDelComune(c.cmb_Com->currentIndex());
    if (!record) return;
    const TCoordComune &r = CoorCom[*record];
    if (NomeDi(r) != nomeComune) return;  // the list and the table disagree: no site
    const std::shared_ptr<Shapefile> sf_COM = mappa_.LayerShapefile(kLayerComuni);
    const int32_t shpHandle = r.Id_sf_COM;
    if (sf_COM && shpHandle >= 0 && shpHandle < sf_COM->NumShapes()) {
        mappa_.ZoomToShape(kLayerComuni, shpHandle);
        mappa_.SetShapeFillColor(kLayerComuni, shpHandle, kGiallo);
        mappa_.LayerFont(kLayerComuni, Da1252(TestoStringaCorta(opz_.NameCar_Com)), opz_.SizeCar_Com);
        const Estensione riquadro = sf_COM->Shape(shpHandle).Extents();
        mappa_.AddLabel(kLayerComuni, Campo(kLayerComuni, shpHandle, 6), opz_.ColCar_Com, riquadro.CentroX(),
                      riquadro.CentroY(), kGiustificaCentro);
    }
    // The site takes the municipality's coordinates from the table, not from the picked shape.
    ScriveCoordinata(c.Edit1, r.Lon);
    ScriveCoordinata(c.Edit2, r.Lat);
    c.SB_Applica->setEnabled(true);
    // Earlier drawings are removed before the site mark is drawn.
    mappa_.ClearDrawings();
    mappa_.NewDrawing(kDisegnoMappa);
    DisegnaSito(mappa_, r.Lon, r.Lat);
    emit SelezioneCambiata(kLayerComuni, shpHandle);
    const QString regione = Campo(kLayerRegioni, r.Id_sf_REG, 1);
    const QString provincia = Campo(kLayerProvince, r.Id_sf_PROV, 2);
    // The region and province lists follow the municipality by a case-insensitive match. A name
    // not found gives -1 and clears that list's selection.
    c.cmb_Reg->setCurrentIndex(VoceUguale(c.cmb_Reg, regione, true));
    c.cmb_Prov->setCurrentIndex(VoceUguale(c.cmb_Prov, provincia, true));
    // The model takes the three shape ids together with the names shown.
    modello_.ImpostaUnita(r.Id_sf_REG, r.Id_sf_PROV, r.Id_sf_COM, regione, provincia, nomeComune);
    emit ComuneMostrato();
}

void ElenchiSito::cmb_ComCloseUp() {
    ColonnaSito &c = colonna_;
    sceltaAmministrativa_.setChecked(false);
    // Closing on the placeholder, or on nothing, changes no site.
    if (c.cmb_Com->currentIndex() <= 0) return;
    SelezionaComune(0);
    // Emitted after SelezionaComune, even when that returned early without setting a site.
    emit ComuneScelto();
}

}  // namespace zentavo::mappa
