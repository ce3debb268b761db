// The right-hand site column: the notice dating the lists, the site tools,
// the inspector with the groups "INDIVIDUAZIONE SITO" and "DATI
// DELL'OPERA", the address box of the online map, and the buttons "APPLICA",
// "CHIUDI" and "ANNULLA".
//
// The inspector is a two-column grid: captions (140 pixels) on the left,
// values on the right, group headers in bold navy. It only reports changes;
// the form decides what they do (tfmapmain_sito.cpp).
#pragma once

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace zentavo::mappa {

struct DatiSito;

class ColonnaSito : public QFrame {
    Q_OBJECT

public:
    explicit ColonnaSito(QWidget *genitore);

    // The notice dating the municipality lists; the form sets its text from
    // the installed lists' edition (AvvisoElenchi).
    QLabel *StaticText1;
    QPushButton *SB_CalcDist;
    QPushButton *SB_CalcAlt;
    QToolButton *ToolButton7;  // "Gestione Località Utente"
    // "SITO UTENTE": the user's saved locations, shown while ToolButton7 is down.
    QGroupBox *Panel8;
    QLineEdit *edComUt;        // "Inserire Nome"
    QLineEdit *EdLongUt;       // "Inserire Longitudine [°]"
    QLineEdit *EdLatUt;        // "Inserire Latitudine [°]"
    QToolButton *ToolButton13; // add
    QToolButton *ToolButton16; // modify: down copies the location into the fields, up saves it
    QToolButton *ToolButton17; // delete

    // "INDIVIDUAZIONE SITO"
    QWidget *NextInspector1;
    QLabel *NxTextItem1;
    QComboBox *Radiogroup1;       // "Modalità"
    QRadioButton *NxRadioItem1;   // "WGS84"
    QRadioButton *NxRadioItem2;   // "ED50"
    QComboBox *cmb_Reg;
    QComboBox *cmb_Prov;
    QComboBox *cmb_Com;           // editable text, ten rows
    QComboBox *cmb_ComUt;
    QLineEdit *Edit1;             // longitude WGS84
    QLineEdit *Edit2;             // latitude WGS84
    QLineEdit *NxTextItem5;       // longitude ED50
    QLineEdit *NxTextItem6;       // latitude ED50
    QLineEdit *NxTextItem7;       // "Altezza s.l.m. [m]"
    QLineEdit *NxTextItem8;       // "Distanza dalla costa [km]"
    QLabel *didascaliaDistanzaCosta;
    // "DATI DELL'OPERA"
    QLabel *NxTextItem4;
    QComboBox *ComboBox1;         // "Classe d'uso"
    QComboBox *ComboBox2;         // "Vita nominale"
    QLineEdit *EditEx3;           // "Valore [anni]"
    QLineEdit *EditVR;            // "VR = VN × CU [anni]", read-only: MostraPeriodoRiferimento
    // "Indirizzo", shown with the online map only.
    QLabel *NxTextItem3;
    QLineEdit *Edit3;
    // Under the address box: what the online map could not do (an address
    // or an altitude not found, a service out of reach), in red.
    QLabel *AvvisoWeb;

    QPushButton *SB_Applica;
    QPushButton *SB_Chiudi;
    QPushButton *SB_Annulla;

    // Enables or disables an inspector item together with its caption.
    void AbilitaVoce(QWidget *voce, bool abilitata);
    // Selects the inspector row of "Modalità" (gives it the focus).
    void SelezionaModalita();
    // Shows the site's VR in "VR = VN × CU [anni]" (the form calls it on
    // every change of the model's work data).
    void MostraPeriodoRiferimento(const DatiSito &sito);
    // Shows `testo` under the address box; an empty text hides the notice.
    void ImpostaAvvisoWeb(const QString &testo);

signals:
    // A value of the inspector changed, by the user or by the program.
    void VoceCambiata(QWidget *voce);
    // "Comune" lost the focus (its text is to be looked up).
    void ComuneLasciato();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void CostruiscePannelloUtente(QVBoxLayout *colonna);
    void CostruiscePeriodoRiferimento();
    QLabel *Didascalia(const QString &testo);
    void AggiungeRiga(const QString &didascalia, QWidget *voce, const QString &suggerimento = {},
                      bool figlia = false);
    void AggiungeIntestazione(QLabel *intestazione);
    void SegnalaCambiamenti();

    QGridLayout *griglia_;
    int righe_ = 0;
};

}  // namespace zentavo::mappa
