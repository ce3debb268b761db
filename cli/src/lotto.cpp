// Batch calculation in blocks: the reading thread splits a block of lines
// into fields, the computing threads take its rows a slice at a time, each
// slice's text goes into its own buffer, and the buffers are written in
// order. Two blocks take turns: while one is computed, the reading thread
// writes the one before and reads the one after, then helps compute. A block
// has a fixed number of rows whatever the threads, so memory does not grow
// with them; each thread keeps its engine state (mesh, table of the grid
// points' values) from block to block.
#include "zentavo/cli/lotto.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "zentavo/cli/citazione.hpp"
#include "zentavo/cli/csv.hpp"
#include "zentavo/cli/forme_lotto.hpp"
#include "zentavo/cli/numeri.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/cli/scrittore_csv.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

constexpr std::size_t kRigheBlocco = 2048;
constexpr std::size_t kRigheFetta = 64;
// A block also ends once its rows hold this much text, so that long rows
// (up to kLunghezzaMassimaRiga each) do not multiply by the block's rows.
constexpr std::size_t kByteBlocco = std::size_t{16} << 20;

// Runs `esegue`, whose error gets `luogo()` in front of its message: the
// text naming the row or the field is made only for a row that fails.
template <class Esegue, class Luogo>
auto ConLuogo(Esegue esegue, Luogo luogo)
{
    try {
        return esegue();
    } catch (const engine::ErroreZentavo &e) {
        throw engine::ErroreZentavo(e.codice(), luogo() + e.what());
    }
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

// The columns the batch reads, in the order of RigaIngresso::valori.
enum CampoUsato : std::size_t { kLon, kLat, kId, kVN, kCU, kCampiUsati };

// One input row as read: the fields the batch uses (only those are kept, so
// a wide file costs no more than a narrow one), or the reason it could not
// be split.
struct RigaIngresso {
    long numero = 0;  // 1-based among the sites, the id of a row without one
    long linea = 0;   // line of the file
    std::array<std::string, kCampiUsati> valori;  // "" for a column the file lacks
    std::optional<std::string> errore;
};

struct Colonne {
    std::array<std::optional<std::size_t>, kCampiUsati> indice;  // lon and lat always there
    std::vector<std::string> nomi;  // the header's names, for messages
};

// What a row's computation needs besides the row.
struct Contesto {
    const Colonne &colonne;
    const OpzioniLotto &opzioni;
    DialettoCsv letto;  // of the input
    const FormatoreBreve &breve;
    bool agVertice;  // the lungo and jsonl shapes carry the legacy per-vertex ag
};

// What the rows of a block came to, counted by every computing thread.
struct Conteggi {
    std::atomic<long> errori{0}, fuoriGriglia{0}, windows1252{0};
};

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
    c.risultato = RisultatoRiga{};
    // The row number is the id of a row without one, and of a row that
    // could not be split into fields.
    if (colonne.indice[kId] && !r.errore) {
        c.risultato.id = r.valori[kId];
    } else {
        c.numero = std::to_string(r.numero);
        c.risultato.id = c.numero;
    }
    try {
        if (r.errore) throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, *r.errore);
        const auto &campi = r.valori;
        c.risultato.lon = campi[kLon];
        c.risultato.lat = campi[kLat];
        // A number in the input's decimal convention (a decimal point is
        // read as it stands, without a copy); the message names the line
        // and the column as a spreadsheet shows them.
        const auto numero = [&](CampoUsato k) {
            return contesto.letto.decimale == '.' ? LeggeFloat(campi[k], "")
                                                   : LeggeFloat(ConPuntoDecimale(campi[k], contesto.letto.decimale), "");
        };
        const auto dove = [&](CampoUsato k) {
            const std::size_t colonna = *colonne.indice[k];
            return "riga " + std::to_string(r.linea) + ", colonna " + std::to_string(colonna + 1) + " (" +
                   TestoSicuro(colonne.nomi[colonna]) + "): valore";
        };
        const auto riga = [&] { return "riga " + std::to_string(r.linea) + ": "; };
        const auto leggeFloat = [&](CampoUsato k) {
            return ConLuogo([&] { return numero(k); }, [&] { return dove(k); });
        };
        const auto leggeIntero = [&](CampoUsato k) {
            return ConLuogo([&] { return LeggeIntero(campi[k], ""); }, [&] { return dove(k); });
        };
        // A spreadsheet's empty row comes out as separators alone.
        if (std::all_of(campi.begin(), campi.end(), [](const auto &campo) { return campo.empty(); }))
            throw engine::ErroreZentavo(ZENTAVO_ERR_FORMATO, riga() + "riga vuota, senza coordinate");
        Sito sito{leggeFloat(kLon), leggeFloat(kLat), contesto.opzioni.ed50};
        DatiOpera opera = contesto.opzioni.opera;
        if (colonne.indice[kVN] && !campi[kVN].empty()) opera.VN = leggeIntero(kVN);
        if (colonne.indice[kCU] && !campi[kCU].empty()) opera.CU = leggeIntero(kCU);
        // The same ranges the command's options and the library accept.
        ConLuogo([&] { engine::RichiedeOpera(opera.VN, opera.CU); }, riga);
        CoordED50 ed50;
        // The engine's message knows nothing of the input: say which row.
        const bool inGriglia = ConLuogo(
            [&] {
                ed50 = InED50(sito);
                return calcolo.CalcolaInGriglia(ed50, opera, c.rec);
            },
            riga);
        if (!inGriglia) {  // common in surveys: told without an exception
            c.risultato.fuoriGriglia = true;
            c.errore = riga() + MessaggioSitoFuoriGriglia(sito);
            c.risultato.errore = c.errore;
            return;
        }
        // Only a small island's record is changed for printing: any other is
        // printed as computed, without copies.
        if (ZonaTabella2(c.rec, ed50) != 0) c.rec = RecordDaStampare(c.rec, ed50);
        c.risultato.rec = &c.rec;
        c.risultato.sito = ed50;
        c.risultato.opera = opera;
    } catch (const std::exception &e) {
        c.errore = e.what();
        c.risultato.errore = c.errore;
    }
}

