/*
 * Resolves the site arguments, either through a comune lookup or from the given coordinates. It
 * produces the ED50 point used for the computation and the WGS84 point used in messages.
 * CalcolaSitoComando then runs the calculator on that point and keeps the record that every output
 * prints.
 */
#include "zentavo/cli/sito_comando.hpp"

#include <cmath>

#include "zentavo/cli/cerca_comune.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

SitoTrovato TrovaSitoComando(const ArgomentiSito &a)
{
    // A non-finite altitude is rejected before any comune lookup.
    if (a.altitudine && !std::isfinite(*a.altitudine))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, "Altitudine non valida: deve essere un numero finito (metri)");
    SitoTrovato s{};
    Sito &sito = s.ingresso;
    if (!a.comune.empty()) {
        const ComuneTrovato c = CercaComune(a.cartella, a.comune, a.provincia);
        s.dati.comune = c.nome;
        s.provincia = c.provincia;
        // An altitude given on the command line overrides the comune's own altitude.
        s.dati.altitudine = a.altitudine ? a.altitudine : c.altitudine;
        // A comune's coordinates are taken with the ED50 flag off.
        sito = {c.lon, c.lat, false};
    } else {
        // Without --comune, both coordinates are required.
        if (!a.lon || !a.lat) throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, "Indicare --lon e --lat, oppure --comune");
        s.dati.altitudine = a.altitudine;
        sito = {*a.lon, *a.lat, a.ed50};
    }
    s.dati.sito = InED50(sito);
    if (sito.ed50) {
        const engine::CoordGeo w = engine::ConvCoordED50toWGS84(sito.lon, sito.lat);
        s.wgs84 = {w.lon, w.lat};
    } else {
        s.wgs84 = {sito.lon, sito.lat};
    }
    return s;
}

SitoCalcolato CalcolaSitoComando(const ArgomentiSito &a)
{
    SitoCalcolato s{TrovaSitoComando(a), {}};
    Calcolatore calcolatore(a.cartella);
    s.rec = calcolatore.Calcola(s.dati.sito, a.opera);
    if (!SitoCalcolabile(s.rec, s.dati.sito))
        throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, MessaggioSitoFuoriGriglia(s.wgs84));
    // Spectra and the PDF stand on the values every other output prints.
    s.rec = RecordDaStampare(s.rec, s.dati.sito);
    return s;
}

}  // namespace zentavo::cli
