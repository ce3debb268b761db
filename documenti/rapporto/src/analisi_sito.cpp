/*
 * Analyses a site for a report: the SLV ag for its return periods, an ag, Fo, Tc* curve over the
 * grid's reference periods, the SLV ag on a ring of points around it with their percentage spread,
 * and whether the unconverted WGS84 degrees pick other grid points. Ricerca searches the mesh once
 * per position, and CompletaSito then serves each set of four periods from that search.
 */
#include "zentavo/rapporto/analisi_sito.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/interpolazione.hpp"

namespace zentavo::rapporto {
namespace {

constexpr double kRaggioMedioTerrestre = 6371008.8;  // m, mean sphere: plenty for a 1 km ring

// Sorted positive identifiers, so two records compare as sets of vertices.
std::vector<int32_t> Identificatori(const TGIS_DatiOut &rec)
{
    std::vector<int32_t> id;
    for (int k = 0; k < engine::kSlotMaglia; ++k)
        if (const int32_t v = rec.NumPunti[k]; v > 0) id.push_back(v);
    std::sort(id.begin(), id.end());
    return id;
}

// One search of the grid, then as many return periods as asked.
class Ricerca {
public:
    // maglie_ precedes ambiente_, which binds a reference to it, and nodi_ follows ambiente_,
    // which it is searched with: this declaration order is required.
    Ricerca(const engine::TGrigliaGeoDati &griglia, PuntoED50 punto)
        : maglie_(std::make_unique<engine::TMaglieTR>()), ambiente_{griglia, nullptr, *maglie_}, punto_(punto),
          nodi_(engine::CercaMagliaSito(ambiente_, punto.lon, punto.lat))
    {
    }

    TGIS_DatiOut Calcola(const std::array<int32_t, 4> &TR) const
    {
        TGIS_DatiOut rec{};
        engine::CompletaSito(ambiente_, nodi_, TR, punto_.lon, punto_.lat, rec);
        return rec;
    }

private:
    std::unique_ptr<engine::TMaglieTR> maglie_;
    engine::AmbienteCalcolo ambiente_;
    PuntoED50 punto_;
    engine::NodiMaglia nodi_;
};

// Small-angle offset on a sphere, with 0 as north and 90 as east: the radius becomes an arc in
// degrees, and its east part is stretched by 1/cos(lat). E.g. 1000 m gives 0.008993°, and due east
// at latitude 42° adds 0.0121° of longitude.
PuntoED50 PuntoAllaDirezione(PuntoED50 sito, int gradi)
{
    const double direzione = gradi * std::numbers::pi / 180;
    const double angolo = kRaggioIntorno / kRaggioMedioTerrestre * 180 / std::numbers::pi;
    const double cosLat = std::cos(sito.lat * std::numbers::pi / 180);
    return {static_cast<float>(sito.lon + angolo * std::sin(direzione) / cosLat),
            static_cast<float>(sito.lat + angolo * std::cos(direzione))};
}

}  // namespace

// Weights are 1/distance normalised to sum 1, so distances 1 and 3 give 0.75 and 0.25; a site
// exactly on a vertex gives that vertex 1 and the others 0.
std::vector<NodoPesato> NodiPesati(const TGIS_DatiOut &rec, PuntoED50 sito)
{
    std::vector<NodoPesato> nodi;
    for (int k = 0; k < engine::kSlotMaglia; ++k) {
        const int32_t id = rec.NumPunti[k];
        if (id <= 0) continue;  // a slot repeating another vertex
        const float lon = rec.LonPunti[k], lat = rec.LatPunti[k];
        nodi.push_back({id, lon, lat, engine::DistanzaGeodetica(sito.lat, sito.lon, lat, lon), 0});
    }
    std::sort(nodi.begin(), nodi.end(), [](const NodoPesato &a, const NodoPesato &b) { return a.id < b.id; });
    const auto sulNodo = std::find_if(nodi.begin(), nodi.end(), [](const NodoPesato &n) { return n.distanza == 0; });
    if (sulNodo != nodi.end()) {
        sulNodo->peso = 1;
        return nodi;
    }
    double somma = 0;
    for (const NodoPesato &n : nodi) somma += 1 / n.distanza;
    for (NodoPesato &n : nodi) n.peso = 1 / n.distanza / somma;
    return nodi;
}

AnalisiSito AnalizzaSito(const engine::TGrigliaGeoDati &griglia, PuntoED50 sitoEd50, PuntoED50 sitoWgs84,
                         int32_t VN, int32_t CU, uint8_t normativa)
{
    AnalisiSito a;
    const std::array<int32_t, 4> TR = engine::TempiRitornoSito(normativa, VN, CU);
    const Ricerca sito(griglia, sitoEd50);
    const TGIS_DatiOut rec = sito.Calcola(TR);
    a.agSLV = rec.SLV.ag;

    // Four return periods per call, in the record's order SLV, SLC, SLD, SLO.
    for (std::size_t i = 0; i < kTempiRitornoGriglia.size(); i += 4) {
        std::array<int32_t, 4> tempi;
        // A short last group repeats the final period: with ten periods the third call asks for
        // entries 8, 9, 9, 9 and stores only 8 and 9.
        for (std::size_t k = 0; k < 4; ++k) tempi[k] = kTempiRitornoGriglia[std::min(i + k, kTempiRitornoGriglia.size() - 1)];
        const TGIS_DatiOut r = sito.Calcola(tempi);
        const TGIS_ParZS stati[4] = {r.SLV, r.SLC, r.SLD, r.SLO};
        for (std::size_t k = 0; k < 4 && i + k < kTempiRitornoGriglia.size(); ++k)
            a.curva[i + k] = {tempi[k], stati[k].ag, stati[k].Fo, stati[k].Tc_s};
    }

    // Because both start from the site's own value, the spread is 0 when no ring point can be
    // computed.
    a.agMinimo = a.agMassimo = a.agSLV;
    for (std::size_t k = 0; k < a.intorno.size(); ++k) {
        PuntoIntorno &p = a.intorno[k];
        p.direzione = static_cast<int>(k) * 45;
        p.punto = PuntoAllaDirezione(sitoEd50, p.direzione);
        try {
            const TGIS_DatiOut r = Ricerca(griglia, p.punto).Calcola(TR);
            if (!SitoCalcolabile(r, p.punto)) continue;  // off the grid: at sea or abroad
            p.ag = r.SLV.ag;
        } catch (const engine::ErroreZentavo &) {
            continue;  // no finite value there: left out like a point off the grid
        }
        a.agMinimo = std::min(a.agMinimo, *p.ag);
        a.agMassimo = std::max(a.agMassimo, *p.ag);
    }
    // The spread is the larger deviation as a percent: agSLV 0.2 with ring extremes 0.19 and 0.23
    // gives max(0.03, 0.01)/0.2*100 = 15. With agSLV 0 it is left as constructed.
    if (a.agSLV > 0)
        a.scarto = std::max(a.agMassimo - a.agSLV, a.agSLV - a.agMinimo) / static_cast<double>(a.agSLV) * 100;
    a.sensibile = a.scarto > kSogliaSensibilita;

    try {
        // On failure the list stays empty, so any site with vertices counts as changed.
        a.nodiSenzaConversione = Identificatori(Ricerca(griglia, sitoWgs84).Calcola(TR));
    } catch (const engine::ErroreZentavo &) {
        // No finite values there: no grid points to compare.
    }
    a.datumCambiaNodi = a.nodiSenzaConversione != Identificatori(rec);
    return a;
}

}  // namespace zentavo::rapporto
