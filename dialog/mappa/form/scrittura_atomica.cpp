#include "form/scrittura_atomica.hpp"

#include <QDir>
#include <QSaveFile>

#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::mappa {

void ScriveFileAtomico(const QString &percorso, const std::function<bool(QIODevice &file, QString &motivo)> &scrivi) {
    QSaveFile file(percorso);
    // The writes only fill Qt's buffer; a disk that refuses some of it fails
    // in flush(), which commit() would not report before renaming a short
    // file into place.
    QString motivo;
    if (file.open(QIODevice::WriteOnly) && scrivi(file, motivo) && file.flush() && file.commit()) return;
    if (motivo.isEmpty()) motivo = file.errorString();
    file.cancelWriting();
    throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, QStringLiteral("Impossibile scrivere il file %1: %2")
                                              .arg(QDir::toNativeSeparators(percorso), motivo)
                                              .toStdString());
}

}  // namespace zentavo::mappa
