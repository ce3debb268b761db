/*
 * Checks inputs before any computation runs, and reports each failure by throwing ErroreZentavo
 * with its own error code and an Italian message. Geographic coordinates must be finite and lie
 * within ±180° longitude and ±90° latitude. Coordinates bound for datum conversion must pass that
 * check and also stay within kLatMaxConversione of the equator. A nominal life and a use class
 * must each fall inside their constant bounds.
 */
#include "zentavo/engine/limiti.hpp"

#include <cmath>

#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {

void RichiedeCoordinateGeografiche(float lon, float lat)
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        throw ErroreZentavo(ZENTAVO_ERR_COORDINATE,
                            "Coordinate non valide: longitudine e latitudine devono essere numeri finiti");
    // NaN and infinity were rejected above, so this only tests the range, and both ends are
    // allowed: lon = −180 passes, lon = 180.1 fails.
    if (!(std::fabs(lon) <= 180 && std::fabs(lat) <= 90))
        throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, "Coordinate non valide: la longitudine deve essere tra -180 e "
                                                    "180 gradi e la latitudine tra -90 e 90");
}

void RichiedeCoordinateConvertibili(float lon, float lat)
{
    RichiedeCoordinateGeografiche(lon, lat);
    // This runs only after the base check, so lat is finite here; the message shows the limit cut
    // to an integer.
    if (std::fabs(lat) > kLatMaxConversione)
        throw ErroreZentavo(ZENTAVO_ERR_COORDINATE,
                            "Coordinate non convertibili: la conversione di datum vale fino a " +
                                std::to_string(static_cast<int>(kLatMaxConversione)) +
                                " gradi di latitudine, non vicino ai poli");
}

// The VN check comes first, so when both values are out of range only the nominal-life error is
// reported. Prefisso is put at the start of each message.
void RichiedeOpera(int32_t VN, int32_t CU, const std::string &prefisso)
{
    if (VN < kVNMin || VN > kVNMax)
        throw ErroreZentavo(ZENTAVO_ERR_VITA_NOMINALE, prefisso + "vita nominale fuori intervallo (" +
                                                           std::to_string(kVNMin) + ".." + std::to_string(kVNMax) +
                                                           " anni): " + std::to_string(VN));
    if (CU < kCUMin || CU > kCUMax)
        throw ErroreZentavo(ZENTAVO_ERR_CLASSE_USO, prefisso + "classe d'uso fuori intervallo (" +
                                                        std::to_string(kCUMin) + ".." + std::to_string(kCUMax) +
                                                        "): " + std::to_string(CU));
}

}  // namespace zentavo::engine
