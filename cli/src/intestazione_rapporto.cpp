/*
 * Builds the header lines of a seismic action report and the description of the installed data
 * edition. RigheIntestazione puts together, in order: the program and regulation, the VN/CU/VR
 * line, any notes about limited return periods, the site coordinates and the grid edition. For
 * WGS84 input it also shows the converted ED50 coordinates and how far the conversion moved the
 * point, measured by SpostamentoMetri.
 */
#include "zentavo/cli/intestazione_rapporto.hpp"

#include <cmath>
#include <fstream>
#include <numbers>

#include "zentavo/cli/importazione.hpp"
#include "zentavo/rapporto/edizione_dati.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/testo/numeri_testo.hpp"

namespace zentavo::cli {
namespace {

// The mean radius of the Earth, used by SpostamentoMetri.
constexpr double kRaggioMedioTerrestre = 6371008.8;  // metres

// With its article, for "secondo …". Every selector uses the decree's grid;
// only 5 raises VR to at least 35 years.
std::string NomeNormativa(uint8_t normativa)
{
    if (normativa == 5) return "il D.M. 14/01/2008";
    return "la normativa " + std::to_string(normativa) +
           " (griglia del D.M. 14/01/2008, senza il minimo di 35 anni per VR)";
}

const char *ClasseRomana(int32_t CU)
{
    static constexpr const char *kClassi[] = {"I", "II", "III", "IV"};
    // A CU outside 1..4 prints "?".
    return CU >= 1 && CU <= 4 ? kClassi[CU - 1] : "?";
}

// Typed coordinates as typed (the shortest text of the float), computed ones
// to six decimals (a tenth of a metre).
std::string CoordinateScritte(float lon, float lat) { return "lon " + TestoFloat(lon) + ", lat " + TestoFloat(lat); }

std::string CoordinateCalcolate(float lon, float lat)
{
    // Coordinates are printed with six decimals.
    return "lon " + testo::FormatoFisso(lon, 1, 6) + ", lat " + testo::FormatoFisso(lat, 1, 6);
}

}  // namespace

// A flat-earth approximation: the longitude difference is scaled by the cosine of the mean
// latitude, then hypot is taken and multiplied by the radius. A latitude change of 0.001° gives
// 0.001 × π/180 × 6371008.8 ≈ 111.2 m.
double SpostamentoMetri(float lon1, float lat1, float lon2, float lat2)
{
    constexpr double radianti = std::numbers::pi / 180;
    const double latMedia = (static_cast<double>(lat1) + lat2) / 2 * radianti;
    // The floats are widened to double before subtracting, so the small difference is not rounded
    // in float precision.
    const double dx = (static_cast<double>(lon2) - lon1) * radianti * std::cos(latMedia);
    const double dy = (static_cast<double>(lat2) - lat1) * radianti;
    return std::hypot(dx, dy) * kRaggioMedioTerrestre;
}

std::string EdizioneDati(const std::filesystem::path &cartella)
{
    // Demo data gets a warning line instead of the grid description.
    const rapporto::EdizioneDati edizione = rapporto::LeggeEdizioneDati(cartella);
    if (edizione.dimostrativi) return "DATI DIMOSTRATIVI SINTETICI (valori inventati, non per il progetto)";
    std::string riga = "Allegato B al D.M. 14/01/2008, " + std::to_string(engine::kPuntiGriglia) + " punti";
    // The list edition is appended only when the edition text is not empty.
    if (!edizione.testo.empty()) riga += "; elenchi dei comuni: " + edizione.testo;
    return riga;
}

std::vector<std::string> RigheIntestazione(const DatiIntestazione &d)
{
    const DatiOpera &o = d.opera;
    const float VR = engine::PeriodoRiferimento(o.normativa, o.VN, static_cast<uint8_t>(o.CU));
    const float prodotto = static_cast<float>(o.VN) * engine::CoefficienteUso(static_cast<uint8_t>(o.CU));
    std::string periodo = "VR = VN x CU = " + TestoFloat(prodotto) + " anni";
    // The minimum is stated only when PeriodoRiferimento raised VR above VN × CU. For example, a
    // product of 20 with a floor of 35 adds ", portato al minimo di 35 anni".
    if (VR != prodotto) periodo += ", portato al minimo di " + TestoFloat(VR) + " anni";

    std::string datum;
    // ED50 input is shown as typed. WGS84 input shows the typed values, the computed ED50 values
    // and the shift rounded to whole metres.
    if (d.ingresso.ed50)
        datum = "Coordinate del sito (ED50): " + CoordinateScritte(d.sito.lon, d.sito.lat);
    else
        datum = "Coordinate del sito (WGS84): " + CoordinateScritte(d.ingresso.lon, d.ingresso.lat) + "; in ED50: " +
                CoordinateCalcolate(d.sito.lon, d.sito.lat) + " (spostamento " +
                testo::FormatoFisso(static_cast<float>(
                                        SpostamentoMetri(d.ingresso.lon, d.ingresso.lat, d.sito.lon, d.sito.lat)),
                                    1, 0) +
                " m)";
    std::vector<std::string> righe = {
        std::string("Zentavo ") + libreria::kVersioneZentavo + " - Azione sismica di progetto secondo " + NomeNormativa(o.normativa),
        "Vita nominale VN = " + std::to_string(o.VN) + " anni; classe d'uso " + ClasseRomana(o.CU) + " (CU = " +
            testo::FormatoFisso(engine::CoefficienteUso(static_cast<uint8_t>(o.CU)), 1, 1) + "); " + periodo,
    };
    // A return period outside the grid's range is said as the VR floor is.
    for (std::string &nota : NoteTRLimitati(o)) righe.push_back(std::move(nota));
    // The coordinates come after the return-period notes and before the grid edition.
    righe.push_back(datum);
    righe.push_back("Griglia di riferimento: " + d.edizioneGriglia);
    return righe;
}

}  // namespace zentavo::cli