// The earlier layout: four rows of the whole record, or one ERRORE row.
void ScriveLungo(ScrittoreCsv &csv, const RisultatoRiga &r, bool agVertice)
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
    ScriveRigheCsvRisultato(csv, prefisso, *r.rec, agVertice, &r.opera);
}

// Appends the row's output in the chosen shape to `csv`; true when its
// text, not being UTF-8, was read as Windows-1252 (JSON lines only).
bool ScriveForma(const Contesto &contesto, const RisultatoRiga &r, ScrittoreCsv &csv)
{
    switch (contesto.opzioni.forma) {
    case FormaLotto::Lungo: ScriveLungo(csv, r, contesto.agVertice); return false;
    case FormaLotto::Breve: contesto.breve.Scrive(csv, r); return false;
    case FormaLotto::Jsonl: {
        std::string riga;
        const bool windows1252 = ScriveJsonl(riga, r, contesto.agVertice);
        csv.Testo(riga);
        return windows1252;
    }
    }
    return false;
}

// Computes the row, appends its output to `csv` and counts it. A row whose
// output cannot be formed is written as a failed row: no row ends the batch.
void ScriveRiga(CalcoloSiti &calcolo, const Contesto &contesto, const RigaIngresso &r, CalcoloRiga &c,
                ScrittoreCsv &csv, Conteggi &conteggi)
{
    CalcolaRiga(calcolo, contesto, r, c);
    const std::size_t inizio = csv.Posizione();
    bool windows1252 = false;
    try {
        windows1252 = ScriveForma(contesto, c.risultato, csv);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        csv.Riporta(inizio);
        c.errore = "riga " + std::to_string(r.linea) + ": risultato non scrivibile: " + TestoSicuro(e.what());
        c.risultato.rec = nullptr;
        c.risultato.fuoriGriglia = false;
        c.risultato.errore = c.errore;
        windows1252 = ScriveForma(contesto, c.risultato, csv);
    }
    if (windows1252) ++conteggi.windows1252;
    if (c.risultato.rec) return;
    ++conteggi.errori;
    if (c.risultato.fuoriGriglia) ++conteggi.fuoriGriglia;
}

