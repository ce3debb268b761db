// The work block of the PDF report (opera, committente, progettista, note):
// four fields beside the spectra's choices, remembered between sessions in
// the user's own settings file (an INI file of Qt's per-user configuration
// folder, beside and apart from the binary "Opzioni.dat", whose layout is
// fixed).
#pragma once

#include <QString>
#include <QWidget>

#include "zentavo/grafico_spettri/relazione_pdf.hpp"

class QLineEdit;

namespace zentavo::mappa {

class CampiLavoro : public QWidget {
public:
    // `fileImpostazioni`: the INI file the fields are read from now and
    // written to at every change; empty for FileImpostazioniPredefinito().
    explicit CampiLavoro(QWidget *genitore, QString fileImpostazioni = {});

    grafico_spettri::LavoroRelazione Lavoro() const;

    // "<per-user configuration folder>/Zentavo/relazione.ini".
    static QString FileImpostazioniPredefinito();

    QLineEdit *LE_Opera;
    QLineEdit *LE_Committente;
    QLineEdit *LE_Progettista;
    QLineEdit *LE_Note;

private:
    void Ricorda() const;

    QString file_;
};

}  // namespace zentavo::mappa
