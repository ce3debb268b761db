#include "file_scambio.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "righe_testo.hpp"
#include "testo_numerico.hpp"
#include "zentavo/campo_impaccato.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::bridge {

namespace {

constexpr const char *kFineRiga = "\r\n";
// "SITO=" and a name of at most 100 characters.
constexpr size_t kLunghezzaMassimaRigaSito = 105;
// distCosta and alt travel in millimetres.
constexpr long double kMillimetriPerChilometro = 1000000.0L;
constexpr long double kMillimetriPerMetro = 1000.0L;

enum RigaRisposta { kRigaEsito = 0, kRigaLon = 1, kRigaLat = 2, kRigaDistCosta = 6, kRigaHLiv = 7, kRigaSito = 8 };

std::optional<std::string_view> ValoreRiga(const std::vector<std::string> &righe, size_t indice)
{
    if (indice >= righe.size()) return std::nullopt;
    const std::string_view riga = righe[indice];
    const auto uguale = riga.find('=');
    return uguale == std::string_view::npos ? riga : riga.substr(uguale + 1);
}

// The real of one line converted to a float, or nothing. A value a float
// cannot hold ("LON=1e39", or one that overflowed on reading) is as
// unreadable as a misspelt one: converting it would be undefined, and an
// infinite site must not pass for an answer.
std::optional<float> RealeRiga(const std::vector<std::string> &righe, size_t indice, long double divisore,
                               const FormatoNumerico &formato)
{
    const auto valore = ValoreRiga(righe, indice);
    if (!valore) return std::nullopt;
    const auto reale = LeggeReale(*valore, formato);
    if (!reale) return std::nullopt;
    const long double diviso = *reale / divisore;
    if (!(std::isfinite(diviso) && std::fabs(diviso) <= FLT_MAX)) return std::nullopt;
    return static_cast<float>(diviso);
}

}  // namespace

std::string TestoRichiesta(const DatiRichiesta &r, const TGIS_DatiOut &dati, const FormatoNumerico &formato)
{
    const auto reale = [&](long double v) { return TestoReale(v, formato); };
    const bool sitoNoto = dati.LonSito > 0 && dati.LatSito > 0;
    std::string rigaSito = "SITO=" + testo::LeggeStringaCorta(dati.nomeLoc_new);
    rigaSito.resize(std::min(rigaSito.size(), kLunghezzaMassimaRigaSito));
    // A line break inside the name would move the two lines after it, which
    // the program finds by position.
    std::replace_if(rigaSito.begin(), rigaSito.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

    const std::string righe[] = {
        std::string("ESITO=") + (sitoNoto ? "1" : "0"),
        "LON=" + reale(dati.LonSito),
        "LAT=" + reale(dati.LatSito),
        "CLASSE_USO=" + std::to_string(r.classeUso),
        "TIPO_COSTR=" + std::to_string(r.tipoCostruzione),
        "VN=" + std::to_string(r.vitaNominale),
        "DIST_COSTA=" + reale(static_cast<long double>(dati.distCosta) * kMillimetriPerChilometro),
        "HLIV=" + reale(static_cast<long double>(dati.alt) * kMillimetriPerMetro),
        rigaSito,
        std::string("ESISTENTE=") + (r.esistente ? "1" : "0"),
        std::string("CALC_VAL_SERV=") + (r.valoriServizio ? "1" : "0"),
    };
    std::string testo;
    for (const std::string &riga : righe) testo += riga + kFineRiga;
    return testo;
}

std::vector<std::string> RigheRisposta(std::string_view contenuto)
{
    const auto righe = RigheTesto(contenuto);
    return std::vector<std::string>(righe.begin(), righe.end());
}

EsitoRisposta ApplicaRisposta(const std::vector<std::string> &righe, TGIS_DatiOut &dati,
                              const FormatoNumerico &formato)
{
    const auto testoEsito = ValoreRiga(righe, kRigaEsito);
    const auto esito = testoEsito ? LeggeIntero(*testoEsito) : std::nullopt;
    if (!esito) return EsitoRisposta::Interrotta;
    if (*esito != 1) return EsitoRisposta::NonConfermata;

    const struct {
        size_t riga;
        long double divisore;
        libreria::CampoImpaccato<TGIS_DatiOut, float> campo;  // alt and distCosta are misaligned in the record
    } reali[] = {
        {kRigaLon, 1.0L, ZENTAVO_CAMPO(TGIS_DatiOut, LonSito)},
        {kRigaLat, 1.0L, ZENTAVO_CAMPO(TGIS_DatiOut, LatSito)},
        {kRigaDistCosta, kMillimetriPerChilometro, ZENTAVO_CAMPO(TGIS_DatiOut, distCosta)},
        {kRigaHLiv, kMillimetriPerMetro, ZENTAVO_CAMPO(TGIS_DatiOut, alt)},
    };
    for (const auto &r : reali) {
        const auto valore = RealeRiga(righe, r.riga, r.divisore, formato);
        if (!valore) return EsitoRisposta::Interrotta;
        libreria::ScriveCampo(dati, r.campo, *valore);
    }

    const auto nome = ValoreRiga(righe, kRigaSito);
    if (!nome) return EsitoRisposta::Interrotta;
    testo::ImpostaStringaCorta(dati.nomeLoc_new, *nome);
    return EsitoRisposta::Applicata;
}

}  // namespace zentavo::bridge
