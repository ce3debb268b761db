/*
 * Loads Qt's Italian "qtbase" translation from Qt's translations folder and installs it. The
 * destructor removes it only when installation succeeded.
 */
#include "form/traduzioni_qt.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace zentavo::mappa {

TraduzioniQtItaliane::TraduzioniQtItaliane() {
    if (traduttore_.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installate_ = QCoreApplication::installTranslator(&traduttore_);
}

TraduzioniQtItaliane::~TraduzioniQtItaliane() {
    if (installate_) QCoreApplication::removeTranslator(&traduttore_);
}

}  // namespace zentavo::mappa
