// The region, province and municipality lists of the site column: the
// municipality table they are filled from, what each choice shows on the
// map, and the municipality choice that sets the site. What the lists hold
// comes from sito/elenchi_amministrativi; this part fills the widgets and
// the map with it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "opzioni/opz_vis.hpp"
#include "zentavo/coorcom.h"

class QAction;

namespace zentavo::mappa {

class ColonnaSito;
class ControlloMappa;
class ModelloSito;

class ElenchiSito : public QObject {
    Q_OBJECT

public:
    // `sceltaAmministrativa` is the administrative pick's button (TB_Admin):
    // while it is down the map's picks choose the list entries; a choice in
    // a list puts it up. `opzioni` is the display options record.
    ElenchiSito(ColonnaSito &colonna, ControlloMappa &mappa, ModelloSito &modello, QAction &sceltaAmministrativa,
                const TOpzVis &opzioni, QObject *genitore);

    // The municipality table the lists are filled from; "Comune" is filled
    // with every municipality.
    void ImpostaComuni(std::vector<TCoordComune> comuni);
    const std::vector<TCoordComune> &Comuni() const { return CoorCom; }

    // Fills "Provincia" with the provinces of `regione`, "Comune" with the
    // municipalities of `regione` and `provincia` (each: all when empty or
    // the placeholder).
    void CaricaProvince(const QString &regione = {});
    void CaricaComuni(const QString &regione = {}, const QString &provincia = {});
    // The lists refilled and selected for the model's region, province and
    // municipality (case ignored; a name not listed leaves its list
    // unselected), quietly: their handlers do not run.
    void SegueSito();
    // Set while SegueSito runs: the column's change handlers, meant for the
    // person's choices, would move the map and lock the coordinate fields.
    bool SegueIlSito() const { return StoScrivendo; }

    // The municipality table's record of item `voce` of "Comune"; none for
    // the placeholder or no item.
    std::optional<int32_t> RecordDelComune(int voce) const;

    // The lists' handlers.
    void cmb_RegSelect();
    void cmb_ProvSelect();
    void cmb_ComCloseUp();
    // The region, province or municipality chosen in its list or, with
    // TB_Admin down, shape `forma` picked on the map.
    void SelezionaRegione(int regione);
    void SelezionaProvincia(int provincia);
    void SelezionaComune(int comune);

signals:
    // The shape the view zooms back to.
    void SelezioneCambiata(int layer, int forma);
    // SelezionaComune set the site to a municipality of the table.
    void ComuneMostrato();
    // A municipality chosen in "Comune" set the site (cmb_ComCloseUp).
    void ComuneScelto();

private:
    // The records of every municipality "Comune" lists, in its order.
    std::vector<int32_t> RecordDeiComuni() const;
    QString Campo(int layer, int forma, int campo) const;

    ColonnaSito &colonna_;
    ControlloMappa &mappa_;
    ModelloSito &modello_;
    QAction &sceltaAmministrativa_;
    const TOpzVis &opz_;
    std::vector<TCoordComune> CoorCom;
    bool StoScrivendo = false;
};

}  // namespace zentavo::mappa
