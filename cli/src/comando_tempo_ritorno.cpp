// `zentavo tempo-ritorno`: the return period at which a site reaches a peak
// acceleration, saying so when the acceleration lies outside what the grid
// covers at the site (the answer is then the 30- or 2475-year bound, not a
// return period the grid gives).
#include <cmath>

#include <nlohmann/json.hpp>

#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/isole.hpp"
#include "zentavo/engine/precisione.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/tr_da_pga.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::cli {
namespace {

// Standard gravity, for accelerations given in m/s².
constexpr double kGravitaStandard = 9.80665;

// No site in Italy reaches 1 g at 2475 years; a value above this is a
// quantity in other units (most often m/s²), not an acceleration in g.
constexpr float kPgaMassimaCredibile = 2.0f;

float PgaInG(const ArgomentiTempoRitorno &a)
{
    if (!(std::isfinite(a.pga) && a.pga > 0))
        throw engine::ErroreZentavo(ZENTAVO_ERR_ACCELERAZIONE,
                            "Accelerazione non valida: deve essere un numero finito maggiore di zero");
    if (a.unita == UnitaAccelerazione::MetriSecondo2)
        return static_cast<float>(static_cast<double>(a.pga) / kGravitaStandard);
    if (a.pga > kPgaMassimaCredibile)
        throw engine::ErroreZentavo(ZENTAVO_ERR_ACCELERAZIONE,
                            "Accelerazione di " + TestoFloat(a.pga) +
                                " g non credibile (oltre 2 g): è quasi certamente in m/s². Indicarla in g, "
                                "oppure aggiungere --unita ms2 per convertirla");
    return a.pga;
}

const char *NomeCampo(engine::CampoPGA campo)
{
    switch (campo) {
    case engine::CampoPGA::Sotto: return "sotto";
    case engine::CampoPGA::Oltre: return "oltre";
    case engine::CampoPGA::Entro: break;
    }
    return "entro";
}

std::string NotaCampo(engine::CampoPGA campo)
{
    switch (campo) {
    case engine::CampoPGA::Sotto: return " - sotto il campo (\u2264 30 anni)";
    case engine::CampoPGA::Oltre: return " - oltre il campo della griglia (\u2265 2475 anni)";
    case engine::CampoPGA::Entro: break;
    }
    return "";
}

}  // namespace

int ComandoTempoRitorno(const ArgomentiTempoRitorno &a, std::ostream &uscita)
{
    const float pga = PgaInG(a);
    const SitoTrovato trovato = TrovaSitoComando(a);
    const CoordED50 sito = trovato.dati.sito;
    Calcolatore calcolatore(a.cartella);
    engine::TMotoreGIS &motore = calcolatore.Motore();
    engine::CercaMaglia(motore, sito.lon, sito.lat);
    if (motore.MaglieTR[0].NumVert <= 2 && engine::ZonaIsola(sito.lon, sito.lat) == 0)
        throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, MessaggioSitoFuoriGriglia(trovato.wgs84));
    const float P = engine::round_to_f32(static_cast<engine::Esteso>(pga) * 10);  // g → tenths of g, as the grid
    const engine::EsitoTRDaPGA esito = engine::TRDaPGAConCampo(motore.MaglieTR, P, sito.lon, sito.lat);
    if (!esito.TR)
        throw engine::ErroreZentavo(ZENTAVO_ERR_RISULTATO,
                            "Tempo di ritorno non calcolabile per l'accelerazione indicata: il risultato o i valori "
                            "di ag intorno al sito non sono numeri finiti (griglia \"" +
                                calcolatore.FileGriglia() + "\")");
    switch (a.formato) {
    case Formato::Testo:
    case Formato::Markdown:
        uscita << "Tempo di ritorno = " << *esito.TR << " anni" << NotaCampo(esito.campo) << '\n';
        break;
    case Formato::Csv:
        uscita << "pga_g,TR,campo\n" << TestoFloat(pga) << ',' << *esito.TR << ',' << NomeCampo(esito.campo) << '\n';
        break;
    case Formato::Json:
        uscita << nlohmann::json{{"pga_g", std::stod(TestoFloat(pga))}, {"TR", *esito.TR}, {"campo", NomeCampo(esito.campo)}}
                      .dump(2)
               << '\n';
        break;
    }
    VerificaScrittura(uscita, "standard output");
    return 0;
}

}  // namespace zentavo::cli
