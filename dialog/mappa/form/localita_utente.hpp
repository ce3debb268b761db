// The user's saved locations: the list "Località Utente" and the panel
// "SITO UTENTE" of the site column. Every add, modify and delete rewrites
// "CoorLocUtente.dat" at once; an edit the store refuses, or a save that
// fails, changes neither the list nor the file.
#pragma once

#include <QObject>
#include <QString>

#include "zentavo/archivio/localita_utente.hpp"

namespace zentavo::mappa {

class ColonnaSito;

class LocalitaUtente : public QObject {
    Q_OBJECT

public:
    LocalitaUtente(ColonnaSito &colonna, QObject *genitore);

    // Reads "CoorLocUtente.dat" of the dialog's file folder; a damaged file
    // is reported through Errore and kept aside.
    void CaricaLocalitaUtente();
    // Renames a damaged "CoorLocUtente.dat" aside; the message part saying
    // where it went (or that saving is off for this dialog).
    QString MetteDaParteLocalita();
    void RiempieLocalitaUtente();
    // Saves `nuova`, reloads the list and selects entry `indice` (1-based).
    void AggiornaLocalitaUtente(int indice, archivio::TCoordLocUt nuova);

    void cmb_ComUtCloseUp();   // a saved location chosen
    void ToolButton13Click();  // add
    void ToolButton16Click();  // modify
    void ToolButton17Click();  // delete
    void ToolButton7Click();   // show or hide "SITO UTENTE"

    const archivio::TCoordLocUt &Tabella() const { return CoorLocUt_; }

signals:
    // A saved location became the site: its coordinates are in the fields,
    // its stored position is (lon, lat).
    void LocalitaScelta(float lon, float lat);
    void Errore(const QString &testo);

private:
    ColonnaSito &colonna_;
    archivio::TCoordLocUt CoorLocUt_;
    // Saving is off for this dialog: the damaged file could not be put
    // aside (MetteDaParteLocalita) and must not be overwritten.
    bool localitaBloccate_ = false;
};

}  // namespace zentavo::mappa
