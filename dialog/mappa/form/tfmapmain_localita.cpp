// TFMapMain: a saved location chosen in "Località Utente" becomes the site.
#include <QComboBox>
#include <QLineEdit>

#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/segni_mappa.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::mappa {

void TFMapMain::LocalitaScelta(float lonSalvata, float latSalvata) {
    ColonnaSito &c = *colonnaSito;
    const double lon = LeggeNumeroCampo(c.Edit1), lat = LeggeNumeroCampo(c.Edit2);
    // Located in map coordinates: a detour through the map's pixels would
    // only round the point to the screen's resolution.
    double x = 0, y = 0;
    const ComuneDelPunto trovato = TrovaComune(lon, lat, false, x, y);
    ImpostaUnita(trovato);
    c.cmb_Reg->setCurrentIndex(c.cmb_Reg->findText(Sito().nomeRegione, Qt::MatchFixedString));
    c.cmb_Prov->setCurrentIndex(c.cmb_Prov->findText(Sito().nomeProvincia, Qt::MatchFixedString));
    c.cmb_Com->setCurrentIndex(c.cmb_Com->findText(Sito().nomeComune, Qt::MatchFixedString));
    MostraNomi();
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lonSalvata, latSalvata);
    EvidenziaComune(trovato.comune);
    AggiornaSito(true, lon, lat);
}

}  // namespace zentavo::mappa
