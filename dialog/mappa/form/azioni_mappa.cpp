/*
 * Builds the map window's menus and its single fixed tool bar on the given main window. Each
 * action is stored in a public member and given the object name by which the form's controls are
 * known. The zoom-in, zoom-out and pan buttons form an exclusive group, so checking one unchecks
 * the others, and RilasciaNavigazione unchecks all three at once. The object is parented to the
 * window, so it and its action group are deleted with it.
 */
#include "form/azioni_mappa.hpp"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include "form/icone_mappa.hpp"

namespace zentavo::mappa {

namespace {

// Adds a menu entry, enabled or greyed per attiva, with an icon only when a name is given: the two
// greyed grid entries have none.
QAction *Voce(QMenu *menu, const QString &didascalia, bool attiva = true, const char *icona = nullptr) {
    QAction *azione = menu->addAction(didascalia);
    azione->setEnabled(attiva);
    if (icona) azione->setIcon(IconaMappa(QString::fromLatin1(icona)));
    return azione;
}

// A tool bar button: its icon, and its hint as tooltip and accessible name
// (the button shows no text a screen reader could read instead).
QAction *Pulsante(QToolBar *barra, const QString &suggerimento, const char *icona, bool aScatto = false) {
    QAction *azione = barra->addAction(IconaMappa(QString::fromLatin1(icona)), suggerimento);
    azione->setToolTip(suggerimento);
    azione->setCheckable(aScatto);
    // widgetForAction gives the button the tool bar just created for this action, which is what a
    // screen reader reads.
    barra->widgetForAction(azione)->setAccessibleName(suggerimento);
    return azione;
}

}  // namespace

// The actions are created by the menus and the tool bar, which own them; the members only point at
// them.
AzioniMappa::AzioniMappa(QMainWindow &finestra) : QObject(&finestra) {
    QMenuBar *barraMenu = finestra.menuBar();

    QMenu *file = barraMenu->addMenu(QStringLiteral("&File"));
    // The member numbers follow the form's control names, not the order of the entries in the
    // menus.
    Action10 = Voce(file, QStringLiteral("&Salva risultati"), true, "salva_risultati");
    Action11 = Voce(file, QStringLiteral("S&tampa risultati"), true, "stampa_risultati");
    file->addSeparator();
    Action12 = Voce(file, QStringLiteral("S&alva cartina"), true, "salva_cartina");
    Action13 = Voce(file, QStringLiteral("Sta&mpa cartina"), true, "stampa_cartina");
    file->addSeparator();
    Action9 = Voce(file, QStringLiteral("&Esci"), true, "esci");

    QMenu *zoom = barraMenu->addMenu(QStringLiteral("&Zoom"));
    Action1 = Voce(zoom, QStringLiteral("&Zoom più"), true, "zoom_piu");
    Action2 = Voce(zoom, QStringLiteral("Z&oom meno"), true, "zoom_meno");
    Action3 = Voce(zoom, QStringLiteral("&Pan"), true, "pan");
    Action4 = Voce(zoom, QStringLiteral("Zoo&m tutto cartina"), true, "zoom_tutto");
    Action6 = Voce(zoom, QStringLiteral("Zoom p&recedente"), true, "zoom_precedente");
    Action5 = Voce(zoom, QStringLiteral("Zoom &tutto griglia"), false);

    QMenu *visualizza = barraMenu->addMenu(QStringLiteral("&Visualizza"));
    Action7 = Voce(visualizza, QStringLiteral("&Griglia"), true, "griglia");
    Action8 = Voce(visualizza, QStringLiteral("&Visualizza numeri griglia"), false);

    QMenu *aiuto = barraMenu->addMenu(QStringLiteral("&Help"));
    Action16 = Voce(aiuto, QStringLiteral("&Avvertenze"), true, "avvertenze");
    Action14 = Voce(aiuto, QStringLiteral("&Help in linea"), true, "guida");
    // F1 triggers the online help while the window is active.
    Action14->setShortcut(QKeySequence(Qt::Key_F1));

    ToolBar1 = finestra.addToolBar(QStringLiteral("ToolBar1"));
    // The object name lets QMainWindow's saveState and restoreState recognise this tool bar.
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // These three buttons toggle and stay checked until clicked again. They are outside the group,
    // so they are independent of the navigation mode.
    TB_Hint = Pulsante(ToolBar1, QStringLiteral("Attiva calcolo istantaneo"), "calcolo_istantaneo", true);
    TB_Punt = Pulsante(ToolBar1, QStringLiteral("Seleziona sito"), "seleziona_sito", true);
    TB_Admin = Pulsante(ToolBar1, QStringLiteral("Seleziona tipologia amministrazione"), "seleziona_amministrazione",
                        true);
    ToolBar1->addSeparator();
    TB_ZoomPiu = Pulsante(ToolBar1, QStringLiteral("Zoom Più"), "zoom_piu", true);
    TB_ZoomMeno = Pulsante(ToolBar1, QStringLiteral("Zoom Meno"), "zoom_meno", true);
    TB_Pan = Pulsante(ToolBar1, QStringLiteral("Pan"), "pan", true);
    // In an exclusive group a checked action cannot be unchecked by clicking it again, so once a
    // navigation mode is chosen one always stays active.
    gruppoZoom_ = new QActionGroup(this);
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction *a : {TB_ZoomPiu, TB_ZoomMeno, TB_Pan}) gruppoZoom_->addAction(a);
    TB_ZoomTutto = Pulsante(ToolBar1, QStringLiteral("Zoom tutto cartina"), "zoom_tutto");
    TB_ZoomPrec = Pulsante(ToolBar1, QStringLiteral("Zoom precedente"), "zoom_precedente");
    ToolBar1->addSeparator();
    TB_Opzioni = Pulsante(ToolBar1, QStringLiteral("Opzioni elementi amministrativi"), "opzioni_amministrative");
    TB_Griglia = Pulsante(ToolBar1, QStringLiteral("Opzioni elementi geografici"), "opzioni_geografiche");
    ToolButton18 = Pulsante(ToolBar1, QStringLiteral("Salva Opzioni"), "salva_opzioni");
    ToolBar1->addSeparator();
    TB_SalvaCartina = Pulsante(ToolBar1, QStringLiteral("Salva cartina"), "salva_cartina");
    TB_StampaCartina = Pulsante(ToolBar1, QStringLiteral("Stampa cartina"), "stampa_cartina");
    ToolBar1->addSeparator();
    TB_Warn = Pulsante(ToolBar1, QStringLiteral("Avvertenze"), "avvertenze");
    TB_Help = Pulsante(ToolBar1, QStringLiteral("Help"), "guida");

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
    // The two map buttons are named TB_SalvaImm and TB_StampaImm, unlike their members, so a
    // lookup by object name must use those names.
    for (const auto &[azione, nome] : nomi) azione->setObjectName(QString::fromLatin1(nome));
}

void AzioniMappa::RilasciaNavigazione() {
    // An exclusive group keeps its checked action checked: lift the rule for
    // the release only.
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // With no policy each action can be unchecked, and the one that was checked emits toggled.
    for (QAction *a : {TB_ZoomPiu, TB_ZoomMeno, TB_Pan}) a->setChecked(false);
    // Restored at once, so later clicks again allow only one mode to be checked.
    gruppoZoom_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

}  // namespace zentavo::mappa
