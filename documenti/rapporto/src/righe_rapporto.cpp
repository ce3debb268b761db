// Report layout: fixed texts, TAB separators and the printf formats
// "%5.4f" (coordinates), "%5.2f" (altitude), "%5.0f" (TR) and "%5.3f" (ag,
// Fo, Tc*). Limit states are listed SLO, SLD, SLV, SLC.
#include "zentavo/rapporto/righe_rapporto.hpp"

#include <algorithm>
#include <array>

#include "zentavo/engine/isole.hpp"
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

std::vector<std::string> RigheRapporto(const TGIS_DatiOut &rec, const DatiRapporto &dati)
{
    if (!SitoCalcolabile(rec, dati.sito)) return {kRigaSitoNonValido};

    std::vector<std::string> righe;
    if (rec.NumVert > 2) {
        const std::string altitudine = dati.altitudine ? FormatoFisso(*dati.altitudine, 5, 2) : " n.d.";
        righe.push_back("Comune di " + dati.comune + " - Coordinate sito (Datum - ED50) : Longitudine = " +
                        FormatoFisso(dati.sito.lon, 5, 4) + "° ; Latitudine = " + FormatoFisso(dati.sito.lat, 5, 4) +
                        "°; Altitudine = " + altitudine + " metri s.l.m.");
        righe.emplace_back();
        std::string punti = "Punti della maglia:\t";
        for (const int32_t id : IdentificatoriOrdinati(rec)) punti += std::to_string(id) + " \t";
        righe.push_back(punti);
        righe.emplace_back();
    }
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
