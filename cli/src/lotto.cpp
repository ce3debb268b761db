// Batch calculation in blocks: the reading thread splits a block of lines
// into fields, the computing threads take its rows a slice at a time, each
// slice's text goes into its own buffer, and the buffers are written in
// order. A block has a fixed number of rows whatever the threads, so memory
// does not grow with them; each thread keeps its engine state (mesh, table of
// the grid points' values) from block to block.
#include "zentavo/cli/lotto.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

constexpr std::size_t kRigheBlocco = 2048;
constexpr std::size_t kRigheFetta = 64;

// The same ranges the command's options accept.
void RichiedeDatiOpera(const DatiOpera &opera, const std::string &riga)
{
    if (opera.CU < 1 || opera.CU > 4)
        throw ErroreZentavo(ZENTAVO_ERR_CLASSE_USO, riga + "classe d'uso fuori intervallo (1..4): " +
                                                        std::to_string(opera.CU));
    if (opera.VN < 0)
        throw ErroreZentavo(ZENTAVO_ERR_FORMATO, riga + "vita nominale negativa: " + std::to_string(opera.VN));
}

// One input row as read: its fields, or the reason it could not be split.
struct RigaIngresso {
    long numero = 0;  // 1-based among the sites, the id of a row without one
    long linea = 0;   // line of the file
    std::vector<std::string> campi;
    std::optional<std::string> errore;
};

struct Colonne {
    std::size_t lon, lat;
    std::optional<std::size_t> id, VN, CU;
};

// Appends the row's output (four rows, or one ERRORE row) to `csv`; returns
// false for an ERRORE row.
bool ScriveRiga(CalcoloSiti &calcolo, const Colonne &colonne, const OpzioniLotto &opzioni, const RigaIngresso &r,
                ScrittoreCsv &csv)
{
    std::string prefisso;
    try {
        if (r.errore) throw ErroreZentavo(ZENTAVO_ERR_FORMATO, *r.errore);
        const std::vector<std::string> &campi = r.campi;
        prefisso = CampoCsv(colonne.id ? campi[*colonne.id] : std::to_string(r.numero)) + "," +
                   CampoCsv(campi[colonne.lon]) + "," + CampoCsv(campi[colonne.lat]) + ",";
        const std::string riga = "riga " + std::to_string(r.linea) + ": ";
        Sito sito{LeggeFloat(campi[colonne.lon], riga + "lon"), LeggeFloat(campi[colonne.lat], riga + "lat"),
                  opzioni.ed50};
        DatiOpera opera = opzioni.opera;
        if (colonne.VN && !campi[*colonne.VN].empty()) opera.VN = LeggeIntero(campi[*colonne.VN], riga + "vn");
        if (colonne.CU && !campi[*colonne.CU].empty()) opera.CU = LeggeIntero(campi[*colonne.CU], riga + "cu");
        RichiedeDatiOpera(opera, riga);
        const CoordED50 ed50 = InED50(sito);
        const TGIS_DatiOut rec = calcolo.Calcola(ed50, opera);
        if (!SitoCalcolabile(rec, ed50))
            throw ErroreZentavo(ZENTAVO_ERR_COORDINATE, riga + kMessaggioSitoFuoriGriglia);
        ScriveRigheCsvRisultato(csv, prefisso, rec);
        return true;
    } catch (const std::exception &e) {
        // A row whose fields could not even be split keeps its place too.
        if (prefisso.empty()) prefisso = std::to_string(r.numero) + ",,,";
        csv.Testo(prefisso);
        csv.Campo(std::string("ERRORE: ") + e.what());
        csv.FineRiga();
        return false;
    }
}

// Reads up to kRigheBlocco rows into `blocco` (reusing its rows' storage);
// returns how many.
std::size_t LeggeBlocco(LettoreCsv &lettore, long &letti, std::vector<RigaIngresso> &blocco)
{
    std::size_t n = 0;
    for (; n < kRigheBlocco; ++n) {
        RigaIngresso &r = blocco[n];
        r.errore.reset();
        try {
            if (!lettore.Prossima(r.campi)) break;
        } catch (const std::exception &e) {
            r.errore = e.what();
        }
        r.numero = ++letti;
        r.linea = lettore.Riga();
    }
    return n;
}

}  // namespace

EsitoLotto EseguiLotto(Calcolatore &calcolatore, std::istream &ingresso, std::ostream &uscita,
                       const OpzioniLotto &opzioni, const std::function<void(long)> &avanzamento)
{
    LettoreCsv lettore(ingresso);
    const Colonne colonne{lettore.ColonnaRichiesta("lon"), lettore.ColonnaRichiesta("lat"), lettore.Colonna("id"),
                          lettore.Colonna("vn"), lettore.Colonna("cu")};
    uscita << "id,lon,lat," << IntestazioneCsvRisultato() << '\n';

    const int nThread = std::max(1, opzioni.thread);
    std::vector<CalcoloSiti> calcoli;
    calcoli.reserve(static_cast<std::size_t>(nThread));
    for (int t = 0; t < nThread; ++t) calcoli.emplace_back(calcolatore);

    std::vector<RigaIngresso> blocco(kRigheBlocco);
    std::vector<ScrittoreCsv> fette((kRigheBlocco + kRigheFetta - 1) / kRigheFetta);
    EsitoLotto esito;
    long letti = 0;
    while (const std::size_t n = LeggeBlocco(lettore, letti, blocco)) {
        const std::size_t nFette = (n + kRigheFetta - 1) / kRigheFetta;
        std::atomic<std::size_t> prossima{0};
        std::atomic<long> errori{0};
        std::exception_ptr guasto;
        std::atomic_flag guastoPreso = ATOMIC_FLAG_INIT;
        auto lavora = [&](CalcoloSiti &calcolo) {
            try {
                for (std::size_t f; (f = prossima++) < nFette;) {
                    ScrittoreCsv &csv = fette[f];
                    csv.Svuota();
                    for (std::size_t i = f * kRigheFetta; i < std::min(n, (f + 1) * kRigheFetta); ++i)
                        if (!ScriveRiga(calcolo, colonne, opzioni, blocco[i], csv)) ++errori;
                }
            } catch (...) {  // out of memory: ends the batch, not the process
                if (!guastoPreso.test_and_set()) guasto = std::current_exception();
                prossima = nFette;
            }
        };
        std::vector<std::jthread> aiuti;
        for (int t = 1; t < nThread && static_cast<std::size_t>(t) < nFette; ++t)
            aiuti.emplace_back(lavora, std::ref(calcoli[static_cast<std::size_t>(t)]));
        lavora(calcoli[0]);
        aiuti.clear();
        if (guasto) std::rethrow_exception(guasto);

        for (std::size_t f = 0; f < nFette; ++f) uscita << fette[f].Scritto();
        esito.siti += static_cast<long>(n);
        esito.errori += errori;
        if (avanzamento) avanzamento(esito.siti);
    }
    uscita.flush();
    return esito;
}

}  // namespace zentavo::cli
