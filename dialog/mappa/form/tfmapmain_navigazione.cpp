// TFMapMain: zoom and pan commands.
//
// The three mode commands of the "Zoom" menu select their own mode and press
// the matching tool button, so menu and tool bar always agree.
#include <QAction>
#include <QPushButton>

#include "form/azioni_mappa.hpp"
#include "form/colonna_sito.hpp"
#include "form/tfmapmain.hpp"

namespace zentavo::mappa {

void TFMapMain::CollegaNavigazione() {
    AzioniMappa &a = *azioni;
    for (QAction *pulsante : {a.TB_ZoomPiu, a.TB_ZoomMeno, a.TB_Pan, a.TB_ZoomTutto, a.Action4})
        connect(pulsante, &QAction::triggered, this, [this, pulsante] { TB_ZoomPiuClick(pulsante); });
    const std::pair<QAction *, QAction *> menuModo[] = {
        {a.Action1, a.TB_ZoomPiu}, {a.Action2, a.TB_ZoomMeno}, {a.Action3, a.TB_Pan}};
    for (const auto &[voce, pulsante] : menuModo) {
        connect(voce, &QAction::triggered, this, [this, voce = voce, pulsante = pulsante] {
            pulsante->setChecked(true);
            TB_ZoomPiuClick(voce);
        });
    }
    connect(a.TB_ZoomPrec, &QAction::triggered, this, &TFMapMain::TB_ZoomPrecClick);
    connect(a.Action6, &QAction::triggered, this, &TFMapMain::TB_ZoomPrecClick);
}

void TFMapMain::TB_ZoomPiuClick(QObject *mittente) {
    Map->SetMapCursor(kCursoreMappaPredefinito);
    if (azioni->TB_ZoomPiu->isChecked()) Map->SetCursorMode(kCursoreZoomPiu);
    if (azioni->TB_ZoomMeno->isChecked()) Map->SetCursorMode(kCursoreZoomMeno);
    if (mittente == azioni->TB_ZoomTutto || mittente == azioni->Action4) Map->ZoomToMaxExtents();
    if (azioni->TB_Pan->isChecked()) Map->SetCursorMode(kCursorePan);
    colonnaSito->SB_CalcDist->setChecked(false);
    azioni->TB_Punt->setChecked(false);
}

void TFMapMain::TB_ZoomPrecClick() { Map->ZoomToPrev(); }

}  // namespace zentavo::mappa
