/*
 * Builds the geographic options panel and reports missing layer files on its check items. The
 * constructor appends rows through the base helpers in a fixed order (grid group, lakes and
 * rivers, roads) and keeps each widget in a public member. SegnalaStratiMancanti takes the paths
 * of the layers that failed to load. It matches them against the known file constants and, per
 * group, sets a tooltip or also unticks and disables the check box.
 */
#include "form/pannello_geografico.hpp"

#include <QCheckBox>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "form/caricamento_layer.hpp"

namespace zentavo::mappa {

// The list order fixes the combo indices. Index 6 is "475 anni".
QStringList VociTempoRitorno() {
    return {QStringLiteral("30 anni"),  QStringLiteral("50 anni"),  QStringLiteral("72 anni"),
            QStringLiteral("101 anni"), QStringLiteral("140 anni"), QStringLiteral("201 anni"),
            QStringLiteral("475 anni"), QStringLiteral("975 anni"), QStringLiteral("2475 anni")};
}

PannelloGeografico::PannelloGeografico(QWidget *genitore)
    : PannelloOpzioni(QStringLiteral("Opzioni elem. geografici"), genitore) {
    setObjectName(QStringLiteral("Panel7"));
    const QString scegli = QStringLiteral("...");
    CB_VisGriglia = AggiungiCasella(QStringLiteral("GRIGLIA"), true, false);
    SE_DimPntGriglia = AggiungiSpin(QStringLiteral("Dimensione punti"), 5);
    SB_StilePnt = AggiungiPulsante(QStringLiteral("Stile punti"), QString());
    // The style button shows only its icon, so its empty text is never seen.
    SB_StilePnt->setToolButtonStyle(Qt::ToolButtonIconOnly);
    CB_VisEticPnt = AggiungiCasella(QStringLiteral("Valori"), false, false);
    // Preselects the seventh item, "475 anni".
    NxComboBoxItem1 = AggiungiLista(QStringLiteral("Tempo di ritorno"), VociTempoRitorno(), 6);
    NxToolbarItem3 = AggiungiPulsante(QStringLiteral("Carattere"), scegli);
    CheckBox3 = AggiungiCasella(QStringLiteral("LAGHI E FIUMI"), true, true);
    SpinEdit3 = AggiungiSpin(QStringLiteral("Spessore bordo"), 1);
    SpeedButton9 = AggiungiPulsante(QStringLiteral("Colore bordo"), scegli);
    SpeedButton10 = AggiungiPulsante(QStringLiteral("Colore riempimento"), scegli);
    CheckBox5 = AggiungiCasella(QStringLiteral("STRADE"), true, true);
    SpinEdit5 = AggiungiSpin(QStringLiteral("Spessore"), 1);
    SpeedButton12 = AggiungiPulsante(QStringLiteral("Colore"), scegli);
}

void PannelloGeografico::SegnalaStratiMancanti(const std::vector<std::string> &mancanti) {
    // Matching is exact string equality, so a path must appear in `mancanti` exactly as the
    // constant spells it.
    const auto manca = [&](const char *file) { return std::find(mancanti.begin(), mancanti.end(), file) != mancanti.end(); };
    const auto segnala = [](QCheckBox *casella, const QStringList &file, bool tutti) {
        // When nothing in the group is missing, the box keeps its tooltip, tick and enabled state.
        if (file.isEmpty()) return;
        casella->setToolTip(QStringLiteral("Strato non installato: ") + file.join(QStringLiteral(", ")));
        // When only part of the group is missing, the box gets the tooltip but stays usable.
        if (!tutti) return;
        casella->setChecked(false);
        casella->setEnabled(false);
    };
    const auto mancantiTra = [&](std::initializer_list<const char *> file) {
        QStringList elenco;
        for (const char *f : file)
            if (manca(f)) elenco << QString::fromUtf8(std::filesystem::path(f).filename().string());
        return elenco;
    };
    // Either roads file would do: only the second is reported when both lack.
    const QStringList strade = mancantiTra({kFileStradeRiserva});
    segnala(CheckBox5, strade, !strade.isEmpty());
    const QStringList acque = mancantiTra({kFileLaghi, kFileFiumi});
    // If only one of lakes or rivers is missing, the item stays enabled, since the other can still
    // be drawn.
    segnala(CheckBox3, acque, acque.size() == 2);
    const QStringList griglia = mancantiTra({kFileGriglia});
    segnala(CB_VisGriglia, griglia, !griglia.isEmpty());
}

}  // namespace zentavo::mappa
