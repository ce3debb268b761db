/*
 * Builds a geodata grid in memory from reference points and writes it to disk. Each point is
 * projected once, and its id, plane coordinates and lon/lat are copied into every one of the
 * kNumTR blocks. Block k takes the k-th ag, Fo and Tc of the point. Writing verifies the grid
 * first, then saves its raw image atomically.
 */
#include "zentavo/engine/scrittura_griglia.hpp"

#include "zentavo/file/file_atomico.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::engine {

std::unique_ptr<TGrigliaGeoDati> CostruisceGriglia(const std::vector<PuntoRiferimento> &punti)
{
    // An exact count is required; points fill slot i in the order they are given.
    if (punti.size() != static_cast<std::size_t>(kPuntiGriglia))
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, "La griglia deve avere " + std::to_string(kPuntiGriglia) +
                                                     " punti, non " + std::to_string(punti.size()));
    auto griglia = std::make_unique<TGrigliaGeoDati>();
    for (int i = 0; i < kPuntiGriglia; ++i) {
        const PuntoRiferimento &p = punti[i];
        const CoordPiane piano = ProiezioneSito(p.lon, p.lat);
        for (int k = 0; k < kNumTR; ++k) {
            BloccoGeoDati &b = (*griglia)[k];
            b.Id[i] = p.id;
            b.XY[i][0] = piano.E;
            b.XY[i][1] = piano.N;
            b.Lon[i] = p.lon;
            b.Lat[i] = p.lat;
            b.ag[i] = p.ag[k];
            b.Fo[i] = p.Fo[k];
            b.Tc[i] = p.Tc[k];
        }
    }
    return griglia;
}

void ScriveGeoDati(const std::string &percorso, const TGrigliaGeoDati &griglia)
{
    VerificaGeoDati(griglia, "La griglia da scrivere in \"" + percorso + "\"");
    try {
        // Writes kDimensioneGeoDati bytes starting at the grid's address, so the file is a byte
        // image of the in-memory grid.
        file::ScriveFileAtomico(percorso, &griglia, kDimensioneGeoDati);
    } catch (const file::ErroreFile &e) {
        // Only ErroreFile is translated, and its message is kept as it is.
        throw ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
}

}  // namespace zentavo::engine
