// The results report leaving the dialog: saved as a text file ("Salva
// risultati") or printed ("Stampa risultati"), one line of the results box per
// line.
#pragma once

#include <QFont>
#include <QStringList>
#include <QTextDocument>
#include <memory>

#include "form/scelte_utente.hpp"

class QPaintDevice;
class QWidget;

namespace zentavo::mappa {

// Tab stops of the results text, in pixels at 96 dpi: eight characters of
// `carattere` (a fixed-pitch font sized in pixels). The report pads its
// columns with TABs counted for such stops, so every header falls over its
// values whatever font the system gives for "Courier New". The box on screen
// and the printed report share them, so the columns line up alike.
double TabulazioneRisultati(const QFont &carattere);

// "Nuovo", text files.
RichiestaFile RichiestaSalvaRisultati();

// Writes every line followed by CR LF, in Windows-1252 (characters the code
// page lacks become their base letter or "?"); the file that was there stays
// intact on failure. Throws ErroreZentavo (ZENTAVO_ERR_FILE) with an Italian
// message naming the file.
void ScriveRapportoTesto(const QStringList &righe, const QString &percorso);

// Asks for a file and writes the report there. A write that fails is reported
// through scelte.Messaggio; a cancel writes nothing.
void SalvaRisultati(QWidget *genitore, const QStringList &righe, ScelteUtente &scelte);

// The lines laid out as StampaRapporto prints them on `dispositivo`, one page
// of the document per page of the device. The document measures its text
// with `dispositivo`, which must outlive it.
std::unique_ptr<QTextDocument> ImpaginaRapporto(const QStringList &righe, const QFont &carattere,
                                                QPaintDevice &dispositivo);

// Prints the lines in black, in `carattere` (a size in pixels counts as screen
// pixels at 96 dpi), as one job over as many pages as they need.
void StampaRapporto(QWidget *genitore, const QStringList &righe, const QFont &carattere, ScelteUtente &scelte);

}  // namespace zentavo::mappa
