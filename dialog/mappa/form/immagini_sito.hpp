// What the dialog writes from the map: the mesh outline around the site with
// its picture for the caller (on closing), the map saved or printed on
// request, and the seismic points workbook.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

#include "opzioni/opz_vis.hpp"
#include "zentavo/engine/datum.hpp"

class QWidget;

namespace zentavo::mappa {

class ControlloMappa;
class GrigliaMappa;
class PannelloGeografico;
class PannelloRisultati;
class ScelteUtente;
class Shapefile;

class ImmaginiSito : public QObject {
    Q_OBJECT

public:
    ImmaginiSito(QWidget &finestra, ControlloMappa &mappa, PannelloGeografico &geografico, const GrigliaMappa &griglia,
                 PannelloRisultati &risultati, const TOpzVis &opzioni, std::shared_ptr<ScelteUtente> scelte);

    // The caller's picture file, written on closing; empty for none.
    void ImpostaFileImmagine(const QString &file) { nomeFileImmPuntiSito = file; }
    // The grid points by their identifiers (unless the person shows the
    // grid), the outline of the mesh around `ed50` drawn and framed, then
    // written as "BoundPoint" and added to the map as a hidden layer.
    void ScriveContorni(engine::CoordGeo ed50);
    void SalvaImmagineSito();
    QImage CatturaMappa() const;
    void TB_SalvaImmClick();
    void TB_StampaImmClick();
    // "PuntiSismici.xls" in the dialog's file folder, the report cleared.
    void ToolButton19Click();

private:
    void EsportaPuntiSismici();

    QWidget &finestra_;
    ControlloMappa &Map;
    PannelloGeografico &geografico_;
    const GrigliaMappa &griglia_;
    PannelloRisultati &risultati_;
    const TOpzVis &opz_;
    std::shared_ptr<ScelteUtente> scelte_;
    std::shared_ptr<Shapefile> sf_BoundPoint;
    QString nomeFileImmPuntiSito;
};

}  // namespace zentavo::mappa
