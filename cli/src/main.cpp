// The `zentavo` command: argument parsing and error reporting around the
// subcommand bodies of comandi.cpp. Every failure ends as one line on
// standard error and a non-zero exit status.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "zentavo/cli/cartella_dati.hpp"
#include "zentavo/cli/comandi.hpp"
#include "zentavo/cli/messaggi_argomenti.hpp"
#include "zentavo/cli/moduli_comando.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "opzioni_spettri.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/file/pulizia_segnali.hpp"
#include "zentavo/versione.hpp"
#include "zentavo/zentavo_dll.h"

namespace {

using namespace zentavo::cli;

// Exit status for a failure once the arguments have parsed. Any std::exception other than
// ErroreArgomento ends here, and so does the fall-through after the command branches.
constexpr int kEsitoErrore = 1;
// Exit status for bad arguments: a parse error from the parser, an unknown command that is close
// to a known one, or an ErroreArgomento thrown while the chosen command's values are read.
constexpr int kEsitoArgomenti = 2;

// Translates the parser's help into Italian. option_defaults is taken by options created after
// this call, and the subcommands are made from the app afterwards, so main calls this before
// adding anything.
void ImpostaItaliano(CLI::App &app)
{
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    auto formatter = app.get_formatter();
    // The keys are the words the formatter prints in its help. INT and UINT both become INTERO, so
    // signed and unsigned options look the same in the help.
    for (const auto &[chiave, testo] : std::map<std::string, std::string>{{"Usage", "Uso"},
                                                                          {"OPTIONS", "OPZIONI"},
                                                                          {"SUBCOMMAND", "COMANDO"},
                                                                          {"SUBCOMMANDS", "COMANDI"},
                                                                          {"REQUIRED", "OBBLIGATORIO"},
                                                                          {"Excludes", "Esclude"},
                                                                          {"Needs", "Richiede"},
                                                                          {"TEXT", "TESTO"},
                                                                          {"FLOAT", "NUMERO"},
                                                                          {"INT", "INTERO"},
                                                                          {"UINT", "INTERO"}})
        formatter->label(chiave, testo);
}

// Checks whose help shows in Italian: the parser would append its own English
// description ("INT in [1 - 4]") to the option's type.
CLI::Option *Intervallo(CLI::Option *opzione, int minimo, int massimo)
{
    // The integer check comes first, so a value like "abc" gets VerificaIntero's message rather
    // than a range error. The Range description is blanked and the type name rewritten, so
    // Intervallo(opzione, 1, 4) shows "INTERO 1..4".
    return opzione->check(CLI::Validator(VerificaIntero, ""))
        ->check(CLI::Range(minimo, massimo).description(""))
        ->type_name("INTERO " + std::to_string(minimo) + ".." + std::to_string(massimo));
}

CLI::Option *Valori(CLI::Option *opzione, const std::vector<std::string> &ammessi)
{
    std::string elenco;
    // Joins the allowed values with bars, with no leading bar: {"punto", "virgola"} gives
    // "punto|virgola".
    for (const std::string &v : ammessi) elenco += (elenco.empty() ? "" : "|") + v;
    // IsMember rejects any value not in the list, so callers can turn the string into a choice
    // later without a fallback error.
    return opzione->check(CLI::IsMember(ammessi).description(""))->type_name(elenco);
}

// Any name not matched, "testo" included, gives Formato::Testo. The --formato options are
// restricted by Valori, so only their listed names arrive here.
Formato FormatoDaNome(const std::string &nome)
{
    if (nome == "csv") return Formato::Csv;
    if (nome == "json") return Formato::Json;
    if (nome == "md") return Formato::Markdown;
    return Formato::Testo;
}

// A subcommand in the Italian help: its group and its own help flag.
CLI::App *NuovoComando(CLI::App &app, const std::string &nome, const std::string &descrizione)
{
    // Every subcommand goes in the "Comandi" group and gets its own Italian help flag; without
    // this its -h would print the parser's English text.
    CLI::App *c = app.add_subcommand(nome, descrizione);
    c->group("Comandi");
    c->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    return c;
}

// The option defaults stay as whatever the DatiOpera already holds. VN and CU take the engine's
// limits, the same ones RichiedeOpera checks in the batch.
void AggiungeOpera(CLI::App *c, DatiOpera &opera)
{
    Intervallo(c->add_option("--vn", opera.VN, "Vita nominale VN in anni (predefinita 50)"), zentavo::engine::kVNMin,
               zentavo::engine::kVNMax);
    Intervallo(c->add_option("--cu", opera.CU, "Classe d'uso 1..4 (predefinita 2)"), zentavo::engine::kCUMin,
               zentavo::engine::kCUMax);
    Intervallo(c->add_option("--normativa", opera.normativa,
                             "Normativa: 5 = D.M. 14/01/2008 (predefinita); 0..6 come TNormativa"),
               0, 6);
}

CLI::Option *AggiungeCartella(CLI::App *c, std::filesystem::path &cartella)
{
    // The default is stored before the option is bound, so the path is kept when --cartella is
    // absent and replaced only when it is given.
    cartella = CartellaDatiPredefinita();
    return c->add_option("--cartella", cartella,
                         std::string("Cartella di installazione con GeoDati.dat e i dati (predefinita: la variabile ") +
                             kVariabileCartellaDati + ", altrimenti quella del comando o share/zentavo del suo prefisso)");
}

// Before the chosen command reads anything: its data folder must hold the
// data, or the one error line says where it looked and how to point elsewhere.
void VerificaCartellaScelta(const CLI::App &comando, const std::filesystem::path &cartella)
{
    // A null option (a command without --cartella) or a zero count means the folder came from the
    // default. The check is then told the default's origin rather than Opzione.
    const CLI::Option *opzione = comando.get_option_no_throw("--cartella");
    VerificaCartellaDati(cartella, opzione && opzione->count() ? OrigineCartella::Opzione : OrigineCartellaPredefinita());
}

}  // namespace

