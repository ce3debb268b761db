// TFMapMain: the online map's part wired to the site. A point clicked in the
// page moves the site, the page's altitude becomes the site's, and the
// page's notices show in the site column.
#include <QAction>
#include <QLineEdit>

#include "form/campi_numerici.hpp"
#include "form/avviso_web.hpp"
#include "form/colonna_sito.hpp"
#include "form/mappa_on_line.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::mappa {

void TFMapMain::CollegaMappaWeb() {
    web_ = new MappaOnLine(*this, *Map, *colonnaSito, *TB_Map, *TB_Google, scelte_);
    connect(web_, &MappaOnLine::Errore, this, &TFMapMain::MostraErrore);
    connect(TB_Map, &QAction::triggered, this, [this] { Protetto([this] { TB_MapClick(); }); });
    connect(TB_Google, &QAction::triggered, this, [this] { Protetto([this] { web_->TB_GoogleClick(); }); });
    connect(web_, &MappaOnLine::PuntoCliccato, this, [this] {
        const ColonnaSito &c = *colonnaSito;
        modello_->ImpostaPosizione({LeggeNumeroCampo(c.Edit1), LeggeNumeroCampo(c.Edit2)});
        ApplicaSito(true);
        // Until the page's altitude is read: the municipality's, or "n.d.".
        AggiornaAltitudine(false);
        ScriveRisultati();
    });
    connect(web_, &MappaOnLine::AltitudineLetta, this, [this](bool letta) {
        if (letta)
            modello_->ImpostaAltitudine(
                {AltitudineDelCampo(colonnaSito->NxTextItem7), FonteAltitudine::Servizio, Sito().wgs84});
        ScriveRisultati();
    });
    connect(web_, &MappaOnLine::ClickLetto, this, [this] { MostraNomi(); });
    connect(web_, &MappaOnLine::AvvisoPagina, this, [this](const QString &servizio, const QString &testo) {
        // Where the site stays is the model's position, not what the
        // coordinate fields hold while a person is typing in them.
        const DatiSito &sito = Sito();
        colonnaSito->ImpostaAvvisoWeb(TestoAvvisoWeb(servizio, testo, sito.nomeComune,
                                                     FormatoCoordinata(sito.wgs84.lon),
                                                     FormatoCoordinata(sito.wgs84.lat)));
    });
}

void TFMapMain::TB_MapClick() {
    web_->CambiaMappa();
    if (layerHandle >= 0) Map->ZoomToLayer(layerHandle);
}

}  // namespace zentavo::mappa
