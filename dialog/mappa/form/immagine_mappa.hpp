// The map picture leaving the dialog: saved to a file ("Salva cartina") or
// printed ("Stampa cartina"). The caller captures the picture before any
// question opens, so the map is saved as the user saw it.
#pragma once

#include <QImage>
#include <QString>

#include "form/scelte_utente.hpp"

class QWidget;

namespace zentavo::mappa {

// Filters of the "Salva cartina" question, in RichiestaFile::filtri order.
enum FiltroCartina : int { kCartinaJpeg = 0, kCartinaBmp = 1 };

// "Nuovo", JPEG or BMP.
RichiestaFile RichiestaSalvaCartina();

// Writes `immagine` as a BMP whatever the extension of `percorso`; the file
// that was there stays intact on failure. Throws ErroreZentavo
// (ZENTAVO_ERR_FILE) with an Italian message naming the file.
void ScriveBmp(const QImage &immagine, const QString &percorso);

// Asks for a file and writes the picture in the chosen filter's format (JPEG
// at the encoder's default quality, or BMP), whatever extension the name has.
// A write that fails is reported through scelte.Messaggio; a cancel writes
// nothing.
void SalvaCartina(QWidget *genitore, const QImage &immagine, ScelteUtente &scelte);

// Prints the picture on one page, stretched over the whole sheet.
void StampaCartina(QWidget *genitore, const QImage &immagine, ScelteUtente &scelte);

}  // namespace zentavo::mappa
