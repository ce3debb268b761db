// TFMapMain as the caller's dialog: the construction data and the record fill
// the form, the form runs modally, and on confirmation the site and its
// parameters go back into the caller's record.
#include <QAction>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/immagini_sito.hpp"
#include "form/segni_mappa.hpp"
#include "form/tfmapmain.hpp"
#include "opzioni/codifica_1252.hpp"
#include "sito/calcolo_sito_dialogo.hpp"
#include "sito/elenchi_amministrativi.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/testo/stringa_corta.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

namespace {

// Fill colour of the site's municipality once it is highlighted.
constexpr ColoreWin kGiallo = RGBWin(255, 255, 0);
// In località mode every municipality is first filled with this pale colour, so only the
// highlighted one stands out.
constexpr ColoreWin kComuniSpenti = RGBWin(241, 236, 205);

// Reads the short string held in a fixed-size record field, never past `dimensione` bytes, and
// decodes it with Da1252.
QString TestoCorto(const uint8_t *campo, std::size_t dimensione) {
    return Da1252(testo::LeggeStringaCorta({campo, dimensione}));
}

}  // namespace

// The work data come first, then the map layers and highlight, then the input mode, and last the
// site's fields, model, altitude, coast distance and marker, all taken from the record.
void TFMapMain::PreparaDialogo(const ArgomentiDialogo &argomenti, const TGIS_DatiOut &dati) {
    ColonnaSito &c = *colonnaSito;
    MainApp = argomenti.applicazione;
    TB_Map->setChecked(true);
    const double lonSito = dati.LonSito, latSito = dati.LatSito;
    // Any one argument given locks all three work-data fields. For example, tipoCostruzione 2 with
    // the others 0 selects ComboBox2 index 1, leaves ComboBox1 unselected (-1) and writes "0" as
    // nominal life.
    const bool datiFissi = argomenti.tipoCostruzione != 0 || argomenti.classeUso != 0 || argomenti.vitaNominale != 0;
    for (QWidget *voce : {static_cast<QWidget *>(c.ComboBox1), static_cast<QWidget *>(c.ComboBox2),
                          static_cast<QWidget *>(c.EditEx3)})
        c.AbilitaVoce(voce, !datiFissi);

    if (datiFissi) {
        // Use classes 1..4 map to indices 0..3; any other value leaves the combo unselected.
        c.ComboBox1->setCurrentIndex(argomenti.classeUso >= 1 && argomenti.classeUso <= 4 ? argomenti.classeUso - 1 : -1);
        c.ComboBox2->setCurrentIndex(argomenti.tipoCostruzione >= 1 && argomenti.tipoCostruzione <= 3
                                         ? argomenti.tipoCostruzione - 1
                                         : -1);
        c.EditEx3->setText(QString::number(argomenti.vitaNominale));
        c.SB_Chiudi->setText(QStringLiteral("OK"));
        c.SB_Chiudi->setAccessibleName(QStringLiteral("OK"));
        c.SB_Annulla->show();

        // Fills the three lists and the site's municipality name for the record's point; evidenzia
        // below needs that name.
        const ComuneDelPunto trovato = ElenchiDelPunto(lonSito, latSito);

        // Fills the municipality yellow and labels it at the centre of its extent. It also records
        // it as the selection, so zooming back to the selection returns to it.
        const auto evidenzia = [&] {
            const Estensione riquadro = sf_COM->Shape(trovato.comune).Extents();
            Map->SetShapeFillColor(kLayerComuni, trovato.comune, kGiallo);
            Map->LayerFont(kLayerComuni, QStringLiteral("Times New Roman"), 8);
            Map->AddLabel(kLayerComuni, Sito().nomeComune, opz().ColCar_Com, riquadro.CentroX(), riquadro.CentroY(),
                          kGiustificaCentro);
            layerHandle = kLayerComuni;
            shpHandle = trovato.comune;
        };
        // Guards the Shape() index: no municipality found (negative), an index past the layer's
        // shapes, or no layer at all skips the highlight.
        const bool comuneTrovato = trovato.comune >= 0 && sf_COM && trovato.comune < sf_COM->NumShapes();
        // Località mode shows only municipalities. AggiornaSito refreshes fields, model and report
        // before the labels are cleared and the layer is dimmed.
        if (dati.TipoRic == GIS_TIPORIC_LOCALITA) {
            Map->SetLayerVisible(kLayerRegioni, false);
            Map->SetLayerVisible(kLayerProvince, false);
            Map->SetLayerVisible(kLayerComuni, true);
            AggiornaSito(true, lonSito, latSito);
            Map->ClearLabels(kLayerComuni);
            // The caller's name of the place; the older field when the newer
            // one is empty.
            QString nomeLocalita = TestoCorto(dati.nomeLoc_new, sizeof dati.nomeLoc_new);
            if (nomeLocalita.isEmpty()) nomeLocalita = TestoCorto(dati.NomeLoc, sizeof dati.NomeLoc);
            Map->SetShapeLayerFillColor(kLayerComuni, kComuniSpenti);
            // The highlight needs an exact, case-sensitive match between the municipality found at
            // the point and the caller's place name.
            if (comuneTrovato && Sito().nomeComune == nomeLocalita) evidenzia();
        } else {
            Map->SetLayerVisible(kLayerRegioni, true);
            Map->SetLayerVisible(kLayerProvince, false);
            Map->SetLayerVisible(kLayerComuni, false);
            // In the other modes the view stays on the regions; the municipality layer is turned
            // on only to show the highlight.
            Map->ZoomToLayer(kLayerRegioni);
            if (comuneTrovato) {
                Map->SetLayerVisible(kLayerComuni, true);
                evidenzia();
            }
        }
    } else {
        // Without the caller's data the defaults are index 1 in both combos and a nominal life of
        // 50 years.
        c.ComboBox1->setCurrentIndex(1);
        c.ComboBox2->setCurrentIndex(1);
        c.EditEx3->setText(QStringLiteral("50"));
        c.SB_Chiudi->setText(QStringLiteral("CHIUDI"));
        c.SB_Chiudi->setAccessibleName(QStringLiteral("CHIUDI"));
        c.SB_Annulla->hide();  // "CHIUDI" takes its place at the right
        Map->SetLayerVisible(kLayerRegioni, true);
        Map->SetLayerVisible(kLayerProvince, false);
        Map->SetLayerVisible(kLayerComuni, false);
        Map->ZoomToLayer(kLayerRegioni);
    }
    c.SB_Chiudi->setEnabled(true);

    // The input mode the site was chosen with last time.
    const int tipoRic = dati.TipoRic;
    // Starts from mode 0 with every list locked. A TipoRic matching none of the three branches
    // keeps that state.
    c.Radiogroup1->setCurrentIndex(0);
    for (QWidget *elenco : {static_cast<QWidget *>(c.cmb_Reg), static_cast<QWidget *>(c.cmb_Prov),
                            static_cast<QWidget *>(c.cmb_Com), static_cast<QWidget *>(c.cmb_ComUt)})
        c.AbilitaVoce(elenco, false);
    c.ToolButton7->setEnabled(false);
    if (tipoRic == GIS_TIPORIC_COORDINATE) {
        c.cmb_ComUt->setCurrentIndex(0);
        (dati.ED50 ? c.NxRadioItem2 : c.NxRadioItem1)->setChecked(true);
    } else if (tipoRic == GIS_TIPORIC_LOCALITA) {
        c.Radiogroup1->setCurrentIndex(1);
        for (QWidget *elenco : {static_cast<QWidget *>(c.cmb_Reg), static_cast<QWidget *>(c.cmb_Prov),
                                static_cast<QWidget *>(c.cmb_Com)})
            c.AbilitaVoce(elenco, true);
        c.cmb_ComUt->setCurrentIndex(0);
    } else if (tipoRic == GIS_TIPORIC_UTENTE) {
        c.Radiogroup1->setCurrentIndex(2);
        c.AbilitaVoce(c.cmb_ComUt, true);
        // Exact, case-sensitive search; a name not in the list gives -1 and leaves it unselected.
        c.cmb_ComUt->setCurrentIndex(
            c.cmb_ComUt->findText(TestoCorto(dati.nomeLoc_new, sizeof dati.nomeLoc_new),
                                  Qt::MatchFixedString | Qt::MatchCaseSensitive));
        c.ToolButton7->setEnabled(true);
    }

    ScriveCoordinata(c.Edit1, lonSito);
    ScriveCoordinata(c.Edit2, latSito);
    // The model takes the position read back from the fields, so it holds the coordinates as
    // rounded for display.
    modello_->ImpostaPosizione({LeggeNumeroCampo(c.Edit1), LeggeNumeroCampo(c.Edit2)});
    // The caller's altitude belongs to the caller's site.
    const float altitudine = dati.alt;
    // A NaN altitude means none was given. Otherwise it is tied to the WGS84 point just set, so it
    // counts as typed for this site only.
    modello_->ImpostaAltitudine({std::isnan(altitudine) ? std::nullopt : std::optional<float>(altitudine),
                                 std::isnan(altitudine) ? FonteAltitudine::Nessuna : FonteAltitudine::Digitata,
                                 Sito().wgs84});
    c.NxTextItem7->setText(TestoAltitudine(altitudine));
    // A distance of 0 is none measured: the field stays empty.
    const float distanza = dati.distCosta;
    // A non-finite distance is treated as none, the same as 0.
    modello_->ImpostaDistanzaCosta(distanza != 0 && std::isfinite(distanza) ? std::optional<float>(distanza) : std::nullopt);
    c.NxTextItem8->setText(TestoDistanzaCosta(distanza));
    // Old drawings are cleared and a fresh drawing layer gets the site marker.
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lonSito, latSito);
    immagini_->ImpostaFileImmagine(argomenti.nomeFileImmagine);

    // Runs after every field is set, so the shown mode, datum and field locks match the model.
    MostraModalita();
}

