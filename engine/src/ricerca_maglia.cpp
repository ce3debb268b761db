// Site-to-mesh search.
//
// Notation: (E, N) the site's plane coordinates, (x1, y1) the nearest grid
// point's, Q the step position 5.5 km from (x1, y1) towards the site.
// Distances are computed in extended precision and kept as doubles; the
// minimum is taken over doubles and ties go to the lowest point number.
//
// Decision where the method is silent: when the site's northing equals y1
// exactly (or its easting x1), the step direction is undefined (0 / 0). We step
// towards growing coordinates (north, east) in that axis, so the search always
// receives a finite target.
#include "zentavo/engine/ricerca_maglia.hpp"

#include <cmath>

#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {

namespace {

// Second eccentricity squared of the International ellipsoid, and the
// coefficients of its meridian arc (km).
constexpr Esteso kE2Secondo = 0.006768170197L;
constexpr Esteso kArco0 = 6376.5450006L;
constexpr Esteso kArco2 = 16.10703468L;
constexpr Esteso kArco4 = 0.01697621L;
constexpr Esteso kArco6 = 0.00002227L;
constexpr Esteso kMeridianoCentrale = 12.45L;

// Polar radius of curvature a² / b, km, as a single-precision constant.
float RaggioPolare() { return round_to_f32(6378.388L * 6378.388L / 6356.911946L); }

// Copies point `punto` into slot `slot` of records primo..ultimo − 1.
void CopiaPunto(const TGrigliaGeoDati &griglia, const PuntoPerTR *perPunto, TMaglieTR &maglie, int punto, int slot,
                int primo = 0, int ultimo = kNumTR)
{
    for (int k = primo; k < ultimo; ++k) {
        TGIS_MagliaTR &record = maglie[k];
        if (perPunto) {
            const ValoriPuntoTR &v = perPunto[punto][k];
            record.Id[slot] = v.Id;
            record.Lon[slot] = v.Lon;
            record.Lat[slot] = v.Lat;
            record.ag[slot] = v.ag;
            record.Fo[slot] = v.Fo;
            record.Tc[slot] = v.Tc;
            continue;
        }
        const BloccoGeoDati &blocco = griglia[k];
        record.Id[slot] = blocco.Id[punto];
        record.Lon[slot] = blocco.Lon[punto];
        record.Lat[slot] = blocco.Lat[punto];
        record.ag[slot] = blocco.ag[punto];
        record.Fo[slot] = blocco.Fo[punto];
        record.Tc[slot] = blocco.Tc[punto];
    }
}

// Coordinate one step from `vertice` towards `sito` along one axis.
float PassoVerso(float vertice, float sito)
{
    const Esteso differenza = static_cast<Esteso>(vertice) - sito;
    const Esteso direzione = differenza == 0 ? -1.0L : differenza / std::fabs(differenza);
    return round_to_f32(vertice - direzione * kPassoMaglia);
}

// Clears slot `slot` of record 0 when it repeats any earlier slot.
void AzzeraSeRipetuto(TGIS_MagliaTR &record0, int slot)
{
    for (int precedente = 0; precedente < slot; ++precedente)
        if (record0.Id[slot] == record0.Id[precedente]) {
            record0.Id[slot] = 0;
            return;
        }
}

}  // namespace

CoordPiane ProiezioneSito(float lon, float lat)
{
    const float lambda = round_to_f32((static_cast<Esteso>(lon) - kMeridianoCentrale) * kPi / 180);
    const float phi = round_to_f32(kPi * lat / 180);
    const Esteso cosPhi = std::cos(static_cast<Esteso>(phi));  // used twice
    const float V1 = round_to_f32(std::sqrt(1 + kE2Secondo * cosPhi));
    const float xi = round_to_f32(
        std::atan(std::tan(static_cast<Esteso>(phi)) / std::cos(static_cast<Esteso>(V1) * lambda)));
    const Esteso x = xi;
    const float N = round_to_f32(kArco0 * x - kArco2 * std::sin(2 * x) + kArco4 * std::sin(4 * x) -
                                 kArco6 * std::sin(6 * x));
    const float V2 = round_to_f32(std::sqrt(1 + kE2Secondo * std::cos(static_cast<Esteso>(lambda))));
    const float E = round_to_f32(
        std::asinh(cosPhi * std::tan(static_cast<Esteso>(lambda) / V2)) *
        RaggioPolare());
    return {E, N};
}

int ContaVerticiDistinti(const TGIS_MagliaTR &record0)
{
    int n = 0;
    for (int32_t id : record0.Id) n += id > 0;
    return n;
}

void CercaMaglia(TMotoreGIS &motore, float lon, float lat)
{
    motore.Indice.Aggiorna(motore.GrigliaGeoDati[0]);
    CercaMaglia(motore.GrigliaGeoDati, &motore.Indice, motore.MaglieTR, lon, lat);
}

std::vector<PuntoPerTR> GrigliaPerPunto(const TGrigliaGeoDati &griglia)
{
    std::vector<PuntoPerTR> perPunto(kPuntiGriglia);
    for (int i = 0; i < kPuntiGriglia; ++i)
        for (int k = 0; k < kNumTR; ++k) {
            const BloccoGeoDati &b = griglia[k];
            perPunto[i][k] = {b.Id[i], b.Lon[i], b.Lat[i], b.ag[i], b.Fo[i], b.Tc[i]};
        }
    return perPunto;
}

void CopiaRecordRestanti(const TGrigliaGeoDati &griglia, const PuntoPerTR *perPunto, TMaglieTR &maglie,
                         const NodiMaglia &nodi)
{
    for (int slot = 0; slot < kSlotMaglia; ++slot) CopiaPunto(griglia, perPunto, maglie, nodi[slot], slot, 1);
}

NodiMaglia CercaMaglia(const TGrigliaGeoDati &griglia, const IndiceMaglia *indice, TMaglieTR &maglie,
                       float lon, float lat, const PuntoPerTR *perPunto, bool soloRecord0)
{
    const int record = soloRecord0 ? 1 : kNumTR;
    TGIS_MagliaTR &record0 = maglie[0];
    record0.NumVert = 0;
    for (int32_t &id : record0.Id) id = 0;

    const CoordPiane sito = ProiezioneSito(lon, lat);
    const BloccoGeoDati &blocco0 = griglia[0];
    auto piuVicino = [&](float tx, float ty) {
        return indice ? indice->PuntoPiuVicino(blocco0, tx, ty) : PuntoPiuVicinoScansione(blocco0, tx, ty);
    };

    NodiMaglia nodi;
    nodi[0] = piuVicino(sito.E, sito.N);
    const float x1 = griglia[8].XY[nodi[0]][0];
    const float y1 = griglia[8].XY[nodi[0]][1];
    const float Qy = PassoVerso(y1, sito.N);
    const float Qx = PassoVerso(x1, sito.E);

    const float bersagli[3][2] = {{Qx, Qy}, {x1, Qy}, {Qx, y1}};
    for (int slot = 1; slot < kSlotMaglia; ++slot) nodi[slot] = piuVicino(bersagli[slot - 1][0], bersagli[slot - 1][1]);
    // Copied once all four points are known: their reads, mostly cache
    // misses, then overlap instead of waiting one after another.
    for (int slot = 0; slot < kSlotMaglia; ++slot) {
        CopiaPunto(griglia, perPunto, maglie, nodi[slot], slot, 0, record);
        if (slot > 0) AzzeraSeRipetuto(record0, slot);
    }
    record0.NumVert = ContaVerticiDistinti(record0);
    return nodi;
}

}  // namespace zentavo::engine
