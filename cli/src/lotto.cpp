#include "zentavo/cli/lotto.hpp"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// The same ranges the command's options accept.
void RichiedeDatiOpera(const DatiOpera &opera, const std::string &riga)
{
    if (opera.CU < 1 || opera.CU > 4)
        throw ErroreZentavo(ZENTAVO_ERR_CLASSE_USO, riga + "classe d'uso fuori intervallo (1..4): " +
                                                        std::to_string(opera.CU));
    if (opera.VN < 1)
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO,
                            riga + "vita nominale non valida (almeno 1 anno): " + std::to_string(opera.VN));
}

DialettoCsv DialettoUscita(StileUscita stile, DialettoCsv ingresso)
{
    switch (stile) {
    case StileUscita::Internazionale: return {',', '.'};
    case StileUscita::Italiano: return {';', ','};
    case StileUscita::ComeIngresso: break;
    }
    return ingresso;
}

}  // namespace

std::string RiepilogoLotto(const EsitoLotto &esito)
{
    return "Siti: " + std::to_string(esito.siti) + " (calcolati " + std::to_string(esito.siti - esito.errori) +
           ", rifiutati " + std::to_string(esito.errori - esito.fuoriGriglia) + ", fuori dalla griglia " +
           std::to_string(esito.fuoriGriglia) + ")";
}

EsitoLotto EseguiLotto(Calcolatore &calcolatore, std::istream &ingresso, std::ostream &uscita,
                       const OpzioniLotto &opzioni, const std::function<void(long)> &avanzamento)
{
    LettoreCsv lettore(ingresso, opzioni.separatore);
    DialettoCsv letto = DialettoDaSeparatore(lettore.Separatore());
    if (opzioni.decimale) letto.decimale = *opzioni.decimale;
    const DialettoCsv scritto = DialettoUscita(opzioni.stile, letto);
    const std::size_t colLon = lettore.ColonnaRichiesta("lon");
    const std::size_t colLat = lettore.ColonnaRichiesta("lat");
    const std::optional<std::size_t> colId = lettore.Colonna("id"), colVN = lettore.Colonna("vn"),
                                     colCU = lettore.Colonna("cu");
    uscita << InDialetto("id,lon,lat," + IntestazioneCsvRisultato(), scritto) << '\n';

    // The field in column `c` of this row as a number; the message names the
    // line and the column, as a spreadsheet shows them.
    const auto campoNumerico = [&](const std::vector<std::string> &campi, std::size_t c) {
        return ConPuntoDecimale(campi[c], letto.decimale);
    };
    const auto dove = [&](std::size_t c) {
        return "riga " + std::to_string(lettore.Riga()) + ", colonna " + std::to_string(c + 1) + " (" +
               lettore.Intestazione()[c] + "): valore";
    };

    EsitoLotto esito;
    std::vector<std::string> campi;
    const std::string sep(1, scritto.separatore);
    while (true) {
        std::string prefisso;
        try {
            if (!lettore.Prossima(campi)) break;
            prefisso = CampoCsv(colId ? campi[*colId] : std::to_string(esito.siti + 1), scritto.separatore) + sep +
                       CampoCsv(campi[colLon], scritto.separatore) + sep + CampoCsv(campi[colLat], scritto.separatore) +
                       sep;
            const std::string riga = "riga " + std::to_string(lettore.Riga()) + ": ";
            Sito sito{LeggeFloat(campoNumerico(campi, colLon), dove(colLon)),
                      LeggeFloat(campoNumerico(campi, colLat), dove(colLat)), opzioni.ed50};
            DatiOpera opera = opzioni.opera;
            if (colVN && !campi[*colVN].empty()) opera.VN = LeggeIntero(campi[*colVN], dove(*colVN));
            if (colCU && !campi[*colCU].empty()) opera.CU = LeggeIntero(campi[*colCU], dove(*colCU));
            RichiedeDatiOpera(opera, riga);
            const CoordED50 ed50 = InED50(sito);
            const TGIS_DatiOut rec = calcolatore.Calcola(ed50, opera);
            if (!SitoCalcolabile(rec, ed50)) {
                ++esito.fuoriGriglia;
                throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, riga + kMessaggioSitoFuoriGriglia);
            }
            for (const std::string &r : RigheCsvRisultato(rec)) uscita << prefisso << InDialetto(r, scritto) << '\n';
        } catch (const std::exception &e) {
            // A row whose fields could not even be split keeps its place too.
            if (prefisso.empty()) prefisso = std::to_string(esito.siti + 1) + sep + sep + sep;
            uscita << prefisso << CampoCsv(std::string("ERRORE: ") + e.what(), scritto.separatore) << '\n';
            ++esito.errori;
        }
        ++esito.siti;
        if (avanzamento) avanzamento(esito.siti);
    }
    uscita.flush();
    return esito;
}

}  // namespace zentavo::cli
