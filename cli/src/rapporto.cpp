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
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/testo/coordinate_testo.hpp"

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

CoordED50 SitoDelRecord(const TGIS_DatiOut &rec) { return {rec.LonSitoED50, rec.LatSitoED50}; }

}  // namespace

int32_t TRCalcolato(const DatiOpera &opera, int indice)
{
    return rapporto::TRCalcolato(opera.normativa, opera.VN, static_cast<uint8_t>(opera.CU), indice);
}

std::vector<std::string> NoteTRLimitati(const DatiOpera &opera)
{
    return rapporto::NoteTRLimitati(opera.normativa, opera.VN, static_cast<uint8_t>(opera.CU));
}

std::string MessaggioSitoFuoriGriglia(rapporto::PuntoED50 comeScritto)
{
    if (!testo::ForseScambiate(comeScritto.lon, comeScritto.lat)) return kMessaggioSitoFuoriGriglia;
    return std::string(kMessaggioSitoFuoriGriglia) + "; " + testo::kSuggerimentoScambio;
}

std::string IntestazioneCsvRisultato(bool agVertice)
{
    std::string h = "stato,TR,TR_calcolato,ag,Fo,Tc,lon_ed50,lat_ed50,num_vert";
    for (int v = 1; v <= 4; ++v) {
        const std::string k = std::to_string(v);
        h += ",id_" + k + ",lon_" + k + ",lat_" + k + (agVertice ? "," + std::string(kCampoAgVertice) + "_" + k : "") +
             ",Fo_" + k + ",Tc_" + k;
    }
    return h;
}

void ScriveRigheCsvRisultato(ScrittoreCsv &csv, std::string_view prefisso, const TGIS_DatiOut &calcolato,
                             bool agVertice, const DatiOpera *opera)
{
    const int campiVertice = agVertice ? 6 : 5;
    const TGIS_DatiOut rec = RecordDaStampare(calcolato, SitoDelRecord(calcolato));
    const bool senzaVertici = ZonaTabella2(calcolato, SitoDelRecord(calcolato)) != 0;
    // The site and the vertices' positions are the same in the four rows:
    // converted in the first row, copied in the others.
    struct Tratto {
        std::size_t da = 0, a = 0;
    } sito, vertici[4];
    bool primaRiga = true;
    for (const StatoLimite &s : kStati) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        csv.Testo(prefisso);
        csv.Testo(s.nome);
        csv.Separatore();
        csv.NumeroRicorrente(p.Tr);  // the same for every row of a work
        csv.Separatore();
        if (opera) csv.Numero(TRCalcolato(*opera, s.indice));
        for (const float v : {p.ag, p.Fo, p.Tc_s}) {
            csv.Separatore();
            csv.Numero(v);
        }
        if (primaRiga) {
            sito.da = csv.Posizione();
            for (const float v : {float{rec.LonSitoED50}, float{rec.LatSitoED50}}) {
                csv.Separatore();
                csv.Numero(v);
            }
            csv.Separatore();
            csv.Numero(int32_t{rec.NumVert});
            sito.a = csv.Posizione();
        } else {
            csv.Ripete(sito.da, sito.a);
        }
        for (int v = 0; v < 4; ++v) {
            if (senzaVertici) {
                // A small island's values come from no grid point: empty fields.
                for (int campo = 0; campo < campiVertice; ++campo) csv.Separatore();
                continue;
            }
            if (primaRiga) {
                vertici[v].da = csv.Posizione();
                csv.Separatore();
                csv.Numero(int32_t{rec.NumPunti[v]});
                for (const float valore : {float{rec.LonPunti[v]}, float{rec.LatPunti[v]}}) {
                    csv.Separatore();
                    csv.Numero(valore);
                }
                vertici[v].a = csv.Posizione();
            } else {
                csv.Ripete(vertici[v].da, vertici[v].a);
            }
            if (agVertice) {
                csv.Separatore();
                csv.Numero(float{rec.agPunti[v][s.indice]});
            }
            for (const float valore : {float{rec.FoPunti[v][s.indice]}, float{rec.Tc_sPunti[v][s.indice]}}) {
                csv.Separatore();
                csv.Numero(valore);
            }
        }
        csv.FineRiga();
        primaRiga = false;
    }
}

std::vector<std::string> RigheCsvRisultato(const TGIS_DatiOut &rec, bool agVertice, const DatiOpera *opera)
{
    ScrittoreCsv csv;
    ScriveRigheCsvRisultato(csv, {}, rec, agVertice, opera);
    std::vector<std::string> righe;
    std::string_view testo = csv.Scritto();
    for (std::size_t fine; (fine = testo.find('\n')) != std::string_view::npos; testo.remove_prefix(fine + 1))
        righe.emplace_back(testo.substr(0, fine));
    return righe;
}

std::string JsonRisultato(const TGIS_DatiOut &calcolato, const DatiRapporto &dati, int rientro, bool agVertice,
                          const DatiOpera *opera)
{
    using nlohmann::json;
    const TGIS_DatiOut rec = RecordDaStampare(calcolato, dati.sito);
    const int zona = ZonaTabella2(calcolato, dati.sito);
    json stati = json::object();
    for (const StatoLimite &s : kStati) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        stati[s.nome] = {{"TR", PerJson(p.Tr)}, {"ag", PerJson(p.ag)}, {"Fo", PerJson(p.Fo)}, {"Tc", PerJson(p.Tc_s)}};
        if (opera) stati[s.nome]["TR_calcolato"] = TRCalcolato(*opera, s.indice);
    }
    json vertici = json::array();
    for (int v = 0; v < 4 && zona == 0; ++v) {
        json ag = json::object(), Fo = json::object(), Tc = json::object();
        for (const StatoLimite &s : kStati) {
            ag[s.nome] = PerJson(rec.agPunti[v][s.indice]);
            Fo[s.nome] = PerJson(rec.FoPunti[v][s.indice]);
            Tc[s.nome] = PerJson(rec.Tc_sPunti[v][s.indice]);
        }
        json vertice = {{"id", static_cast<int32_t>(rec.NumPunti[v])},
                        {"lon_ed50", PerJson(rec.LonPunti[v])},
                        {"lat_ed50", PerJson(rec.LatPunti[v])},
                        {"Fo", Fo},
                        {"Tc", Tc}};
        if (agVertice) vertice[kCampoAgVertice] = ag;
        vertici.push_back(std::move(vertice));
    }
    json sito = {{"lon_ed50", PerJson(rec.LonSitoED50)}, {"lat_ed50", PerJson(rec.LatSitoED50)}};
    if (!dati.comune.empty()) sito["comune"] = dati.comune;
    sito["altitudine"] = dati.altitudine ? json(PerJson(*dati.altitudine)) : json(nullptr);
    json risultato = {{"sito", sito}, {"num_vert", static_cast<int32_t>(rec.NumVert)}, {"stati", stati}, {"vertici", vertici}};
    // A small island's values come from the decree's table, not from grid points.
    if (zona != 0) risultato["isole_tabella_2"] = engine::IsoleDellaZona(zona);
    return risultato.dump(rientro);
}

}  // namespace zentavo::cli