// Reads up to kRigheBlocco rows, or kByteBlocco of their fields, into
// `blocco` (reusing its rows' storage); returns how many. `campi` is the
// reader's work space. A row that cannot be read keeps its place with the
// reason; an input that cannot be read ends the batch (ZENTAVO_ERR_FILE).
std::size_t LeggeRighe(LettoreCsv &lettore, const Colonne &colonne, long &letti, std::vector<RigaIngresso> &blocco,
                       std::vector<std::string> &campi)
{
    std::size_t n = 0;
    for (std::size_t byte = 0; n < kRigheBlocco && byte < kByteBlocco; ++n) {
        RigaIngresso &r = blocco[n];
        r.errore.reset();
        try {
            if (!lettore.Prossima(campi)) break;
            for (std::size_t k = 0; k < kCampiUsati; ++k) {
                if (colonne.indice[k]) std::swap(r.valori[k], campi[*colonne.indice[k]]);
                else r.valori[k].clear();
                byte += r.valori[k].size();
            }
        } catch (const engine::ErroreZentavo &e) {
            if (e.codice() != ZENTAVO_ERR_FORMATO) throw;
            r.errore = e.what();
            for (std::string &valore : r.valori) valore.clear();
        }
        r.numero = ++letti;
        r.linea = lettore.Riga();
    }
    return n;
}

// The slices `righe` rows are computed in.
constexpr std::size_t FettePerRighe(std::size_t righe) { return (righe + kRigheFetta - 1) / kRigheFetta; }

// A block of rows in flight: read, then computed slice by slice, then
// written. Two of them take turns, so that one is read and the other written
// while the computing threads work.
struct Blocco {
    std::vector<RigaIngresso> righe = std::vector<RigaIngresso>(kRigheBlocco);
    std::vector<ScrittoreCsv> fette = std::vector<ScrittoreCsv>(FettePerRighe(kRigheBlocco));
    std::size_t n = 0;  // rows read
    Conteggi conteggi;

    std::size_t Fette() const { return FettePerRighe(n); }
};

// The computing threads at work on one block: the helpers start at once and
// take its slices in turn; the thread that made it joins in with Completa().
// A failure in any thread (out of memory) stops the others and is thrown
// from Completa().
class CalcoloBlocco {
public:
    CalcoloBlocco(std::vector<CalcoloSiti> &calcoli, const Contesto &contesto, Blocco &blocco)
        : calcoli_(calcoli), contesto_(contesto), blocco_(blocco)
    {
        blocco.conteggi.errori = blocco.conteggi.fuoriGriglia = blocco.conteggi.windows1252 = 0;
        for (std::size_t t = 1; t < calcoli.size() && t < blocco.Fette(); ++t)
            aiuti_.emplace_back([this, t] { Lavora(calcoli_[t]); });
    }
    // Left early (the thread that made it failed): the slices not yet begun
    // are left, and the helpers are waited for.
    ~CalcoloBlocco()
    {
        prossima_ = blocco_.Fette();
        aiuti_.clear();
    }
    CalcoloBlocco(const CalcoloBlocco &) = delete;
    CalcoloBlocco &operator=(const CalcoloBlocco &) = delete;

    void Completa()
    {
        Lavora(calcoli_[0]);
        aiuti_.clear();
        if (guasto_) std::rethrow_exception(guasto_);
    }

private:
    void Lavora(CalcoloSiti &calcolo)
    {
        try {
            CalcoloRiga riga;
            const std::size_t nFette = blocco_.Fette();
            for (std::size_t f; (f = prossima_++) < nFette;) {
                ScrittoreCsv &csv = blocco_.fette[f];
                csv.Svuota();
                for (std::size_t i = f * kRigheFetta; i < std::min(blocco_.n, (f + 1) * kRigheFetta); ++i)
                    ScriveRiga(calcolo, contesto_, blocco_.righe[i], riga, csv, blocco_.conteggi);
            }
        } catch (...) {  // out of memory: ends the batch, not the process
            if (!guastoPreso_.test_and_set()) guasto_ = std::current_exception();
            prossima_ = blocco_.Fette();
        }
    }

