/*
 * Converts between Windows-1252 bytes and Qt's Unicode strings by way of UTF-8, through the text
 * library's converters.
 */
#include "opzioni/codifica_1252.hpp"

#include "zentavo/testo/codifiche.hpp"

namespace zentavo::mappa {

QString Da1252(const std::string &byte) { return QString::fromStdString(testo::Utf8DaWindows1252(byte)); }

std::string A1252(const QString &unicode) {
    return testo::Windows1252DaUtf8(unicode.toStdString(), testo::Mancanti::Interrogativo);
}

}  // namespace zentavo::mappa
