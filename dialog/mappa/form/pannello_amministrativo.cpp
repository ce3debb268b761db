/*
 * Builds the administrative options panel: for each of the three layers it appends six rows to the
 * base form, in order, and keeps their widget pointers in voci_, which Voci(layer) returns.
 */
#include "form/pannello_amministrativo.hpp"

namespace zentavo::mappa {

PannelloAmministrativo::PannelloAmministrativo(QWidget *genitore)
    : PannelloOpzioni(QStringLiteral("Opzioni elem. amministrativi"), genitore) {
    setObjectName(QStringLiteral("Panel10"));
    const std::array<QString, 3> sezioni = {QStringLiteral("REGIONI"), QStringLiteral("PROVINCE"),
                                            QStringLiteral("COMUNI")};
    const QString scegli = QStringLiteral("...");
    // The loop index is the layer index of Voci(). Rows are appended in this order, so each
    // layer's six items sit under its bold caption.
    for (int layer = 0; layer < 3; ++layer) {
        VociLayerAmministrativo &v = voci_[layer];
        // Only the regions are shown when the dialog opens.
        v.visibile = AggiungiCasella(sezioni[layer], true, layer == 0);
        v.spessoreBordo = AggiungiSpin(QStringLiteral("Spessore bordo"), 2);
        v.coloreBordo = AggiungiPulsante(QStringLiteral("Colore bordo"), scegli);
        v.coloreRiempimento = AggiungiPulsante(QStringLiteral("Colore riempimento"), scegli);
        // Name labels start unticked for every layer.
        v.nomi = AggiungiCasella(QStringLiteral("Nomi"), false, false);
        v.carattere = AggiungiPulsante(QStringLiteral("Carattere"), scegli);
    }
}

}  // namespace zentavo::mappa
