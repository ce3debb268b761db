/*
 * Fills the results panel for the site the model holds and answers the panel's buttons.
 * ScriveRisultati runs the site computation on the model's normative, ED50 point and work data. It
 * turns the outcome into report lines shown in LR_Dati and, through MostraSpettri, into the
 * spectra view. A computation that throws leaves its message in the box and the spectra empty. The
 * save and print buttons read the box's text back, so they output whatever the box shows, an error
 * message included.
 */
#include "form/rapporto_sito.hpp"

#include <QTextEdit>
#include <QWidget>

#include "form/modello_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form/rapporto_risultati.hpp"
#include "form/vista_spettri.hpp"
#include "sito/calcolo_sito_dialogo.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/rapporto/righe_rapporto.hpp"
#include "zentavo/rapporto/sigla_provincia.hpp"

namespace zentavo::mappa {

RapportoSito::RapportoSito(QWidget &finestra, PannelloRisultati &pannello, const ModelloSito &modello,
                           std::shared_ptr<ScelteUtente> scelte, QObject *genitore)
    : QObject(genitore), finestra_(finestra), pannello_(pannello), modello_(modello), scelte_(std::move(scelte)) {}

int RapportoSito::ScriveRisultati() {
    const DatiSito &corrente = modello_.Dati();
    TGIS_DatiOut calcolato{};
    try {
        calcolato = CalcolaSitoDialogo(corrente.normativa, corrente.ed50, corrente.opera);
    } catch (const engine::ErroreZentavo &errore) {
        // Work data out of range, or no finite result: the report says why
        // in place of numbers that would mean nothing.
        pannello_.LR_Dati->setPlainText(QString::fromStdString(errore.what()));
        pannello_.Spettri->Svuota();
        // Zero grid points is returned when the computation fails.
        return 0;
    }
    TGIS_DatiOut perRapporto{};
    // A fresh zero-filled record receives the computed fields; the report, the spectra and the
    // returned count all come from this copy, not from calcolato.
    CopiaCampiCalcolati(calcolato, perRapporto);
    // Municipality name, altitude in metres and the ED50 point as (lon, lat).
    const rapporto::DatiRapporto dati{corrente.nomeComune.toStdString(), corrente.altitudine.metri,
                                      {corrente.ed50.lon, corrente.ed50.lat}};
    QStringList righe;
    for (const std::string &riga : rapporto::RigheRapporto(perRapporto, dati)) righe << QString::fromStdString(riga);
    // Lines joined with '\n', the character RigheRisultati splits on again.
    pannello_.LR_Dati->setPlainText(righe.join(QLatin1Char('\n')));
    // A small island's spectra stand on the table's values, as its report does.
    MostraSpettri(rapporto::RecordDaStampare(perRapporto, dati.sito), dati);
    return perRapporto.NumVert;
}

void RapportoSito::MostraSpettri(TGIS_DatiOut rec, const rapporto::DatiRapporto &dati) {
    const DatiSito &corrente = modello_.Dati();
    // A record SitoCalcolabile rejects clears the view instead of drawing spectra from it.
    if (!rapporto::SitoCalcolabile(rec, dati.sito)) {
        pannello_.Spettri->Svuota();
        return;
    }
    grafico_spettri::DatiRelazione sito;
    sito.comune = QString::fromStdString(dati.comune);
    sito.provincia = QString::fromStdString(
        rapporto::SiglaProvincia(engine::MotoreGIS.CartellaDll, corrente.nomeProvincia.toStdString()));
    // The report says where the site's municipality and altitude come from,
    // as the command's does for the same choices.
    const bool perComune = corrente.modalita == ModalitaSito::PerLocalita;
    // Marked as taken from the coordinates only when the site was not placed by locality and a
    // municipality name was found; an empty name marks nothing.
    sito.comuneDalleCoordinate = !perComune && !sito.comune.isEmpty();
    // The altitude's source is named only when dati.altitudine tests true.
    if (dati.altitudine) sito.fonteAltitudine = TestoFonteAltitudine(corrente.altitudine.fonte);
    sito.lonWgs84 = corrente.wgs84.lon;
    sito.latWgs84 = corrente.wgs84.lat;
    // ED50 coordinates come from the report data, the WGS84 ones straight from the model.
    sito.lonEd50 = dati.sito.lon;
    sito.latEd50 = dati.sito.lat;
    sito.altitudine = dati.altitudine;
    sito.rec = rec;
    sito.VN = corrente.opera.VN;
    sito.CU = corrente.opera.CU;
    sito.normativa = corrente.normativa;
    pannello_.Spettri->MostraSito(sito, scelte_);
}

// Splitting on '\n' gives one entry per line; an empty box gives one empty line, not an empty
// list.
QStringList RapportoSito::RigheRisultati() const { return pannello_.LR_Dati->toPlainText().split(QLatin1Char('\n')); }

void RapportoSito::ToolButton6Click() {
    // The panel is hidden before Nascosto is emitted, so the slot that re-lays out the map sees it
    // gone.
    pannello_.hide();
    emit Nascosto();
}

void RapportoSito::ToolButton10Click() { SalvaRisultati(&finestra_, RigheRisultati(), *scelte_); }

void RapportoSito::ToolButton11Click() {
    // The box's own font is passed, so the print keeps the screen's size and tab stops.
    StampaRapporto(&finestra_, RigheRisultati(), pannello_.LR_Dati->font(), *scelte_);
}

}  // namespace zentavo::mappa