bool TFMapMain::EseguiModale() {
    // Reset so a confirmation from an earlier run does not carry over.
    confermato_ = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop ciclo;
    // cicloModale_ points at the loop only while it runs and is cleared afterwards.
    cicloModale_ = &ciclo;
    // The loop is entered only if the form is still visible after show().
    if (isVisible()) ciclo.exec(QEventLoop::DialogExec);
    cicloModale_ = nullptr;
    return confermato_;
}

// Closes without confirming: confermato_ stays false.
void TFMapMain::SB_AnnullaClick() { close(); }

void TFMapMain::CompletaED50(TGIS_DatiOut &dati) {
    // A zero in either coordinate counts as missing, and both are then recomputed from WGS84. For
    // example, (12.5, 0) is overwritten in full.
    if (dati.LonSitoED50 != 0 && dati.LatSitoED50 != 0) return;
    const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(dati.LonSito, dati.LatSito);
    dati.LonSitoED50 = ed50.lon;
    dati.LatSitoED50 = ed50.lat;
}

void TFMapMain::ScriveRecordConfermato(TGIS_DatiOut &dati) {
    // Filled from the site model alone. Computed first: a site the engine
    // refuses leaves the record untouched.
    const DatiSito &sito = Sito();
    const TGIS_DatiOut calcolato = CalcolaSitoDialogo(sito.normativa, sito.ed50, sito.opera);
    // The model's mode, counted from 0, is stored counted from 1.
    dati.TipoRic = static_cast<uint8_t>(static_cast<int>(sito.modalita) + 1);
    testo::ImpostaStringaCorta(dati.nomeLoc_new, A1252(sito.nomeLocalita));

    CopiaCampiCalcolati(calcolato, dati);
    // Written after CopiaCampiCalcolati, so the site's own values win over anything the copy sets.
    dati.LonSito = static_cast<float>(sito.wgs84.lon);
    dati.LatSito = static_cast<float>(sito.wgs84.lat);
    // The ED50 point as the fields show it, to four decimals.
    dati.LonSitoED50 = static_cast<float>(LeggeNumeroTesto(FormatoCoordinata(sito.ed50.lon)).value_or(0));
    dati.LatSitoED50 = static_cast<float>(LeggeNumeroTesto(FormatoCoordinata(sito.ed50.lat)).value_or(0));
    // No altitude goes back as NaN and no coast distance as 0, the same conventions PreparaDialogo
    // reads them with.
    dati.alt = sito.altitudine.metri.value_or(NAN);
    dati.distCosta = sito.distanzaCosta.value_or(0);
    dati.ED50 = sito.datumED50 ? 1 : 0;
}

}  // namespace zentavo::mappa
