#include "zentavo/cli/calcolatore.hpp"

#include <cmath>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/motore/calcolo_sito.hpp"
#include "zentavo/motore/datum.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

void VerificaCoordinate(float lon, float lat)
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, "Coordinate non valide: longitudine e latitudine devono essere "
                                                    "numeri finiti");
    if (!(std::fabs(lon) <= 180 && std::fabs(lat) <= 90))
        throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, "Coordinate non valide: la longitudine deve essere tra -180 e 180 "
                                                    "gradi e la latitudine tra -90 e 90");
}

CoordED50 InED50(const Sito &sito)
{
    VerificaCoordinate(sito.lon, sito.lat);
    if (sito.ed50) return {sito.lon, sito.lat};
    const CoordGeo c = ConvCoordWGS84toED50(sito.lon, sito.lat);
    return {c.lon, c.lat};
}

Calcolatore::Calcolatore(const std::filesystem::path &cartella)
    : motore_(std::make_unique<TMotoreGIS>()), fileGriglia_(TestoPercorso(cartella / kNomeFileGeoDati))
{
    LeggeGeoDati(fileGriglia_, motore_->GrigliaGeoDati);
}

TGIS_DatiOut Calcolatore::Calcola(CoordED50 sito, const DatiOpera &opera)
{
    TGIS_DatiOut rec{};
    try {
        CalcolaSito(*motore_, opera.normativa, sito.lon, sito.lat, opera.VN, opera.CU, rec);
    } catch (const ErroreZentavo &e) {
        // The engine does not know which file its grid came from; the user
        // needs it to find the damaged install.
        if (e.codice() != ZENTAVO_ERR_RISULTATO) throw;
        throw ErroreZentavo(e.codice(), std::string(e.what()) + " (griglia \"" + fileGriglia_ + "\")");
    }
    return rec;
}

}  // namespace zentavo::cli
