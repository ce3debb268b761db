/*
 * Composes the dialog's notice from the page's text, adding a sentence for the address and
 * altitude services only.
 */
#include "form/avviso_web.hpp"

namespace zentavo::mappa {

QString TestoAvvisoWeb(const QString &servizio, const QString &testo, const QString &comune, const QString &lon,
                       const QString &lat) {
    if (testo.isEmpty()) return {};
    if (servizio == QLatin1String("indirizzo")) {
        // The site reads as the comune followed by the bracketed coordinates, or as the
        // coordinates alone when comune is empty.
        const QString punto = QStringLiteral("(%1°, %2°)").arg(lon, lat);
        const QString sito = comune.isEmpty() ? punto : comune + QLatin1Char(' ') + punto;
        return testo + QStringLiteral(" Il sito non è stato spostato: resta ") + sito +
               QStringLiteral(". Cliccare sulla mappa per sceglierne un altro.");
    }
    if (servizio == QLatin1String("altitudine"))
        return testo + QStringLiteral(" Inserire l'altezza s.l.m. del sito a mano.");
    return testo;
}

}  // namespace zentavo::mappa
