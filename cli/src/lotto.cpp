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
    LettoreCsv lettore(ingresso);
    const std::size_t colLon = lettore.ColonnaRichiesta("lon");
    const std::size_t colLat = lettore.ColonnaRichiesta("lat");
    const std::optional<std::size_t> colId = lettore.Colonna("id"), colVN = lettore.Colonna("vn"),
                                     colCU = lettore.Colonna("cu");
    uscita << "id,lon,lat," << IntestazioneCsvRisultato() << '\n';

    EsitoLotto esito;
    std::vector<std::string> campi;
    while (true) {
        std::string prefisso;
        try {
            if (!lettore.Prossima(campi)) break;
            prefisso = CampoCsv(colId ? campi[*colId] : std::to_string(esito.siti + 1)) + "," +
                       CampoCsv(campi[colLon]) + "," + CampoCsv(campi[colLat]) + ",";
            const std::string riga = "riga " + std::to_string(lettore.Riga()) + ": ";
            Sito sito{LeggeFloat(campi[colLon], riga + "lon"), LeggeFloat(campi[colLat], riga + "lat"), opzioni.ed50};
            DatiOpera opera = opzioni.opera;
            if (colVN && !campi[*colVN].empty()) opera.VN = LeggeIntero(campi[*colVN], riga + "vn");
            if (colCU && !campi[*colCU].empty()) opera.CU = LeggeIntero(campi[*colCU], riga + "cu");
            RichiedeDatiOpera(opera, riga);
            const CoordED50 ed50 = InED50(sito);
            const TGIS_DatiOut rec = calcolatore.Calcola(ed50, opera);
            if (!SitoCalcolabile(rec, ed50)) {
                ++esito.fuoriGriglia;
                throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, riga + kMessaggioSitoFuoriGriglia);
            }
            for (const std::string &r : RigheCsvRisultato(rec)) uscita << prefisso << r << '\n';
        } catch (const std::exception &e) {
            // A row whose fields could not even be split keeps its place too.
            if (prefisso.empty()) prefisso = std::to_string(esito.siti + 1) + ",,,";
            uscita << prefisso << CampoCsv(std::string("ERRORE: ") + e.what()) << '\n';
            ++esito.errori;
        }
        ++esito.siti;
        if (avanzamento) avanzamento(esito.siti);
    }
    uscita.flush();
    return esito;
}

}  // namespace zentavo::cli
