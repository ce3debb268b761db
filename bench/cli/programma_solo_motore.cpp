// The reference for the command's start-up: the work of `zentavo parametri
// --lon 12.5 --lat 41.9` done on the engine alone, in a program that links
// nothing else (datum conversion, grid read, site computation, four lines
// printed).
//
// Usage: programma_solo_motore INSTALL_FOLDER
#include <cstdio>
#include <exception>

#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/zentavo_dll.h"

int main(int argc, char **argv)
{
    if (argc != 2) return 2;
    try {
        zentavo::engine::MotoreGIS.CartellaDll = std::string(argv[1]) + "/";
        zentavo::engine::CaricaGeoDati();
        const zentavo::engine::CoordGeo sito = zentavo::engine::ConvCoordWGS84toED50(12.5f, 41.9f);
        TGIS_DatiOut rec{};
        zentavo::engine::CalcolaSito(zentavo::engine::MotoreGIS, Norm_DM2008, sito.lon, sito.lat, 50, 2, rec);
        const TGIS_ParZS stati[4] = {rec.SLO, rec.SLD, rec.SLV, rec.SLC};
        for (const TGIS_ParZS &s : stati)
            std::printf("%5d %.3f %.3f %.3f\n", static_cast<int>(s.Tr), static_cast<double>(s.ag),
                        static_cast<double>(s.Fo), static_cast<double>(s.Tc_s));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
