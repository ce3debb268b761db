// TFMapMain: the site refresh every change of site ends in, and the results
// report: the engine's site computation (the one the exports run) for the
// site's ED50 point, and the panel under the map shows the four limit states.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form/tfmapmain.hpp"
#include "form/vista_spettri.hpp"
#include "sito/calcolo_sito_dialogo.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/rapporto/righe_rapporto.hpp"
#include "zentavo/rapporto/sigla_provincia.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::mappa {

void TFMapMain::AggiornaSito(bool conAltitudine, double lon, double lat) {
    AggiornaCoordinate(conAltitudine, lon, lat);
    QApplication::restoreOverrideCursor();
    Panel3->show();
    colonnaSito->SB_Chiudi->setEnabled(true);
}

void TFMapMain::AggiornaCoordinate(bool conAltitudine, double lon, double lat) {
    ColonnaSito &c = *colonnaSito;
    StatusBar1->ImpostaPannello(0, QStringLiteral("Longitudine = ") + FormatoCoordinata(lon) +
                                       QStringLiteral("° - Latitudine = ") + FormatoCoordinata(lat) + "°");
    ScriveCoordinata(c.Edit1, lon);
    ScriveCoordinata(c.Edit2, lat);
    // The site is where the fields say, to their four decimals.
    modello_->ImpostaPosizione({LeggeNumeroCampo(c.Edit1), LeggeNumeroCampo(c.Edit2)});
    AggiornaAltitudine(TB_Map->isChecked() && conAltitudine);
    ScriveRisultati();
}

std::optional<float> TFMapMain::AltitudineComune(bool sceltoDallElenco) const {
    if (sceltoDallElenco) {
        const int voce = colonnaSito->cmb_Com->currentIndex();
        if (const std::optional<int32_t> record = elenchi_->RecordDelComune(voce)) return Comuni()[*record].Alt;
    }
    if (Sito().comune < 0) return std::nullopt;
    for (const TCoordComune &comune : Comuni())
        if (comune.Id_sf_COM == Sito().comune) return comune.Alt;
    return std::nullopt;
}

void TFMapMain::AggiornaAltitudine(bool sceltoDallElenco) {
    modello_->AggiornaAltitudine(AltitudineComune(sceltoDallElenco), sceltoDallElenco);
}

void TFMapMain::AltitudineDigitata() {
    // Typed for the site being entered: it belongs to the next site applied.
    modello_->ImpostaAltitudine({AltitudineDelCampo(colonnaSito->NxTextItem7), FonteAltitudine::Digitata, std::nullopt});
}

int TFMapMain::ScriveRisultati() {
    TGIS_DatiOut calcolato{};
    try {
        calcolato = CalcolaSitoDialogo(Sito().normativa, Sito().ed50, Sito().opera);
    } catch (const engine::ErroreZentavo &errore) {
        // Work data out of range, or no finite result: the report says why
        // in place of numbers that would mean nothing.
        Panel3->LR_Dati->setPlainText(QString::fromStdString(errore.what()));
        Panel3->Spettri->Svuota();
        return 0;
    }
    TGIS_DatiOut perRapporto{};
    CopiaCampiCalcolati(calcolato, perRapporto);
    const rapporto::DatiRapporto dati{Sito().nomeComune.toStdString(), Sito().altitudine.metri, {Sito().ed50.lon, Sito().ed50.lat}};
    QStringList righe;
    for (const std::string &riga : rapporto::RigheRapporto(perRapporto, dati)) righe << QString::fromStdString(riga);
    Panel3->LR_Dati->setPlainText(righe.join(QLatin1Char('\n')));
    // A small island's spectra stand on the table's values, as its report does.
    MostraSpettri(rapporto::RecordDaStampare(perRapporto, dati.sito), dati);
    return perRapporto.NumVert;
}

void TFMapMain::MostraSpettri(TGIS_DatiOut rec, const rapporto::DatiRapporto &dati) {
    if (!rapporto::SitoCalcolabile(rec, dati.sito)) {
        Panel3->Spettri->Svuota();
        return;
    }
    grafico_spettri::DatiRelazione sito;
    sito.comune = QString::fromStdString(dati.comune);
    sito.provincia = QString::fromStdString(rapporto::SiglaProvincia(engine::MotoreGIS.CartellaDll, Sito().nomeProvincia.toStdString()));
    // The report says where the site's municipality and altitude come from,
    // as the command's does for the same choices.
    const bool perComune = Sito().modalita == ModalitaSito::PerLocalita;
    sito.comuneDalleCoordinate = !perComune && !sito.comune.isEmpty();
    if (dati.altitudine) sito.fonteAltitudine = TestoFonteAltitudine(Sito().altitudine.fonte);
    sito.lonWgs84 = Sito().wgs84.lon;
    sito.latWgs84 = Sito().wgs84.lat;
    sito.lonEd50 = dati.sito.lon;
    sito.latEd50 = dati.sito.lat;
    sito.altitudine = dati.altitudine;
    sito.rec = rec;
    sito.VN = Sito().opera.VN;
    sito.CU = Sito().opera.CU;
    sito.normativa = Sito().normativa;
    Panel3->Spettri->MostraSito(sito, scelte_);
}

QStringList TFMapMain::RigheRisultati() const { return Panel3->LR_Dati->toPlainText().split(QLatin1Char('\n')); }

void TFMapMain::ToolButton6Click() {
    Panel3->hide();
    AllineaMappa();
    ZoomSelezione();
}

}  // namespace zentavo::mappa
