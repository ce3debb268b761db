// TFMapMain: the site refresh every change of site ends in, and the results
// report: the engine runs for the site's ED50 point on the shared store and
// the panel under the map shows the four limit states.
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
#include "form/pannello_risultati.hpp"
#include "form/tfmapmain.hpp"
#include "form/vista_spettri.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/rapporto/righe_rapporto.hpp"
#include "zentavo/rapporto/sigla_provincia.hpp"
#include "zentavo/testo/numeri_testo.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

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
    const engine::CoordGeo ed50 = engine::ConvCoordWGS84toED50(static_cast<float>(LeggeNumeroCampo(c.Edit1)),
                                               static_cast<float>(LeggeNumeroCampo(c.Edit2)));
    ScriveCoordinata(c.NxTextItem5, ed50.lon);
    ScriveCoordinata(c.NxTextItem6, ed50.lat);
    const int voce = c.cmb_Com->currentIndex();
    if (TB_Map->isChecked() && conAltitudine && voce > 0 && voce - 1 < static_cast<int>(VetId_Cmb_Com.size()))
        c.NxTextItem7->setText(TestoAltitudine(CoorCom[VetId_Cmb_Com[voce - 1]].Alt));
    ScriveRisultati(ed50.lon, ed50.lat);
}

void TFMapMain::ImpostaDatiOpera() {
    engine::TGIS_MagliaTR &record0 = engine::MotoreGIS.MaglieTR[0];
    record0.CU = static_cast<uint8_t>(colonnaSito->ComboBox1->currentIndex() + 1);
    record0.VN = testo::LeggeInteroTesto(colonnaSito->EditEx3->text().toStdString()).value_or(0);
}

TFMapMain::MagliaTrovata TFMapMain::CalcolaDatiSito(float lon, float lat) {
    engine::CercaMaglia(engine::MotoreGIS, lon, lat);
    ImpostaDatiOpera();
    engine::TGIS_MagliaTR &record0 = engine::MotoreGIS.MaglieTR[0];
    MagliaTrovata maglia;
    maglia.numVert = engine::ContaVerticiDistinti(record0);
    record0.NumVert = maglia.numVert;
    // The identifiers the search found, before an island overwrites the mesh.
    std::copy(std::begin(record0.Id), std::end(record0.Id), maglia.id.begin());
    if (maglia.numVert <= 2) engine::VerificaIsole(engine::MotoreGIS, lon, lat);

    int32_t TR_SLV = 0, TR_SLC = 0, TR_SLD = 0, TR_SLO = 0;
    if (engine::CalcolaTRStatiLimite(Normativa, record0.VN, record0.CU, TR_SLV, TR_SLC, TR_SLD, TR_SLO) == engine::EsitoTR::Overflow)
        throw engine::ErroreZentavo(ZENTAVO_ERR_TEMPO_RITORNO,
                            "Vita nominale troppo grande: il tempo di ritorno supera il limite degli interi a 32 bit");
    engine::InterpolaParametri(engine::MotoreGIS.MaglieTR, TR_SLV, TR_SLC, lon, lat, TR_SLD, TR_SLO, DatiZS_SL);
    return maglia;
}

void CopiaParametriInG(const TGIS_DatiOut &da, TGIS_DatiOut &a) {
    // The interpolation leaves ag in tenths of g; reports and callers get g.
    // By value: the states sit at odd offsets of the packed record, and their
    // reserves are left as the caller's record holds them.
    for (TGIS_ParZS TGIS_DatiOut::*stato : {&TGIS_DatiOut::SLV, &TGIS_DatiOut::SLC, &TGIS_DatiOut::SLD,
                                            &TGIS_DatiOut::SLO}) {
        const TGIS_ParZS origine = da.*stato;
        TGIS_ParZS destinazione = a.*stato;
        destinazione.ag = engine::round_to_f32(static_cast<engine::Esteso>(origine.ag) / 10);
        destinazione.Fo = origine.Fo;
        destinazione.Tc_s = origine.Tc_s;
        destinazione.Tr = origine.Tr;
        a.*stato = destinazione;
    }
}

int TFMapMain::ScriveRisultati(double lonED50, double latED50) {
    const float lon = static_cast<float>(lonED50), lat = static_cast<float>(latED50);
    const MagliaTrovata maglia = CalcolaDatiSito(lon, lat);
    TGIS_DatiOut perRapporto{};
    perRapporto.NumVert = maglia.numVert;
    for (int k = 0; k < engine::kSlotMaglia; ++k) perRapporto.NumPunti[k] = maglia.id[k];
    CopiaParametriInG(DatiZS_SL, perRapporto);
    const rapporto::DatiRapporto dati{sCom.toStdString(), AltitudineDelCampo(colonnaSito->NxTextItem7), {lon, lat}};
    QStringList righe;
    for (const std::string &riga : rapporto::RigheRapporto(perRapporto, dati)) righe << QString::fromStdString(riga);
    Panel3->LR_Dati->setPlainText(righe.join(QLatin1Char('\n')));
    // A small island's spectra stand on the table's values, as its report does.
    MostraSpettri(rapporto::RecordDaStampare(perRapporto, dati.sito), dati);
    return maglia.numVert;
}

void TFMapMain::MostraSpettri(TGIS_DatiOut rec, const rapporto::DatiRapporto &dati) {
    if (!rapporto::SitoCalcolabile(rec, dati.sito)) {
        Panel3->Spettri->Svuota();
        return;
    }
    const engine::TGIS_MagliaTR &record0 = engine::MotoreGIS.MaglieTR[0];
    for (int k = 0; k < engine::kSlotMaglia; ++k) {
        rec.LonPunti[k] = record0.Lon[k];
        rec.LatPunti[k] = record0.Lat[k];
    }
    grafico_spettri::DatiRelazione sito;
    sito.comune = QString::fromStdString(dati.comune);
    sito.provincia = QString::fromStdString(rapporto::SiglaProvincia(engine::MotoreGIS.CartellaDll, sProv.toStdString()));
    // The report says where the site's municipality and altitude come from,
    // as the command's does for the same choices.
    const bool perComune = colonnaSito->Radiogroup1->currentIndex() == 1;
    sito.comuneDalleCoordinate = !perComune && !sito.comune.isEmpty();
    if (dati.altitudine)
        sito.fonteAltitudine = perComune ? QStringLiteral("del comune, dalla banca dati dei comuni")
                                         : QStringLiteral("indicata dall'utente");
    sito.lonWgs84 = LeggeNumeroCampo(colonnaSito->Edit1);
    sito.latWgs84 = LeggeNumeroCampo(colonnaSito->Edit2);
    sito.lonEd50 = dati.sito.lon;
    sito.latEd50 = dati.sito.lat;
    sito.altitudine = dati.altitudine;
    sito.rec = rec;
    sito.VN = record0.VN;
    sito.CU = record0.CU;
    sito.normativa = Normativa;
    Panel3->Spettri->MostraSito(sito, scelte_);
}

QStringList TFMapMain::RigheRisultati() const { return Panel3->LR_Dati->toPlainText().split(QLatin1Char('\n')); }

void TFMapMain::ToolButton6Click() {
    Panel3->hide();
    AllineaMappa();
    ZoomSelezione();
}

}  // namespace zentavo::mappa
