// TFMapMain: the site refresh every change of site ends in: the coordinate
// fields, the model's position and altitude, then the report (RapportoSito).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/pannello_risultati.hpp"
#include "form/rapporto_sito.hpp"
#include "form/tfmapmain.hpp"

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

int TFMapMain::ScriveRisultati() { return rapporto_->ScriveRisultati(); }

QStringList TFMapMain::RigheRisultati() const { return rapporto_->RigheRisultati(); }

}  // namespace zentavo::mappa