    std::vector<CalcoloSiti> &calcoli_;
    const Contesto &contesto_;
    Blocco &blocco_;
    std::atomic<std::size_t> prossima_{0};
    std::exception_ptr guasto_;
    std::atomic_flag guastoPreso_ = ATOMIC_FLAG_INIT;
    std::vector<std::jthread> aiuti_;  // last: joined before the members they use go
};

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
    const Colonne colonne{{lettore.ColonnaRichiesta("lon"), lettore.ColonnaRichiesta("lat"), lettore.Colonna("id"),
                           lettore.Colonna("vn"), lettore.Colonna("cu")},
                          lettore.Intestazione()};
    // --campi picks the columns of the one-row shape; the other two shapes
    // take from it only the legacy per-vertex ag.
    const bool breveScelto = opzioni.forma == FormaLotto::Breve;
    const FormatoreBreve breve(breveScelto ? opzioni.campi : std::vector<std::string>{}, opzioni.vertici);
    const bool agVertice = !breveScelto && std::find(opzioni.campi.begin(), opzioni.campi.end(), kCampoAgVertice) !=
                                               opzioni.campi.end();
    const Contesto contesto{colonne, opzioni, letto, breve, agVertice};
    if (opzioni.forma == FormaLotto::Lungo)
        uscita << InDialetto("id,lon,lat," + IntestazioneCsvRisultato(agVertice), scritto) << '\n';
    else if (opzioni.forma == FormaLotto::Breve)
        uscita << breve.Intestazione(scritto) << '\n';

    const int nThread = std::max(1, opzioni.thread);
    std::vector<CalcoloSiti> calcoli;
    calcoli.reserve(static_cast<std::size_t>(nThread));
    for (int t = 0; t < nThread; ++t) calcoli.emplace_back(calcolatore);

    // While the helpers compute a block, this thread writes the one before
    // and reads the one after, then joins the computing.
    std::array<Blocco, 2> blocchi;
    for (Blocco &blocco : blocchi)
        for (ScrittoreCsv &fetta : blocco.fette) fetta.ImpostaDialetto(scritto);
    EsitoLotto esito;
    long letti = 0;
    std::vector<std::string> campi;
    const auto scrive = [&](const Blocco &blocco) {
        for (std::size_t f = 0; f < blocco.Fette(); ++f) uscita << blocco.fette[f].Scritto();
        esito.siti += static_cast<long>(blocco.n);
        esito.errori += blocco.conteggi.errori;
        esito.fuoriGriglia += blocco.conteggi.fuoriGriglia;
        esito.windows1252 += blocco.conteggi.windows1252;
        if (avanzamento) avanzamento(esito.siti);
    };
    blocchi[0].n = LeggeRighe(lettore, colonne, letti, blocchi[0].righe, campi);
    for (std::size_t k = 0; blocchi[k % 2].n > 0; ++k) {
        Blocco &corrente = blocchi[k % 2], &altro = blocchi[(k + 1) % 2];
        CalcoloBlocco calcolo(calcoli, contesto, corrente);
        if (k > 0) scrive(altro);
        // A read that fails ends the batch once the rows before it are
        // written, as if the blocks had been taken one at a time.
        std::exception_ptr letturaFallita;
        try {
            altro.n = LeggeRighe(lettore, colonne, letti, altro.righe, campi);
        } catch (...) {
            letturaFallita = std::current_exception();
            altro.n = 0;
        }
        calcolo.Completa();
        if (altro.n == 0) scrive(corrente);
        if (letturaFallita) std::rethrow_exception(letturaFallita);
    }
    uscita.flush();
    return esito;
}

}  // namespace zentavo::cli
