// Single-byte texts of the stored records are Windows-1252; the user
// interface works in Unicode. These convert at that edge.
#pragma once

#include <QString>
#include <string>

namespace zentavo::mappa {

// The five bytes the code page leaves undefined become U+FFFD.
QString Da1252(const std::string &byte);
// Characters outside Windows-1252 become '?', never a look-alike base letter.
std::string A1252(const QString &testo);

}  // namespace zentavo::mappa
