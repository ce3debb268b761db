// The menus and the main tool bar of the dialog, with their captions, hints
// and short-cuts.
#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMainWindow;
class QToolBar;

namespace zentavo::mappa {

class AzioniMappa : public QObject {
    Q_OBJECT

public:
    // Builds the menu bar and the main tool bar of `finestra`.
    explicit AzioniMappa(QMainWindow &finestra);

    // Menu "&File".
    QAction *Action10;  // "&Salva risultati"
    QAction *Action11;  // "S&tampa risultati"
    QAction *Action12;  // "S&alva cartina"
    QAction *Action13;  // "Sta&mpa cartina"
    QAction *Action9;   // "&Esci"
    // Menu "&Zoom".
    QAction *Action1;   // "&Zoom più"
    QAction *Action2;   // "Z&oom meno"
    QAction *Action3;   // "&Pan"
    QAction *Action4;   // "Zoo&m tutto cartina"
    QAction *Action6;   // "Zoom p&recedente"
    QAction *Action5;   // "Zoom &tutto griglia": no handler, disabled
    // Menu "&Visualizza".
    QAction *Action7;   // "&Griglia"
    QAction *Action8;   // "&Visualizza numeri griglia": no handler, disabled
    // Menu "&Help".
    QAction *Action16;  // "&Avvertenze"
    QAction *Action14;  // "&Help in linea", F1

    // Main tool bar, by hint.
    QAction *TB_Hint;      // "Attiva calcolo istantaneo"
    QAction *TB_Punt;      // "Seleziona sito"
    QAction *TB_Admin;     // "Seleziona tipologia amministrazione"
    QAction *TB_ZoomPiu;   // "Zoom Più"
    QAction *TB_ZoomMeno;  // "Zoom Meno"
    QAction *TB_Pan;       // "Pan"
    QAction *TB_ZoomTutto; // "Zoom tutto cartina"
    QAction *TB_ZoomPrec;  // "Zoom precedente"
    QAction *TB_Opzioni;   // "Opzioni elementi amministrativi"
    QAction *TB_Griglia;   // "Opzioni elementi geografici"
    QAction *ToolButton18; // "Salva Opzioni"
    QAction *TB_SalvaCartina;   // "Salva cartina"
    QAction *TB_StampaCartina;  // "Stampa cartina"
    QAction *TB_Warn;      // "Avvertenze"
    QAction *TB_Help;      // "Help"
    QToolBar *ToolBar1;

    // Releases "Zoom Più", "Zoom Meno" and "Pan" (a pointer tool takes over).
    void RilasciaNavigazione();

private:
    // "Zoom Più", "Zoom Meno", "Pan": at most one is down. A click cannot
    // release the one that is down; other tools release them in code.
    QActionGroup *gruppoZoom_;
};

}  // namespace zentavo::mappa
