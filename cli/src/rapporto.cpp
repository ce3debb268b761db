// CSV and JSON of a result record: every value with the shortest text that
// reads back as the same float. The per-vertex ag is the record's legacy
// field: the vertex's ag in tenths of g divided by 9.806, neither g nor m/s²;
// its name says so, so nobody reads it as the decree's ag.
#include "zentavo/cli/rapporto.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "zentavo/cli/numeri.hpp"
#include "zentavo/motore/isole.hpp"

namespace zentavo::cli {
namespace {

struct StatoLimite {
    const char *nome;
    const TGIS_ParZS TGIS_DatiOut::*parametri;
    int indice;  // position in the per-vertex tables
};

// Reports list the states in the order SLO, SLD, SLV, SLC.
constexpr std::array<StatoLimite, 4> kStati = {{{"SLO", &TGIS_DatiOut::SLO, GIS_SLO},
                                                {"SLD", &TGIS_DatiOut::SLD, GIS_SLD},
                                                {"SLV", &TGIS_DatiOut::SLV, GIS_SLV},
                                                {"SLC", &TGIS_DatiOut::SLC, GIS_SLC}}};

// A number as JSON sees it: the float's shortest text read back as a double.
double PerJson(float v) { return std::stod(TestoFloat(v)); }

}  // namespace

std::string IntestazioneCsvRisultato()
{
    std::string h = "stato,TR,ag,Fo,Tc,lon_ed50,lat_ed50,num_vert";
    for (int v = 1; v <= 4; ++v) {
        const std::string k = std::to_string(v);
        h += ",id_" + k + ",lon_" + k + ",lat_" + k + ",ag_vertice_g9806_" + k + ",Fo_" + k + ",Tc_" + k;
    }
    return h;
}

std::vector<std::string> RigheCsvRisultato(const TGIS_DatiOut &rec)
{
    std::vector<std::string> righe;
    for (const StatoLimite &s : kStati) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        std::string r = std::string(s.nome) + "," + TestoFloat(p.Tr) + "," + TestoFloat(p.ag) + "," +
                        TestoFloat(p.Fo) + "," + TestoFloat(p.Tc_s) + "," + TestoFloat(rec.LonSitoED50) + "," +
                        TestoFloat(rec.LatSitoED50) + "," + std::to_string(rec.NumVert);
        for (int v = 0; v < 4; ++v)
            r += "," + std::to_string(rec.NumPunti[v]) + "," + TestoFloat(rec.LonPunti[v]) + "," +
                 TestoFloat(rec.LatPunti[v]) + "," + TestoFloat(rec.agPunti[v][s.indice]) + "," +
                 TestoFloat(rec.FoPunti[v][s.indice]) + "," + TestoFloat(rec.Tc_sPunti[v][s.indice]);
        righe.push_back(std::move(r));
    }
    return righe;
}

std::string JsonRisultato(const TGIS_DatiOut &rec, const DatiRapporto &dati)
{
    using nlohmann::json;
    json stati = json::object();
    for (const StatoLimite &s : kStati) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        stati[s.nome] = {{"TR", PerJson(p.Tr)}, {"ag", PerJson(p.ag)}, {"Fo", PerJson(p.Fo)}, {"Tc", PerJson(p.Tc_s)}};
    }
    json vertici = json::array();
    for (int v = 0; v < 4; ++v) {
        json ag = json::object(), Fo = json::object(), Tc = json::object();
        for (const StatoLimite &s : kStati) {
            ag[s.nome] = PerJson(rec.agPunti[v][s.indice]);
            Fo[s.nome] = PerJson(rec.FoPunti[v][s.indice]);
            Tc[s.nome] = PerJson(rec.Tc_sPunti[v][s.indice]);
        }
        vertici.push_back({{"id", static_cast<int32_t>(rec.NumPunti[v])},
                           {"lon_ed50", PerJson(rec.LonPunti[v])},
                           {"lat_ed50", PerJson(rec.LatPunti[v])},
                           {"ag_vertice_g9806", ag},
                           {"Fo", Fo},
                           {"Tc", Tc}});
    }
    json sito = {{"lon_ed50", PerJson(rec.LonSitoED50)}, {"lat_ed50", PerJson(rec.LatSitoED50)}};
    if (!dati.comune.empty()) sito["comune"] = dati.comune;
    sito["altitudine"] = dati.altitudine ? json(PerJson(*dati.altitudine)) : json(nullptr);
    const json risultato = {{"sito", sito}, {"num_vert", static_cast<int32_t>(rec.NumVert)}, {"stati", stati}, {"vertici", vertici}};
    return risultato.dump(2);
}

}  // namespace zentavo::cli
