// TFMapMain: what the pointer's reports (puntatore_mappa.hpp) do to the
// site: a site pick places it, the instant calculation names and reports the
// point under the pointer, an administrative pick reports the site of the
// coordinate fields.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "form/azioni_mappa.hpp"
#include "form/barra_stato_mappa.hpp"
#include "form/campi_numerici.hpp"
#include "form/caricamento_layer.hpp"
#include "form/colonna_sito.hpp"
#include "form/elenchi_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/puntatore_mappa.hpp"
#include "form/segni_mappa.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::mappa {

void TFMapMain::CollegaPuntatore() {
    puntatore_ = new PuntatoreMappa(*Map, *azioni, *colonnaSito, *StatusBar1, *modello_, *elenchi_, *web_,
                                    *TB_Google, this);
    connect(puntatore_, &PuntatoreMappa::Errore, this, &TFMapMain::MostraErrore);
    connect(puntatore_, &PuntatoreMappa::Mosso, this, &TFMapMain::MostraNomi);
    connect(puntatore_, &PuntatoreMappa::SitoScelto, this, &TFMapMain::SelezionaSito);
    connect(puntatore_, &PuntatoreMappa::CalcoloRichiesto, this, &TFMapMain::CalcoloIstantaneo);
    connect(puntatore_, &PuntatoreMappa::UnitaScelta, this, [this] {
        ColonnaSito &c = *colonnaSito;
        AggiornaSito(true, LeggeCoordinata(c.Edit1, "longitudine"), LeggeCoordinata(c.Edit2, "latitudine"));
    });
}

void TFMapMain::CalcoloIstantaneo(double lon, double lat) {
    // Names only: the lists, the drawings and the highlight stay as they are.
    // The altitude is the municipality's under the pointer, not the list's.
    ImpostaUnita(sf_COM ? CercaComuneDelPunto(Comuni(), *sf_COM, lon, lat) : ComuneDelPunto{});
    AggiornaSito(false, lon, lat);
    MostraNomi();
}

void TFMapMain::SelezionaSito(double lon, double lat) {
    ColonnaSito &c = *colonnaSito;
    const ComuneDelPunto trovato = ElenchiDelPunto(lon, lat);
    AggiornaSito(true, lon, lat);
    azioni->TB_Hint->setChecked(false);
    c.Radiogroup1->setCurrentIndex(0);
    for (QWidget *elenco : {static_cast<QWidget *>(c.cmb_Reg), static_cast<QWidget *>(c.cmb_Prov),
                            static_cast<QWidget *>(c.cmb_Com), static_cast<QWidget *>(c.cmb_ComUt)})
        c.AbilitaVoce(elenco, false);
    Map->ClearDrawings();
    Map->NewDrawing(kDisegnoMappa);
    DisegnaSito(*Map, lon, lat);
    EvidenziaComune(trovato.comune);
    if (trovato.comune >= 0) {
        layerHandle = kLayerComuni;
        shpHandle = trovato.comune;
    }
    MostraNomi();
}

}  // namespace zentavo::mappa