int main(int argc, char **argv)
{
    // A batch or a workbook stopped with Ctrl+C or a kill leaves no
    // temporary file behind.
    zentavo::file::RimuoveTemporaneiAlSegnale();
    // Set up before anything else, so a batch interrupted by a signal removes its temporary files.
    CLI::App app{"zentavo: azione sismica di progetto del D.M. 14/01/2008 per un sito italiano", "zentavo"};
    ImpostaItaliano(app);
    // Exactly one subcommand must be given, so at most one of the branches after parsing runs.
    app.require_subcommand(1);
    app.set_version_flag("--versione,--version,-V", zentavo::libreria::kVersioneZentavo, "Mostra la versione ed esce");

    ArgomentiParametri parametri;
    std::string formato = "testo";
    // Coordinates are kept as text because they may be decimal with a point or comma, or degrees,
    // minutes and seconds. CoordinataOpzione converts them after parsing.
    std::string lon, lat;
    // Bound here, but copied into parametri only when --alt was given, so parametri keeps its own
    // default otherwise.
    float alt = 0;
    auto *cp = NuovoComando(app, "parametri", "Parametri sismici di un sito (rapporto, CSV o JSON)");
    AggiungeCartella(cp, parametri.cartella);
    auto *optLon = cp->add_option("--lon", lon,
                                  "Longitudine (WGS84, o ED50 con --ed50) in gradi decimali (12.4964 o 12,4964) o in "
                                  "gradi, primi e secondi (12°29'47\"E), usata come scritta; --comune arrotonda invece a "
                                  "4 decimali come la finestra");
    auto *optLat = cp->add_option("--lat", lat,
                                  "Latitudine in gradi decimali (41.9028 o 41,9028) o in gradi, primi e secondi "
                                  "(41°54'10\"N, 41 54 10, 41:54:10), usata come scritta");
    cp->add_flag("--ed50", parametri.ed50, "Coordinate nel datum ED50 invece di WGS84");
    auto *optComune = cp->add_option("--comune", parametri.comune, "Nome del comune: il suo punto di riferimento");
    cp->add_option("--provincia", parametri.provincia, "Provincia, per i comuni omonimi")->needs(optComune);
    auto *optAlt = cp->add_option("--alt", alt, "Altitudine del sito in metri s.l.m. (per il rapporto; senza, 0.00 per coordinate scritte)");
    AggiungeOpera(cp, parametri.opera);
    Valori(cp->add_option("--formato", formato, "testo (predefinito), md (tabella Markdown), csv o json"),
           {"testo", "md", "csv", "json"});
    cp->add_flag("--riproducibilita", parametri.riproducibilita,
                 "Nel CSV, righe di commento iniziali (#) con impronte SHA-256 dei dati, edizioni, versione e datum "
                 "(nel JSON sono sempre nel gruppo \"riproducibilita\")");
    // The only accepted member is kCampoAgVertice, so any non-empty list means the per-vertex ag
    // is wanted.
    std::vector<std::string> campiParametri;
    Valori(cp->add_option("--campi", campiParametri,
                          "Campi in più di CSV e JSON: ag_vertice_g9806, il vecchio ag di ciascun punto della griglia "
                          "della libreria (decimi di g divisi per 9.806: né g né m/s²)")
               ->delimiter(','),
           {kCampoAgVertice});
    // A site is given either by --comune or by both --lon and --lat. The parser rejects a mix, or
    // either coordinate alone.
    optComune->excludes(optLon)->excludes(optLat);
    optLon->needs(optLat);
    optLat->needs(optLon);

    ArgomentiLotto lotto;
    auto *cl = NuovoComando(app, "lotto", "Calcolo per un elenco di siti, CSV o .xlsx (colonne lon, lat; facoltative id, vn, cu)");
    AggiungeCartella(cl, lotto.cartella);
    cl->add_option("--ingresso,-i", lotto.ingresso, "File dei siti: CSV, o .xlsx (il primo foglio) (- = standard input)");
    cl->add_option("--uscita,-o", lotto.uscita, "File dei risultati: CSV, o una cartella di lavoro se termina in .xlsx (- = standard output)");
    cl->add_flag("--forza", lotto.forza, "Sostituisce anche un file di uscita di sola lettura");
    cl->add_flag("--ed50", lotto.ed50, "Coordinate nel datum ED50 invece di WGS84");
    AggiungeOpera(cl, lotto.opera);
    // hardware_concurrency may return 0 when unknown, so the default is at least one thread. The
    // option then limits it to 1..1024.
    lotto.thread = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Intervallo(cl->add_option("--thread", lotto.thread, "Thread di calcolo (predefiniti: uno per core della macchina)"),
               1, 1024);
    // An empty separatore or decimale means not given, and the batch then takes them from the
    // input's header. stile defaults to following the input.
    std::string separatore, decimale, stile = "ingresso";
    Valori(cl->add_option("--separatore", separatore,
                          "Separatore dei campi del file dei siti (predefinito: quello della sua intestazione)"),
           {"virgola", "puntoevirgola", "tab"});
    Valori(cl->add_option("--decimale", decimale,
                          "Separatore decimale dei numeri (predefinito: punto con la virgola come separatore, "
                          "altrimenti virgola o punto)"),
           {"punto", "virgola"});
    std::string formaLotto = "breve";
    Valori(cl->add_option("--formato", formaLotto,
                          "breve (predefinito: una riga per sito), lungo (quattro righe per sito con i punti della "
                          "griglia, il formato precedente) o jsonl (un oggetto JSON per riga)"),
           {"breve", "lungo", "jsonl"});
    // Not restricted with Valori: the allowed column names depend on the shape chosen and are
    // handled by the batch.
    cl->add_option("--campi", lotto.campi,
                   "Colonne del formato breve, nell'ordine voluto (es. id,SLV_ag_g,SLV_TR_anni); con lungo e jsonl, "
                   "ag_vertice_g9806 aggiunge il vecchio ag di ciascun punto della griglia (decimi di g / 9.806)")
        ->delimiter(',');
    cl->add_flag("--vertici", lotto.vertici,
                 "Formato breve con i quattro punti della griglia: id, posizione, distanza dal sito e peso");
    Valori(cl->add_option("--stile-uscita", stile,
                          "Risultati come il file dei siti (predefinito), internazionale (, e .) o italiano (; e ,)"),
           {"ingresso", "internazionale", "italiano"});

    ArgomentiTempoRitorno tr;
    auto *ct = NuovoComando(app, "tempo-ritorno", "Tempo di ritorno per cui il sito raggiunge un'accelerazione");
    AggiungeCartella(ct, tr.cartella);
    // Adds the site options now. Its Completa() is called only after parsing, when the chosen
    // command is known.
    const OpzioniSito sitoTR(ct, tr, false);
    ct->add_option("--pga", tr.pga, "Accelerazione orizzontale di picco (in g; in m/s² con --unita ms2)")->required();
    std::string unita = "g";
    Valori(ct->add_option("--unita", unita, "Unità di --pga: g (predefinita) o ms2 (m/s², divisa per 9.80665)"),
           {"g", "ms2"});
    std::string formatoTR = "testo";
    Valori(ct->add_option("--formato", formatoTR,
                          "testo (predefinito), csv o json; dicono se la pga è fuori dal campo della griglia"),
           {"testo", "csv", "json"});

    ArgomentiConverti converti;
    auto *cc = NuovoComando(app, "converti", "Conversione di coordinate tra WGS84 ed ED50");
    std::string lonConverti, latConverti;
    cc->add_option("--lon", lonConverti, "Longitudine in gradi decimali o in gradi, primi e secondi")->required();
    cc->add_option("--lat", latConverti, "Latitudine in gradi decimali o in gradi, primi e secondi")->required();
    Valori(cc->add_option("--verso", converti.verso, "ed50 (da WGS84, predefinito) o wgs84 (da ED50)"),
           {"ed50", "wgs84"});

    ArgomentiPuntiSismici punti;
    auto *cx = NuovoComando(app, "punti-sismici", "Cartella di lavoro PuntiSismici.xlsx con tutta la griglia");
    AggiungeCartella(cx, punti.cartella);
    cx->add_option("--uscita,-o", punti.uscita, "File .xlsx da scrivere (predefinito: PuntiSismici.xlsx nella cartella corrente)");
    cx->add_flag("--forza", punti.forza, "Sostituisce anche file di sola lettura");
    cx->add_option("--xlsx", punti.tabella,
                   "Scrive anche questo file .xlsx: una sola tabella, una riga per punto e tempo di ritorno, ag in g e "
                   "in g/10 (foglio \"Griglia NTC 2008\")");

    ArgomentiImporta importa;
    auto *ci = NuovoComando(app, "importa", "Costruisce la cartella di installazione dai dati");
    ci->add_option("--dati", importa.dati, "Cartella dei dati (griglia/, comuni/, confini/, dettagli/)");
    AggiungeCartella(ci, importa.cartella);
    ci->add_option("--edizione", importa.edizione,
                   "Data degli elenchi dei comuni, AAAA-MM o AAAA-MM-GG (obbligatoria con --dati)");
    auto *optDemo = ci->add_flag("--dimostrativi", importa.dimostrativi,
                                 "Genera e installa un insieme di dati dimostrativo sintetico");
    // Demonstration data and real data cannot be asked for together. Whether one of them is given
    // at all is checked after parsing.
    optDemo->excludes(ci->get_option("--dati"));

    ArgomentiSpettri spettri;
    std::string formatoSpettri = "testo";
    auto *cs = NuovoComando(app, "spettri", "Spettri di risposta dei quattro stati limite di un sito (par. 3.2.3)");
    AggiungeCartella(cs, spettri.sito.cartella);
    const OpzioniSito sitoSpettri(cs, spettri.sito);
    AggiungeOpera(cs, spettri.sito.opera);
    AggiungeOpzioniSpettri(cs, spettri, formatoSpettri);

    ArgomentiRelazione relazione;
    auto *cr = NuovoComando(app, "relazione", "Relazione A4 in PDF: sito, parametri e spettri di risposta");
    AggiungeCartella(cr, relazione.sito.cartella);
    const OpzioniSito sitoRelazione(cr, relazione.sito);
    AggiungeOpera(cr, relazione.sito.opera);
    AggiungeOpzioniSpettro(cr, relazione.suolo, relazione.topografia, relazione.spettro);
    AggiungeOpzioniRelazione(cr, relazione);

    // Suggests a close command name before the parser runs. Only when ComandoVicino returns a
    // non-empty name does this path answer. Otherwise the parser handles argv[1], including its
    // own error for an unknown name.
    if (argc > 1 && argv[1][0] != '-') {
        std::vector<std::string> comandi;
        // An empty filter returns every subcommand, so the suggestion is drawn from all registered
        // names.
        for (const CLI::App *c : app.get_subcommands({})) comandi.push_back(c->get_name());
        if (const std::string vicino = ComandoVicino(argv[1], comandi); !vicino.empty()) {
            std::cerr << "zentavo: comando sconosciuto \"" << argv[1] << "\". Forse intendevi: " << vicino
                      << "\nUsare --help per l'elenco dei comandi.\n";
            return kEsitoArgomenti;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        // Help and version requests come as parse exceptions. They are caught before
        // CLI::ParseError, from which they derive, and app.exit prints the text and returns its
        // status.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        // Any other parse error has its message turned into Italian before it is printed, followed
        // by a pointer to --help.
        std::cerr << "zentavo: " << MessaggioArgomentiItaliano(e.what()) << "\nUsare --help per l'elenco delle opzioni.\n";
        return kEsitoArgomenti;
    }

    try {
        if (*cp) {
            // Runs before the command reads anything, so a missing data folder gives one line
            // naming where it was looked for.
            VerificaCartellaScelta(*cp, parametri.cartella);
            if (*optAlt) parametri.altitudine = alt;
            // --lat is required with --lon, so both are present here. With --comune neither is,
            // and parametri keeps its empty coordinates.
            if (*optLon) {
                parametri.lon = CoordinataOpzione(lon, false, "--lon");
                parametri.lat = CoordinataOpzione(lat, true, "--lat");
            }
            parametri.formato = FormatoDaNome(formato);
            // campiParametri can only hold kCampoAgVertice, so a non-empty list turns the extra
            // field on.
            parametri.agVertice = !campiParametri.empty();
            return ComandoParametri(parametri, std::cout);
        }
        if (*cs) {
            VerificaCartellaScelta(*cs, spettri.sito.cartella);
            sitoSpettri.Completa();
            spettri.formato = FormatoDaNome(formatoSpettri);
            return ComandoSpettri(spettri, std::cout);
        }
        if (*cr) {
            VerificaCartellaScelta(*cr, relazione.sito.cartella);
            sitoRelazione.Completa();
            return Documenti().relazione(relazione, std::cout);
        }
        if (*cl) {
            VerificaCartellaScelta(*cl, lotto.cartella);
            // Only three values pass Valori, so anything other than virgola or tab is
            // puntoevirgola. Without the option, lotto.separatore stays unset and the reader
            // detects it.
            if (!separatore.empty()) lotto.separatore = separatore == "virgola" ? ',' : separatore == "tab" ? '\t' : ';';
            if (!decimale.empty()) lotto.decimale = decimale == "virgola" ? ',' : '.';
            // "ingresso" and the default both map to ComeIngresso, which writes with the input's
            // separator and decimal mark.
            lotto.stile = stile == "internazionale" ? StileUscita::Internazionale
                          : stile == "italiano"     ? StileUscita::Italiano
                                                    : StileUscita::ComeIngresso;
            lotto.forma = formaLotto == "lungo" ? FormaLotto::Lungo
                          : formaLotto == "jsonl" ? FormaLotto::Jsonl
                                                  : FormaLotto::Breve;
            return ComandoLotto(lotto, std::cout);
        }
        if (*ct) {
            VerificaCartellaScelta(*ct, tr.cartella);
            sitoTR.Completa();
            // Only "g" and "ms2" are allowed, so anything other than "ms2" is g.
            tr.unita = unita == "ms2" ? UnitaAccelerazione::MetriSecondo2 : UnitaAccelerazione::G;
            tr.formato = FormatoDaNome(formatoTR);
            return ComandoTempoRitorno(tr, std::cout);
        }
        // converti reads no data folder, so there is no folder check.
        if (*cc) {
            converti.lon = CoordinataOpzione(lonConverti, false, "--lon");
            converti.lat = CoordinataOpzione(latConverti, true, "--lat");
            return ComandoConverti(converti, std::cout);
        }
        if (*cx) {
            VerificaCartellaScelta(*cx, punti.cartella);
            return Documenti().puntiSismici(punti, std::cout);
        }
        if (*ci) {
            // The two sources are exclusive at parse time, but neither is required there. This
            // makes one of them required, and --dati also needs the edition date.
            if (!importa.dimostrativi && importa.dati.empty())
                throw zentavo::engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Indicare --dati, oppure --dimostrativi");
            if (!importa.dimostrativi && importa.edizione.empty())
                throw zentavo::engine::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                                             "Con --dati indicare anche --edizione, la data degli elenchi dei comuni "
                                             "(AAAA-MM o AAAA-MM-GG)");
            return Importazione().importa(importa, std::cout);
        }
    } catch (const ErroreArgomento &e) {
        std::cerr << "zentavo: " << e.what() << "\nUsare --help per l'elenco delle opzioni.\n";
        return kEsitoArgomenti;
    } catch (const std::exception &e) {
        // Standard output is flushed first, so any partial result is out before the error line on
        // standard error.
        std::cout.flush();
        std::cerr << "zentavo: errore: " << e.what() << '\n';
        return kEsitoErrore;
    }
    // Reached only if none of the branches above matched the chosen subcommand.
    return kEsitoErrore;
}
