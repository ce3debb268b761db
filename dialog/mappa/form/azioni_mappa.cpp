#include "form/azioni_mappa.hpp"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "form/icone_mappa.hpp"

namespace zentavo::mappa {

namespace {

QAction *Voce(QMenu *menu, const QString &didascalia, bool attiva = true) {
    QAction *azione = menu->addAction(didascalia);
    azione->setEnabled(attiva);
    return azione;
}

QAction *Pulsante(QToolBar *barra, const QString &suggerimento, const QString &simbolo, bool attivo = true,
                  bool aScatto = false) {
    QAction *azione = barra->addAction(IconaSimbolo(simbolo, attivo ? QColor(0, 0, 128) : Qt::gray),
                                       suggerimento);
    azione->setToolTip(suggerimento);
    azione->setEnabled(attivo);
    azione->setCheckable(aScatto);
    return azione;
}

}  // namespace

AzioniMappa::AzioniMappa(QMainWindow &finestra) : QObject(&finestra) {
    QMenuBar *barraMenu = finestra.menuBar();

    QMenu *file = barraMenu->addMenu(QStringLiteral("&File"));
    Action10 = Voce(file, QStringLiteral("&Salva risultati"));
    Action11 = Voce(file, QStringLiteral("S&tampa risultati"));
    file->addSeparator();
    Action12 = Voce(file, QStringLiteral("S&alva cartina"));
    Action13 = Voce(file, QStringLiteral("Sta&mpa cartina"));
    file->addSeparator();
    Action9 = Voce(file, QStringLiteral("&Esci"));

    QMenu *zoom = barraMenu->addMenu(QStringLiteral("&Zoom"));
    Action1 = Voce(zoom, QStringLiteral("&Zoom più"));
    Action2 = Voce(zoom, QStringLiteral("Z&oom meno"));
    Action3 = Voce(zoom, QStringLiteral("&Pan"));
    Action4 = Voce(zoom, QStringLiteral("Zoo&m tutto cartina"));
    Action6 = Voce(zoom, QStringLiteral("Zoom p&recedente"));
    Action5 = Voce(zoom, QStringLiteral("Zoom &tutto griglia"), false);

    QMenu *visualizza = barraMenu->addMenu(QStringLiteral("&Visualizza"));
    Action7 = Voce(visualizza, QStringLiteral("&Griglia"));
    Action8 = Voce(visualizza, QStringLiteral("&Visualizza numeri griglia"), false);

    QMenu *aiuto = barraMenu->addMenu(QStringLiteral("&Help"));
    Action16 = Voce(aiuto, QStringLiteral("&Avvertenze"));
    Action14 = Voce(aiuto, QStringLiteral("&Help in linea"));
    Action14->setShortcut(QKeySequence(Qt::Key_F1));

    ToolBar1 = finestra.addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    TB_Hint = Pulsante(ToolBar1, QStringLiteral("Attiva calcolo istantaneo"), QStringLiteral("∿"), true, true);
    TB_Punt = Pulsante(ToolBar1, QStringLiteral("Seleziona sito"), QStringLiteral("◎"), true, true);
    TB_Admin = Pulsante(ToolBar1, QStringLiteral("Seleziona tipologia amministrazione"), QStringLiteral("▦"), true,
                        true);
    ToolBar1->addSeparator();
    TB_ZoomPiu = Pulsante(ToolBar1, QStringLiteral("Zoom Più"), QStringLiteral("+"), true, true);
    TB_ZoomMeno = Pulsante(ToolBar1, QStringLiteral("Zoom Meno"), QStringLiteral("−"), true, true);
    TB_Pan = Pulsante(ToolBar1, QStringLiteral("Pan"), QStringLiteral("✥"), true, true);
    gruppoZoom_ = new QActionGroup(this);
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *a : {TB_ZoomPiu, TB_ZoomMeno, TB_Pan}) gruppoZoom_->addAction(a);
    TB_ZoomTutto = Pulsante(ToolBar1, QStringLiteral("Zoom tutto cartina"), QStringLiteral("⤢"));
    TB_ZoomPrec = Pulsante(ToolBar1, QStringLiteral("Zoom precedente"), QStringLiteral("↶"));
    ToolBar1->addSeparator();
    TB_Opzioni = Pulsante(ToolBar1, QStringLiteral("Opzioni elementi amministrativi"), QStringLiteral("A"));
    TB_Griglia = Pulsante(ToolBar1, QStringLiteral("Opzioni elementi geografici"), QStringLiteral("G"));
    ToolButton18 = Pulsante(ToolBar1, QStringLiteral("Salva Opzioni"), QStringLiteral("S"));
    ToolBar1->addSeparator();
    TB_SalvaCartina = Pulsante(ToolBar1, QStringLiteral("Salva cartina"), QStringLiteral("▣"));
    TB_StampaCartina = Pulsante(ToolBar1, QStringLiteral("Stampa cartina"), QStringLiteral("⎙"));
    ToolBar1->addSeparator();
    TB_Warn = Pulsante(ToolBar1, QStringLiteral("Avvertenze"), QStringLiteral("!"));
    TB_Help = Pulsante(ToolBar1, QStringLiteral("Help"), QStringLiteral("?"));

    // Object names as the form's controls are known, for tests and robots.
    const std::pair<QAction *, const char *> nomi[] = {
        {Action1, "Action1"},       {Action2, "Action2"},         {Action3, "Action3"},
        {Action4, "Action4"},       {Action5, "Action5"},         {Action6, "Action6"},
        {Action7, "Action7"},       {Action8, "Action8"},         {Action9, "Action9"},
        {Action10, "Action10"},     {Action11, "Action11"},       {Action12, "Action12"},
        {Action13, "Action13"},     {Action14, "Action14"},       {Action16, "Action16"},
        {TB_Hint, "TB_Hint"},       {TB_Punt, "TB_Punt"},         {TB_Admin, "TB_Admin"},
        {TB_ZoomPiu, "TB_ZoomPiu"}, {TB_ZoomMeno, "TB_ZoomMeno"}, {TB_Pan, "TB_Pan"},
        {TB_ZoomTutto, "TB_ZoomTutto"}, {TB_ZoomPrec, "TB_ZoomPrec"}, {TB_Opzioni, "TB_Opzioni"},
        {TB_Griglia, "TB_Griglia"}, {ToolButton18, "ToolButton18"}, {TB_SalvaCartina, "TB_SalvaImm"},
        {TB_StampaCartina, "TB_StampaImm"}, {TB_Warn, "TB_Warn"}, {TB_Help, "TB_Help"}};
    for (const auto &[azione, nome] : nomi) azione->setObjectName(QString::fromLatin1(nome));
}

void AzioniMappa::RilasciaNavigazione() {
    // An exclusive group keeps its checked action checked: lift the rule for
    // the release only.
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction *a : {TB_ZoomPiu, TB_ZoomMeno, TB_Pan}) a->setChecked(false);
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

}  // namespace zentavo::mappa
