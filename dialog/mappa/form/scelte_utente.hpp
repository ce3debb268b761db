// The modal choices the map dialog asks of the user (a colour, a font, a file
// to save, a printer, an acknowledgement). Behind one interface so that tests
// can answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "form/scelta_carattere.hpp"

class QPrinter;
class QWidget;

namespace zentavo::mappa {

// What a "save as" question offers.
struct RichiestaFile {
    QString nomeProposto;
    QStringList filtri;
    // The suffix given to a name typed without one, for each filter; the
    // last one serves the filters beyond the list.
    QStringList suffissi;
    bool confermaSovrascrittura = true;
};

struct SceltaFile {
    QString percorso;
    int filtro = 0;  // index in RichiestaFile::filtri
};

class ScelteUtente {
public:
    virtual ~ScelteUtente() = default;
    // Empty when the user cancels.
    virtual std::optional<ColoreWin> ScegliColore(QWidget *genitore, ColoreWin iniziale);
    // `conColore` adds the label colour to the choice.
    virtual std::optional<SceltaCarattere> ScegliCarattere(QWidget *genitore, const SceltaCarattere &iniziale,
                                                           bool conColore);
    // Empty when the user cancels. Choosing another filter brings the
    // proposed name back, with that filter's suffix as the default.
    virtual std::optional<SceltaFile> ScegliFileDaSalvare(QWidget *genitore, const RichiestaFile &richiesta);
    // Sets `stampante` up for the printer the user picks; false when the user
    // cancels. With no printer installed the job goes to a PDF file the user
    // names.
    virtual bool ScegliStampante(QWidget *genitore, QPrinter &stampante);
    virtual void Messaggio(QWidget *genitore, const QString &testo);
    // A notice with its own title and the information icon.
    virtual void Informazione(QWidget *genitore, const QString &titolo, const QString &testo);
    // Tells the person that a save wrote the file `percorso`: a message in
    // the status bar of the form `genitore` belongs to, for a few seconds
    // and without a dialog to dismiss.
    virtual void FileSalvato(QWidget *genitore, const QString &percorso);
};

}  // namespace zentavo::mappa
