// `zentavo parametri`: the parameters of one site, as the dialog's report
// under a heading of our own, or as CSV, JSON or a Markdown table.
#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/comune_del_sito.hpp"
#include "zentavo/cli/intestazione_rapporto.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/riproducibilita_comando.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

int ComandoParametri(const ArgomentiParametri &a, std::ostream &uscita)
{
    const SitoTrovato trovato = TrovaSitoComando(a);
    DatiRapporto dati = trovato.dati;
    const Sito &sito = trovato.ingresso;
    Calcolatore calcolatore(a.cartella);
    const TGIS_DatiOut rec = calcolatore.Calcola(dati.sito, a.opera);
    // A site the grid does not cover fails in every format. The text report
    // still prints first, carrying the dialog's own warning line; CSV and
    // JSON have no place for it and would hand the engine's numbers for that
    // point to a program as if they were valid, so they print nothing.
    const bool calcolabile = SitoCalcolabile(rec, dati.sito);
    const bool perPersone = a.formato == Formato::Testo || a.formato == Formato::Markdown;
    if (!perPersone && !calcolabile)
        throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, MessaggioSitoFuoriGriglia(trovato.wgs84));
    if (dati.comune.empty() && calcolabile)
        dati.comune = ComuneCheContiene(a.cartella, trovato.wgs84.lon, trovato.wgs84.lat);
    const DatiIntestazione intestazione{a.opera, sito, dati.sito, EdizioneDati(a.cartella)};
    switch (a.formato) {
    case Formato::Testo: {
        // Typed coordinates without --alt are the dialog's empty altitude
        // field, which its report prints as 0.00; "n.d." is kept for a
        // municipality whose altitude the database does not know.
        DatiRapporto rapporto = dati;
        if (a.comune.empty() && !rapporto.altitudine) rapporto.altitudine = 0.0f;
        for (const std::string &r : RigheIntestazione(intestazione)) uscita << r << '\n';
        uscita << '\n';
        for (const std::string &r : RigheRapporto(rec, rapporto)) uscita << r << '\n';
        break;
    }
    case Formato::Markdown:
        for (const std::string &r : RigheMarkdown(rec, dati, RigheIntestazione(intestazione))) uscita << r << '\n';
        break;
    case Formato::Csv:
        if (a.riproducibilita)
            for (const std::string &r : RigheCommentoRiproducibilita(a.cartella)) uscita << r << '\n';
        uscita << IntestazioneCsvRisultato(a.agVertice) << '\n';
        for (const std::string &r : RigheCsvRisultato(rec, a.agVertice, &a.opera)) uscita << r << '\n';
        break;
    case Formato::Json:
        uscita << JsonConRiproducibilita(JsonRisultato(rec, dati, 2, a.agVertice, &a.opera), a.cartella) << '\n';
        break;
    }
    VerificaScrittura(uscita, "standard output");
    if (!calcolabile) throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, MessaggioSitoFuoriGriglia(trovato.wgs84));
    return 0;
}

}  // namespace zentavo::cli
