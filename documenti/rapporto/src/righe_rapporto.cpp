// Report layout: fixed texts, TAB separators and the printf formats
// "%5.4f" (coordinates), "%5.2f" (altitude), "%5.0f" (TR) and "%5.3f" (ag,
// Fo, Tc*). Limit states are listed SLO, SLD, SLV, SLC.
#include "zentavo/rapporto/righe_rapporto.hpp"

#include <algorithm>
#include <array>
#include <climits>

#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::rapporto {
namespace {

using testo::FormatoFisso;

std::vector<int32_t> IdentificatoriOrdinati(const TGIS_DatiOut &rec)
{
    // The record is packed: its integers are copied out, never bound by
    // reference (they may sit at odd addresses).
    std::vector<int32_t> id;
    for (int k = 0; k < 4; ++k)
        if (const int32_t v = rec.NumPunti[k]; v != 0) id.push_back(v);
    std::sort(id.begin(), id.end());
    return id;
}

}  // namespace

bool SitoCalcolabile(const TGIS_DatiOut &rec, PuntoED50 sito)
{
    return rec.NumVert > 2 || engine::ZonaIsola(sito.lon, sito.lat) != 0;
}

std::string NotaTRLimitato(const char *stato, int32_t calcolato)
{
    if (calcolato >= engine::kTRMin && calcolato <= engine::kTRMax) return {};
    const bool oltre = calcolato > engine::kTRMax;
    return std::string(stato) + ": TR calcolato " + std::to_string(calcolato) + " anni, " +
           (oltre ? "oltre" : "sotto") + " il limite della griglia: usati i valori di TR = " +
           std::to_string(oltre ? engine::kTRMax : engine::kTRMin) + " anni";
}

int32_t TRCalcolato(uint8_t normativa, int32_t VN, uint8_t CU, int indice)
{
    const auto TR = engine::TRStatiLimiteCalcolati(normativa, VN, CU);
    return TR[static_cast<std::size_t>(indice)].value_or(INT32_MAX);
}

std::vector<std::string> NoteTRLimitati(uint8_t normativa, int32_t VN, uint8_t CU)
{
    // The record's index of each state of kStatiRapporto (SLO, SLD, SLV, SLC).
    constexpr std::array<int, 4> kIndici = {GIS_SLO, GIS_SLD, GIS_SLV, GIS_SLC};
    std::vector<std::string> note;
    for (std::size_t k = 0; k < kStatiRapporto.size(); ++k)
        if (std::string nota = NotaTRLimitato(kStatiRapporto[k].nome, TRCalcolato(normativa, VN, CU, kIndici[k]));
            !nota.empty())
            note.push_back(std::move(nota));
    return note;
}

int ZonaTabella2(const TGIS_DatiOut &rec, PuntoED50 sito)
{
    return rec.NumVert > 2 ? 0 : engine::ZonaIsola(sito.lon, sito.lat);
}

TGIS_DatiOut RecordDaStampare(TGIS_DatiOut rec, PuntoED50 sito)
{
    const int zona = ZonaTabella2(rec, sito);
    if (zona == 0) return rec;
    for (TGIS_ParZS TGIS_DatiOut::*stato : {&TGIS_DatiOut::SLV, &TGIS_DatiOut::SLC, &TGIS_DatiOut::SLD,
                                            &TGIS_DatiOut::SLO}) {
        TGIS_ParZS p = rec.*stato;  // a copy: the record is packed
        const engine::ValoriZona v = engine::ValoriDellaZona(zona, static_cast<int32_t>(p.Tr));
        p.ag = v.ag;
        p.Fo = v.Fo;
        p.Tc_s = v.Tc;
        rec.*stato = p;
    }
    for (int k = 0; k < 4; ++k) {
        rec.NumPunti[k] = 0;
        rec.LonPunti[k] = 0;
        rec.LatPunti[k] = 0;
        for (int stato = 0; stato < 4; ++stato) {
            rec.agPunti[k][stato] = 0;
            rec.FoPunti[k][stato] = 0;
            rec.Tc_sPunti[k][stato] = 0;
        }
    }
    return rec;
}

std::vector<std::string> RigheRapporto(const TGIS_DatiOut &calcolato, const DatiRapporto &dati)
{
    if (!SitoCalcolabile(calcolato, dati.sito)) return {kRigaSitoNonValido};
    const TGIS_DatiOut rec = RecordDaStampare(calcolato, dati.sito);
    const int zona = ZonaTabella2(calcolato, dati.sito);

    // The municipality and position stand on every report, a small
    // island's too: only the grid-point line gives way, to the island group
    // whose constants give the values.
    std::vector<std::string> righe;
    const std::string altitudine = dati.altitudine ? FormatoFisso(*dati.altitudine, 5, 2) : " n.d.";
    righe.push_back("Comune di " + dati.comune + " - Coordinate sito (Datum - ED50) : Longitudine = " +
                    FormatoFisso(dati.sito.lon, 5, 4) + "° ; Latitudine = " + FormatoFisso(dati.sito.lat, 5, 4) +
                    "°; Altitudine = " + altitudine + " metri s.l.m.");
    righe.emplace_back();
    if (zona != 0) {
        righe.push_back(std::string("Isole della Tabella 2:\t") + engine::IsoleDellaZona(zona));
    } else {
        std::string punti = "Punti della maglia:\t";
        for (const int32_t id : IdentificatoriOrdinati(rec)) punti += std::to_string(id) + " \t";
        righe.push_back(punti);
    }
    righe.emplace_back();
    righe.push_back("Valori dei parametri ag, Fo, Tc* per i periodi di ritorno TR associati a ciascun Stato Limite");
    righe.push_back("STATO LIMITE        TR [anni]\t\tag [g]\t\t  Fo\t\tTc* [s]");
    for (const StatoLimiteRapporto &s : kStatiRapporto) {
        const TGIS_ParZS p = rec.*s.parametri;  // a copy: the record is packed
        righe.push_back(std::string("    ") + s.nome + "\t\t" + FormatoFisso(p.Tr, 5, 0) + "\t\t\t" +
                        FormatoFisso(p.ag, 5, 3) + "\t\t" + FormatoFisso(p.Fo, 5, 3) + "\t\t" +
                        FormatoFisso(p.Tc_s, 5, 3));
    }
    if (engine::ZonaIsola(dati.sito.lon, dati.sito.lat) != 0) {
        righe.emplace_back();
        righe.push_back("Valori calcolati con riferimento al D.M. 14/01/2008 - Allegato B - Tabella 2");
    }
    return righe;
}

}  // namespace zentavo::rapporto
