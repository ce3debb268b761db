/*
 * Fills the province and municipality lists from the municipality table. Names are read from each
 * record's short strings as Windows-1252. Region and province filters compare by the a–z
 * upper-case rule, not by any locale.
 */
#include "sito/elenchi_amministrativi.hpp"

#include <algorithm>
#include <set>

#include "opzioni/codifica_1252.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::mappa {

QString MaiuscoleAz(const QString &testo) {
    QString risultato = testo;
    // Only ASCII a–z change: "Bari" equals "BARI", but "città" becomes "CITTà" and does not equal
    // "CITTÀ".
    for (QChar &c : risultato)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return risultato;
}

bool UgualiMaiuscoleAz(const QString &a, const QString &b) { return MaiuscoleAz(a) == MaiuscoleAz(b); }

QString NomeDi(const TCoordComune &c) { return Da1252(testo::LeggeStringaCorta(c.Nome)); }
QString RegioneDi(const TCoordComune &c) { return Da1252(testo::LeggeStringaCorta(c.Reg)); }
QString ProvinciaDi(const TCoordComune &c) { return Da1252(testo::LeggeStringaCorta(c.Prov)); }

QStringList ProvinceDellaRegione(const std::vector<TCoordComune> &tabella, const QString &regione,
                                 int numFormeProvince) {
    // A negative shape count gives an empty table, so every record is then deduplicated by name.
    std::vector<bool> vista(std::max(numFormeProvince, 0), false);
    std::set<QString> nomiSenzaForma;
    QStringList province;
    for (const TCoordComune &c : tabella) {
        if (!regione.isEmpty() && !UgualiMaiuscoleAz(RegioneDi(c), regione)) continue;
        const int32_t forma = c.Id_sf_PROV;
        const QString nome = ProvinciaDi(c);
        // The first record seen names each valid shape; later records with that shape are skipped
        // even when their province name differs.
        if (forma >= 0 && forma < static_cast<int>(vista.size())) {
            if (vista[forma]) continue;
            vista[forma] = true;
        } else if (!nomiSenzaForma.insert(nome).second) {
            continue;
        }
        province << nome;
    }
    // Stable, so names equal ignoring case keep table order.
    std::stable_sort(province.begin(), province.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return province;
}

ElencoComuni ComuniDi(const std::vector<TCoordComune> &tabella, const QString &regione, const QString &provincia) {
    ElencoComuni elenco;
    // Each index is the record's position in `tabella`, kept in step with `nomi`.
    for (int32_t i = 0; i < static_cast<int32_t>(tabella.size()); ++i) {
        const TCoordComune &c = tabella[i];
        if (!regione.isEmpty() && !UgualiMaiuscoleAz(RegioneDi(c), regione)) continue;
        if (!provincia.isEmpty() && !UgualiMaiuscoleAz(ProvinciaDi(c), provincia)) continue;
        elenco.nomi << NomeDi(c);
        elenco.indici.push_back(i);
    }
    return elenco;
}

}  // namespace zentavo::mappa
