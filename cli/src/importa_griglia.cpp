#include "zentavo/cli/importa_griglia.hpp"

#include <ogr_geometry.h>

#include <fstream>
#include <set>
#include <string>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/motore/datum.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

std::vector<PuntoRiferimento> LeggeTabellaGriglia(const std::filesystem::path &csv)
{
    std::ifstream file(csv);
    if (!file)
        throw ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile aprire la tabella della griglia \"" + TestoPercorso(csv) + "\"");
    LettoreCsv lettore(file);
    const std::size_t colId = lettore.ColonnaRichiesta("ID");
    const std::size_t colLon = lettore.ColonnaRichiesta("LON");
    const std::size_t colLat = lettore.ColonnaRichiesta("LAT");
    struct ColonneTR {
        std::size_t ag, Fo, Tc;
    };
    std::vector<ColonneTR> colonne;
    for (const int32_t T : kTempiRitornoRif) {
        const std::string t = std::to_string(T);
        colonne.push_back({lettore.ColonnaRichiesta("ag_" + t), lettore.ColonnaRichiesta("F0_" + t),
                           lettore.ColonnaRichiesta("Tc_" + t)});
    }

    std::vector<PuntoRiferimento> punti;
    std::set<int32_t> identificatori;
    std::vector<std::string> campi;
    while (lettore.Prossima(campi)) {
        const std::string dove = "Tabella della griglia, riga " + std::to_string(lettore.Riga()) + ": ";
        PuntoRiferimento p;
        p.id = LeggeIntero(campi[colId], dove + "ID");
        p.lon = LeggeFloat(campi[colLon], dove + "LON");
        p.lat = LeggeFloat(campi[colLat], dove + "LAT");
        for (int k = 0; k < kNumTR; ++k) {
            p.ag[k] = LeggeFloat(campi[colonne[k].ag], dove + "ag");
            p.Fo[k] = LeggeFloat(campi[colonne[k].Fo], dove + "F0");
            p.Tc[k] = LeggeFloat(campi[colonne[k].Tc], dove + "Tc");
        }
        if (!identificatori.insert(p.id).second)
            throw ErroreZentavo(ZENTAVO_ERR_FORMATO, dove + "ID " + std::to_string(p.id) + " ripetuto");
        punti.push_back(p);
    }
    return punti;
}

void ScriveGrigliaShape(const std::vector<PuntoRiferimento> &punti, const std::filesystem::path &shp)
{
    ScrittoreShape scrittore(shp, wkbPoint,
                             {{"ID", OFTInteger, 9, 0}, {"LON_ED50", OFTReal, 12, 6}, {"LAT_ED50", OFTReal, 12, 6}});
    for (const PuntoRiferimento &p : punti) {
        const CoordGeo wgs84 = ConvCoordED50toWGS84(p.lon, p.lat);
        scrittore.Aggiunge(OGRPoint(wgs84.lon, wgs84.lat), {std::to_string(p.id), TestoFloat(p.lon), TestoFloat(p.lat)});
    }
    scrittore.Chiude();
}

}  // namespace zentavo::cli
