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
#include "zentavo/cli/forme_lotto.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

constexpr std::size_t kRigheBlocco = 2048;
constexpr std::size_t kRigheFetta = 64;

// The same ranges the command's options accept.
void RichiedeDatiOpera(const DatiOpera &opera, const std::string &riga)
{
    if (opera.CU < 1 || opera.CU > 4)
        throw engine::ErroreZentavo(ZENTAVO_ERR_CLASSE_USO, riga + "classe d'uso fuori intervallo (1..4): " +
                                                        std::to_string(opera.CU));
    if (opera.VN < 1)
        throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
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
    std::vector<std::string> nomi;  // the header's names, for messages
};

// What a row's computation needs besides the row.
struct Contesto {
    const Colonne &colonne;
    const OpzioniLotto &opzioni;
    DialettoCsv letto;  // of the input
    const FormatoreBreve &breve;
};

enum class EsitoRiga { Calcolata, Errore, FuoriGriglia };

// The row's site, work data and result; on failure the reason. Each thread
// reuses one of these from row to row.
struct CalcoloRiga {
    TGIS_DatiOut rec{};
    std::string numero, errore;
    RisultatoRiga risultato;
};

void CalcolaRiga(CalcoloSiti &calcolo, const Contesto &contesto, const RigaIngresso &r, CalcoloRiga &c)
{
    const Colonne &colonne = contesto.colonne;
    c.numero = std::to_string(r.numero);
    c.risultato = RisultatoRiga{};
    c.risultato.id = c.numero;
    try {
        if (r.errore) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, *r.errore);
        const std::vector<std::string> &campi = r.campi;
        if (colonne.id) c.risultato.id = campi[*colonne.id];
        c.risultato.lon = campi[colonne.lon];
        c.risultato.lat = campi[colonne.lat];
        // A number in the input's decimal convention; the message names the
        // line and the column as a spreadsheet shows them.
        const auto numero = [&](std::size_t k) { return ConPuntoDecimale(campi[k], contesto.letto.decimale); };
        const auto dove = [&](std::size_t k) {
            return "riga " + std::to_string(r.linea) + ", colonna " + std::to_string(k + 1) + " (" + colonne.nomi[k] +
                   "): valore";
        };
        const std::string riga = "riga " + std::to_string(r.linea) + ": ";
        Sito sito{LeggeFloat(numero(colonne.lon), dove(colonne.lon)), LeggeFloat(numero(colonne.lat), dove(colonne.lat)),
                  contesto.opzioni.ed50};
        DatiOpera opera = contesto.opzioni.opera;
        if (colonne.VN && !campi[*colonne.VN].empty()) opera.VN = LeggeIntero(campi[*colonne.VN], dove(*colonne.VN));
        if (colonne.CU && !campi[*colonne.CU].empty()) opera.CU = LeggeIntero(campi[*colonne.CU], dove(*colonne.CU));
        RichiedeDatiOpera(opera, riga);
        const CoordED50 ed50 = InED50(sito);
        c.rec = calcolo.Calcola(ed50, opera);
        if (!SitoCalcolabile(c.rec, ed50)) {
            c.risultato.fuoriGriglia = true;
            throw engine::ErroreZentavo(ZENTAVO_ERR_COORDINATE, riga + kMessaggioSitoFuoriGriglia);
        }
        c.risultato.rec = &c.rec;
        c.risultato.sito = ed50;
    } catch (const std::exception &e) {
        c.errore = e.what();
        c.risultato.errore = c.errore;
    }
}

// The earlier layout: four rows of the whole record, or one ERRORE row.
void ScriveLungo(ScrittoreCsv &csv, const RisultatoRiga &r)
{
    const std::size_t inizio = csv.Posizione();
    for (const std::string_view campo : {r.id, r.lon, r.lat}) {
        csv.Campo(campo);
        csv.Separatore();
    }
    if (!r.rec) {
        csv.Campo("ERRORE: " + std::string(r.errore));
        csv.FineRiga();
        return;
    }
    const std::string prefisso(csv.Scritto().substr(inizio));
    csv.Riporta(inizio);
    ScriveRigheCsvRisultato(csv, prefisso, *r.rec);
}

// Computes the row and appends its output in the chosen shape to `csv`.
EsitoRiga ScriveRiga(CalcoloSiti &calcolo, const Contesto &contesto, const RigaIngresso &r, CalcoloRiga &c,
                     ScrittoreCsv &csv)
{
    CalcolaRiga(calcolo, contesto, r, c);
    switch (contesto.opzioni.forma) {
    case FormaLotto::Lungo: ScriveLungo(csv, c.risultato); break;
    case FormaLotto::Breve: contesto.breve.Scrive(csv, c.risultato); break;
    case FormaLotto::Jsonl: {
        std::string riga;
        ScriveJsonl(riga, c.risultato);
        csv.Testo(riga);
        break;
    }
    }
    if (c.risultato.rec) return EsitoRiga::Calcolata;
    return c.risultato.fuoriGriglia ? EsitoRiga::FuoriGriglia : EsitoRiga::Errore;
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
    const Colonne colonne{lettore.ColonnaRichiesta("lon"), lettore.ColonnaRichiesta("lat"), lettore.Colonna("id"),
                          lettore.Colonna("vn"), lettore.Colonna("cu"), lettore.Intestazione()};
    const FormatoreBreve breve(opzioni.campi, opzioni.vertici);
    const Contesto contesto{colonne, opzioni, letto, breve};
    if (opzioni.forma == FormaLotto::Lungo)
        uscita << InDialetto("id,lon,lat," + IntestazioneCsvRisultato(), scritto) << '\n';
    else if (opzioni.forma == FormaLotto::Breve)
        uscita << breve.Intestazione(scritto) << '\n';

    const int nThread = std::max(1, opzioni.thread);
    std::vector<CalcoloSiti> calcoli;
    calcoli.reserve(static_cast<std::size_t>(nThread));
    for (int t = 0; t < nThread; ++t) calcoli.emplace_back(calcolatore);

    std::vector<RigaIngresso> blocco(kRigheBlocco);
    std::vector<ScrittoreCsv> fette((kRigheBlocco + kRigheFetta - 1) / kRigheFetta);
    for (ScrittoreCsv &fetta : fette) fetta.ImpostaDialetto(scritto);
    EsitoLotto esito;
    long letti = 0;
    while (const std::size_t n = LeggeBlocco(lettore, letti, blocco)) {
        const std::size_t nFette = (n + kRigheFetta - 1) / kRigheFetta;
        std::atomic<std::size_t> prossima{0};
        std::atomic<long> errori{0}, fuoriGriglia{0};
        std::exception_ptr guasto;
        std::atomic_flag guastoPreso = ATOMIC_FLAG_INIT;
        auto lavora = [&](CalcoloSiti &calcolo) {
            try {
                CalcoloRiga riga;
                for (std::size_t f; (f = prossima++) < nFette;) {
                    ScrittoreCsv &csv = fette[f];
                    csv.Svuota();
                    for (std::size_t i = f * kRigheFetta; i < std::min(n, (f + 1) * kRigheFetta); ++i)
                        switch (ScriveRiga(calcolo, contesto, blocco[i], riga, csv)) {
                        case EsitoRiga::FuoriGriglia: ++fuoriGriglia; [[fallthrough]];
                        case EsitoRiga::Errore: ++errori; break;
                        case EsitoRiga::Calcolata: break;
                        }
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
        esito.fuoriGriglia += fuoriGriglia;
        if (avanzamento) avanzamento(esito.siti);
    }
    uscita.flush();
    return esito;
}

}  // namespace zentavo::cli
