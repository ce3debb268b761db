// The results report under the map: the engine's site computation (the one
// the exports run) for the model's ED50 point and work data, its lines in
// "Rapporto" and the spectra in "Spettri", and the panel's buttons: hide,
// save and print the report.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "zentavo/gis_tipi.h"

class QWidget;

namespace zentavo::rapporto {
struct DatiRapporto;
}

namespace zentavo::mappa {

class ModelloSito;
class PannelloRisultati;
class ScelteUtente;

class RapportoSito : public QObject {
    Q_OBJECT

public:
    // `finestra` owns the save and print dialogs; `scelte` answers them.
    RapportoSito(QWidget &finestra, PannelloRisultati &pannello, const ModelloSito &modello,
                 std::shared_ptr<ScelteUtente> scelte, QObject *genitore);

    // Runs the engine for the site's ED50 point and writes the report;
    // returns the number of grid points found around the site.
    int ScriveRisultati();
    // The report's lines as the results panel shows them.
    QStringList RigheRisultati() const;

    void ToolButton6Click();   // hide the report
    void ToolButton10Click();  // save it
    void ToolButton11Click();  // print it

signals:
    // The panel was hidden: the map is fitted again.
    void Nascosto();

private:
    // The "Spettri" view for the site just reported (ag in g), or empty.
    void MostraSpettri(TGIS_DatiOut rec, const rapporto::DatiRapporto &dati);

    QWidget &finestra_;
    PannelloRisultati &pannello_;
    const ModelloSito &modello_;
    std::shared_ptr<ScelteUtente> scelte_;
};

}  // namespace zentavo::mappa
