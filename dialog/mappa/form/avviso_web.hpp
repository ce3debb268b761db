// What the dialog says when the online map could not do what was asked: the
// page's own notice, and what it means for the site.
#pragma once

#include <QString>

namespace zentavo::mappa {

// The page's notice `testo` about `servizio` ("indirizzo", "altitudine",
// anything else) for the site in `comune` (may be empty) at `lon`, `lat`
// (the WGS84 fields' texts). An address not found leaves the site where it
// was, and the person is told so and how to move it; an altitude not found
// is to be typed. Empty for an empty `testo`.
QString TestoAvvisoWeb(const QString &servizio, const QString &testo, const QString &comune, const QString &lon,
                       const QString &lat);

}  // namespace zentavo::mappa
