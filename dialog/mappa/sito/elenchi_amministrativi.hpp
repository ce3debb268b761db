// The contents of the "Provincia" and "Comune" lists, from the municipality
// table: which provinces a region has, which municipalities a region and a
// province have, in the order the lists show them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "zentavo/coorcom.h"

namespace zentavo::mappa {

inline const QString kSegnapostoRegione = QStringLiteral("- Scegliere la regione -");
inline const QString kSegnapostoProvincia = QStringLiteral("- Scegliere la provincia -");
inline const QString kSegnapostoComune = QStringLiteral("- Scegliere il comune -");

// The lists' comparison rule: letters a..z turned into A..Z, every other
// character (accented letters too) left as it is.
QString MaiuscoleAz(const QString &testo);
bool UgualiMaiuscoleAz(const QString &a, const QString &b);

// Name fields of a record, from Windows-1252.
QString NomeDi(const TCoordComune &c);
QString RegioneDi(const TCoordComune &c);
QString ProvinciaDi(const TCoordComune &c);

// One name per province shape among the records of region `regione` (every
// region when empty), sorted ignoring case; the placeholder not included.
// Records whose province shape lies outside 0..numFormeProvince-1 count by
// name alone.
QStringList ProvinceDellaRegione(const std::vector<TCoordComune> &tabella, const QString &regione,
                                 int numFormeProvince);

// The municipalities of `regione` and `provincia` (each ignored when empty),
// in table order, with each one's record index.
struct ElencoComuni {
    QStringList nomi;
    std::vector<int32_t> indici;
};
ElencoComuni ComuniDi(const std::vector<TCoordComune> &tabella, const QString &regione, const QString &provincia);

}  // namespace zentavo::mappa
