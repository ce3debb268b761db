/*
 * Builds grid points for the engine tests. ValoriCrescenti makes per-period values, and Punto
 * packs them with an identifier and coordinates. Reticolo lays such points on a regular lattice,
 * and GrigliaCompleta pads a list to the full grid size before the engine builds the grid.
 */
#include "griglia_prova.hpp"

namespace zentavo::prova {

ValoriTR ValoriCrescenti(float scala)
{
    ValoriTR v{};
    for (int k = 0; k < engine::kNumTR; ++k) {
        // With scala 1, ag runs 0.5, 0.75, 1.0 and so on, rising by 0.25 for each period index.
        v.ag[k] = scala * (0.5f + 0.25f * static_cast<float>(k));
        v.Fo[k] = 2.3f + 0.1f * static_cast<float>(k);
        v.Tc[k] = 0.2f + 0.03f * static_cast<float>(k);
    }
    return v;
}

engine::PuntoRiferimento Punto(int32_t id, float lon, float lat, const ValoriTR &valori)
{
    engine::PuntoRiferimento p;
    p.id = id;
    p.lon = lon;
    p.lat = lat;
    for (int k = 0; k < engine::kNumTR; ++k) {
        p.ag[k] = valori.ag[k];
        p.Fo[k] = valori.Fo[k];
        p.Tc[k] = valori.Tc[k];
    }
    return p;
}

std::vector<engine::PuntoRiferimento> Reticolo(float lon0, float lat0, float passo, int colonne, int righe,
                                       int32_t primoId,
                                       const std::function<ValoriTR(int, int)> &valori)
{
    std::vector<engine::PuntoRiferimento> punti;
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c)
            punti.push_back(Punto(primoId + r * colonne + c, lon0 + passo * static_cast<float>(c),
                                  lat0 + passo * static_cast<float>(r), valori(c, r)));
    return punti;
}

std::unique_ptr<engine::TGrigliaGeoDati> GrigliaCompleta(std::vector<engine::PuntoRiferimento> punti)
{
    const engine::PuntoRiferimento lontano = Punto(999999, -20.0f, -40.0f, ValoriCrescenti());
    // A shorter list is padded with copies of the same far point, all with identifier 999999, and
    // the listed points keep their slots.
    punti.resize(engine::kPuntiGriglia, lontano);
    return engine::CostruisceGriglia(punti);
}

}  // namespace zentavo::prova
