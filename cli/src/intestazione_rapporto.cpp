#include "zentavo/cli/intestazione_rapporto.hpp"

#include <cmath>
#include <fstream>
#include <numbers>

#include "zentavo/cli/importazione.hpp"
#include "zentavo/rapporto/edizione_dati.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::cli {
namespace {

constexpr double kRaggioMedioTerrestre = 6371008.8;  // metres

std::string NomeNormativa(uint8_t normativa)
{
    return normativa == 5 ? "D.M. 14/01/2008" : "normativa " + std::to_string(normativa) + " (non D.M. 14/01/2008)";
}

const char *ClasseRomana(int32_t CU)
{
    static constexpr const char *kClassi[] = {"I", "II", "III", "IV"};
    return CU >= 1 && CU <= 4 ? kClassi[CU - 1] : "?";
}

// Typed coordinates as typed (the shortest text of the float), computed ones
// to six decimals (a tenth of a metre).
std::string CoordinateScritte(float lon, float lat) { return "lon " + TestoFloat(lon) + ", lat " + TestoFloat(lat); }

std::string CoordinateCalcolate(float lon, float lat)
{
    return "lon " + testo::FormatoFisso(lon, 1, 6) + ", lat " + testo::FormatoFisso(lat, 1, 6);
}

}  // namespace

double SpostamentoMetri(float lon1, float lat1, float lon2, float lat2)
{
    constexpr double radianti = std::numbers::pi / 180;
    const double latMedia = (static_cast<double>(lat1) + lat2) / 2 * radianti;
    const double dx = (static_cast<double>(lon2) - lon1) * radianti * std::cos(latMedia);
    const double dy = (static_cast<double>(lat2) - lat1) * radianti;
    return std::hypot(dx, dy) * kRaggioMedioTerrestre;
}

std::string EdizioneDati(const std::filesystem::path &cartella)
{
    const rapporto::EdizioneDati edizione = rapporto::LeggeEdizioneDati(cartella);
    if (edizione.dimostrativi) return "DATI DIMOSTRATIVI SINTETICI (valori inventati, non per il progetto)";
    std::string riga = "Allegato B al D.M. 14/01/2008, " + std::to_string(engine::kPuntiGriglia) + " punti";
    if (!edizione.testo.empty()) riga += "; elenchi dei comuni: " + edizione.testo;
    return riga;
}

std::vector<std::string> RigheIntestazione(const DatiIntestazione &d)
{
    const DatiOpera &o = d.opera;
    const float VR = engine::PeriodoRiferimento(o.normativa, o.VN, static_cast<uint8_t>(o.CU));
    const float prodotto = static_cast<float>(o.VN) * engine::CoefficienteUso(static_cast<uint8_t>(o.CU));
    std::string periodo = "VR = VN x CU = " + TestoFloat(prodotto) + " anni";
    if (VR != prodotto) periodo += ", portato al minimo di " + TestoFloat(VR) + " anni";

    std::string datum;
    if (d.ingresso.ed50)
        datum = "Coordinate del sito (ED50): " + CoordinateScritte(d.sito.lon, d.sito.lat);
    else
        datum = "Coordinate del sito (WGS84): " + CoordinateScritte(d.ingresso.lon, d.ingresso.lat) + "; in ED50: " +
                CoordinateCalcolate(d.sito.lon, d.sito.lat) + " (spostamento " +
                testo::FormatoFisso(static_cast<float>(
                                        SpostamentoMetri(d.ingresso.lon, d.ingresso.lat, d.sito.lon, d.sito.lat)),
                                    1, 0) +
                " m)";
    return {
        std::string("Zentavo ") + libreria::kVersioneZentavo + " - Azione sismica di progetto secondo il " + NomeNormativa(o.normativa),
        "Vita nominale VN = " + std::to_string(o.VN) + " anni; classe d'uso " + ClasseRomana(o.CU) + " (CU = " +
            testo::FormatoFisso(engine::CoefficienteUso(static_cast<uint8_t>(o.CU)), 1, 1) + "); " + periodo,
        datum,
        "Griglia di riferimento: " + d.edizioneGriglia,
    };
}

}  // namespace zentavo::cli
