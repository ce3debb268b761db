/*
 * Goes through the seven base layers and collects those whose shapefile reports damage. It builds
 * a status-line text with their file names and a message that joins each layer's damage text. An
 * absent or sound layer adds nothing, so a sound base gives an empty notice.
 */
#include "form/layer_danneggiati.hpp"

#include <QStringList>
#include <filesystem>

namespace zentavo::mappa {

AvvisoLayerDanneggiati AvvisoDanni(const ShapefileBase &base) {
    QStringList nomi, spiegazioni;
    for (const auto *sf : {&base.sf_REG, &base.sf_PROV, &base.sf_COM, &base.sf_Grid, &base.sf_Road, &base.sf_Laghi,
                           &base.sf_Fiumi}) {
        // A null layer is skipped before Danno is read, and an empty damage text counts as sound.
        if (!*sf || (*sf)->Danno().empty()) continue;
        const std::string &danno = (*sf)->Danno();
        spiegazioni << QString::fromStdString(danno);
        nomi << QString::fromStdString(std::filesystem::path((*sf)->Filename()).filename().string());
    }
    if (nomi.isEmpty()) return {};
    return {QStringLiteral("Layer parziali, file danneggiati: ") + nomi.join(QStringLiteral(", ")),
            QStringLiteral("Alcuni file della mappa sono danneggiati: la mappa ne mostra solo la parte leggibile.\n\n") +
                spiegazioni.join(QStringLiteral("\n\n"))};
}

}  // namespace zentavo::mappa
