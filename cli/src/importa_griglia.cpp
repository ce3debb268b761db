/*
 * Reads the seismic grid table and writes it as a point shapefile. LeggeTabellaGriglia finds the
 * id, coordinate and parameter columns by name, parses each row and rejects non-positive or
 * repeated ids and parameters that are not greater than zero. ScriveGrigliaShape places each point
 * at its WGS84 position while keeping the ED50 coordinates as attributes.
 */
#include "zentavo/cli/importa_griglia.hpp"

#include <ogr_geometry.h>

#include <fstream>
#include <set>
#include <string>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// The engine interpolates ag, F0 and Tc* on logarithms: a zero or negative
// value would reach the install folder only to be refused by every reader.
float LeggePositivo(const std::string &testo, const std::string &cosa)
{
    const float valore = LeggeFloat(testo, cosa);
    // The negated test also rejects NaN, which a plain valore <= 0 would let through.
    if (!(valore > 0))
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                            cosa + " non valido: \"" + testo + "\" (deve essere maggiore di zero)");
    return valore;
}

}  // namespace

// Required columns are ID, LON, LAT and, for each reference return period T, ag_T, F0_T and Tc_T.
std::vector<engine::PuntoRiferimento> LeggeTabellaGriglia(const std::filesystem::path &csv)
{
    std::ifstream file(csv);
    if (!file)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile aprire la tabella della griglia \"" + archivio::TestoPercorso(csv) + "\"");
    LettoreCsv lettore(file);
    const std::size_t colId = lettore.ColonnaRichiesta("ID");
    const std::size_t colLon = lettore.ColonnaRichiesta("LON");
    const std::size_t colLat = lettore.ColonnaRichiesta("LAT");
    struct ColonneTR {
        std::size_t ag, Fo, Tc;
    };
    // colonne[k] holds the columns of kTempiRitornoRif[k], matching the index k used in the loop
    // below.
    std::vector<ColonneTR> colonne;
    for (const int32_t T : engine::kTempiRitornoRif) {
        const std::string t = std::to_string(T);
        colonne.push_back({lettore.ColonnaRichiesta("ag_" + t), lettore.ColonnaRichiesta("F0_" + t),
                           lettore.ColonnaRichiesta("Tc_" + t)});
    }

    std::vector<engine::PuntoRiferimento> punti;
    std::set<int32_t> identificatori;
    std::vector<std::string> campi;
    while (lettore.Prossima(campi)) {
        const std::string dove = "Tabella della griglia, riga " + std::to_string(lettore.Riga()) + ": ";
        engine::PuntoRiferimento p;
        p.id = LeggeIntero(campi[colId], dove + "ID");
        p.lon = LeggeFloat(campi[colLon], dove + "LON");
        p.lat = LeggeFloat(campi[colLat], dove + "LAT");
        // The id is checked only after both coordinates have been parsed, so a bad coordinate is
        // reported first.
        if (p.id <= 0)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, dove + "ID " + std::to_string(p.id) + " non positivo");
        for (int k = 0; k < engine::kNumTR; ++k) {
            const std::string t = "_" + std::to_string(engine::kTempiRitornoRif[k]);
            p.ag[k] = LeggePositivo(campi[colonne[k].ag], dove + "ag" + t);
            p.Fo[k] = LeggePositivo(campi[colonne[k].Fo], dove + "F0" + t);
            p.Tc[k] = LeggePositivo(campi[colonne[k].Tc], dove + "Tc" + t);
        }
        // Repeats are detected after the parameters are parsed, so a bad value on a repeated row
        // is reported as the bad value.
        if (!identificatori.insert(p.id).second)
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, dove + "ID " + std::to_string(p.id) + " ripetuto");
        punti.push_back(p);
    }
    return punti;
}

void ScriveGrigliaShape(const std::vector<engine::PuntoRiferimento> &punti, const std::filesystem::path &shp)
{
    // Each coordinate field is 12 characters wide with 6 decimals.
    ScrittoreShape scrittore(shp, wkbPoint,
                             {{"ID", OFTInteger, 9, 0}, {"LON_ED50", OFTReal, 12, 6}, {"LAT_ED50", OFTReal, 12, 6}});
    for (const engine::PuntoRiferimento &p : punti) {
        // The geometry is in WGS84. The attributes keep the table's ED50 values.
        const engine::CoordGeo wgs84 = engine::ConvCoordED50toWGS84(p.lon, p.lat);
        scrittore.Aggiunge(OGRPoint(wgs84.lon, wgs84.lat), {std::to_string(p.id), TestoFloat(p.lon), TestoFloat(p.lat)});
    }
    // The writer is closed explicitly once every point has been added.
    scrittore.Chiude();
}

}  // namespace zentavo::cli
