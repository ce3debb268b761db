// Writing a file the user chose so that a failure midway leaves the file
// that was there before intact.
#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace zentavo::mappa {

// Runs `scrivi` on a temporary file in the target's folder and renames it to
// `percorso` once everything is written. `scrivi` returns false when it
// fails, with the reason in `motivo` unless the file's own error says it.
// Throws ErroreZentavo (ZENTAVO_ERR_FILE) with an Italian message
// naming the file; the temporary file is then removed.
void ScriveFileAtomico(const QString &percorso, const std::function<bool(QIODevice &file, QString &motivo)> &scrivi);

}  // namespace zentavo::mappa
