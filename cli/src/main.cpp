// The `zentavo` command: argument parsing and error reporting around the
// subcommand bodies of comandi.cpp. Every failure ends as one line on
// standard error and a non-zero exit status.
#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <map>
#include <string>

#include "zentavo/cli/comandi.hpp"
#include "opzioni_spettri.hpp"
#include "zentavo/motore/errore.hpp"
#include "zentavo/motore/percorso_modulo.hpp"
#include "zentavo/motore/versione.hpp"
#include "zentavo/zentavo_dll.h"

namespace {

using namespace zentavo::cli;

constexpr int kEsitoErrore = 1;
constexpr int kEsitoArgomenti = 2;

void ImpostaItaliano(CLI::App &app)
{
    app.option_defaults()->group("Opzioni");
    app.set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    auto formatter = app.get_formatter();
    for (const auto &[chiave, testo] : std::map<std::string, std::string>{{"Usage", "Uso"},
                                                                          {"OPTIONS", "OPZIONI"},
                                                                          {"SUBCOMMAND", "COMANDO"},
                                                                          {"SUBCOMMANDS", "COMANDI"},
                                                                          {"REQUIRED", "OBBLIGATORIO"},
                                                                          {"Excludes", "Esclude"},
                                                                          {"Needs", "Richiede"},
                                                                          {"TEXT", "TESTO"},
                                                                          {"FLOAT", "NUMERO"},
                                                                          {"INT", "INTERO"}})
        formatter->label(chiave, testo);
}

// CLI11's own messages are English; the command speaks Italian.
std::string MessaggioArgomenti(const CLI::ParseError &e)
{
    const std::string dettaglio = e.what();
    if (dynamic_cast<const CLI::RequiredError *>(&e)) return "argomento obbligatorio mancante (" + dettaglio + ")";
    if (dynamic_cast<const CLI::ExtrasError *>(&e)) return "argomento non previsto (" + dettaglio + ")";
    if (dynamic_cast<const CLI::ConversionError *>(&e) || dynamic_cast<const CLI::ValidationError *>(&e))
        return "valore non valido (" + dettaglio + ")";
    if (dynamic_cast<const CLI::ExcludesError *>(&e)) return "opzioni incompatibili (" + dettaglio + ")";
    return "argomenti non validi (" + dettaglio + ")";
}

// A subcommand in the Italian help: its group and its own help flag.
CLI::App *NuovoComando(CLI::App &app, const std::string &nome, const std::string &descrizione)
{
    CLI::App *c = app.add_subcommand(nome, descrizione);
    c->group("Comandi");
    c->set_help_flag("-h,--help", "Mostra questo aiuto ed esce");
    return c;
}

void AggiungeOpera(CLI::App *c, DatiOpera &opera)
{
    c->add_option("--vn", opera.VN, "Vita nominale VN in anni (predefinita 50)")->check(CLI::Range(0, 100000));
    c->add_option("--cu", opera.CU, "Classe d'uso 1..4 (predefinita 2)")->check(CLI::Range(1, 4));
    c->add_option("--normativa", opera.normativa,
                  "Normativa: 5 = D.M. 14/01/2008 (predefinita); 0..6 come TNormativa")
        ->check(CLI::Range(0, 6));
}

CLI::Option *AggiungeCartella(CLI::App *c, std::filesystem::path &cartella)
{
    cartella = zentavo::CartellaModuloCorrente();
    return c->add_option("--cartella", cartella,
                         "Cartella di installazione con GeoDati.dat e i dati (predefinita: quella del comando)");
}

}  // namespace

int main(int argc, char **argv)
{
    CLI::App app{"zentavo: azione sismica di progetto del D.M. 14/01/2008 per un sito italiano", "zentavo"};
    ImpostaItaliano(app);
    app.require_subcommand(1);
    app.set_version_flag("--versione", zentavo::kVersioneZentavo, "Mostra la versione ed esce");

    ArgomentiParametri parametri;
    std::string formato = "testo";
    float lon = 0, lat = 0, alt = 0;
    auto *cp = NuovoComando(app, "parametri", "Parametri sismici di un sito (rapporto, CSV o JSON)");
    AggiungeCartella(cp, parametri.cartella);
    auto *optLon = cp->add_option("--lon", lon,
                                  "Longitudine in gradi decimali (WGS84, o ED50 con --ed50), usata come scritta; "
                                  "--comune arrotonda invece a 4 decimali come la finestra");
    auto *optLat = cp->add_option("--lat", lat, "Latitudine in gradi decimali, usata come scritta");
    cp->add_flag("--ed50", parametri.ed50, "Coordinate nel datum ED50 invece di WGS84");
    auto *optComune = cp->add_option("--comune", parametri.comune, "Nome del comune: il suo punto di riferimento");
    cp->add_option("--provincia", parametri.provincia, "Provincia, per i comuni omonimi")->needs(optComune);
    auto *optAlt = cp->add_option("--alt", alt, "Altitudine del sito in metri s.l.m. (per il rapporto; senza, 0.00 per coordinate scritte)");
    AggiungeOpera(cp, parametri.opera);
    cp->add_option("--formato", formato, "testo (predefinito), csv o json")
        ->check(CLI::IsMember({"testo", "csv", "json"}));
    optComune->excludes(optLon)->excludes(optLat);
    optLon->needs(optLat);
    optLat->needs(optLon);

    ArgomentiLotto lotto;
    auto *cl = NuovoComando(app, "lotto", "Calcolo per un elenco CSV di siti (colonne lon, lat; facoltative id, vn, cu)");
    AggiungeCartella(cl, lotto.cartella);
    cl->add_option("--ingresso,-i", lotto.ingresso, "File CSV dei siti (- = standard input)");
    cl->add_option("--uscita,-o", lotto.uscita, "File CSV dei risultati (- = standard output)");
    cl->add_flag("--ed50", lotto.ed50, "Coordinate nel datum ED50 invece di WGS84");
    AggiungeOpera(cl, lotto.opera);

    ArgomentiTempoRitorno tr;
    auto *ct = NuovoComando(app, "tempo-ritorno", "Tempo di ritorno per cui il sito raggiunge un'accelerazione");
    AggiungeCartella(ct, tr.cartella);
    ct->add_option("--lon", tr.lon, "Longitudine in gradi decimali (WGS84, o ED50 con --ed50)")->required();
    ct->add_option("--lat", tr.lat, "Latitudine in gradi decimali")->required();
    ct->add_option("--pga", tr.pga, "Accelerazione orizzontale di picco in g")->required();
    ct->add_flag("--ed50", tr.ed50, "Coordinate nel datum ED50 invece di WGS84");

    ArgomentiConverti converti;
    auto *cc = NuovoComando(app, "converti", "Conversione di coordinate tra WGS84 ed ED50");
    cc->add_option("--lon", converti.lon, "Longitudine in gradi decimali")->required();
    cc->add_option("--lat", converti.lat, "Latitudine in gradi decimali")->required();
    cc->add_option("--verso", converti.verso, "ed50 (da WGS84, predefinito) o wgs84 (da ED50)")
        ->check(CLI::IsMember({"ed50", "wgs84"}));

    ArgomentiPuntiSismici punti;
    auto *cx = NuovoComando(app, "punti-sismici", "Cartella di lavoro PuntiSismici.xls con tutta la griglia");
    AggiungeCartella(cx, punti.cartella);
    cx->add_option("--uscita,-o", punti.uscita, "File da scrivere (predefinito: PuntiSismici.xls nella cartella)");

    ArgomentiImporta importa;
    auto *ci = NuovoComando(app, "importa", "Costruisce la cartella di installazione dai dati");
    ci->add_option("--dati", importa.dati, "Cartella dei dati (griglia/, comuni/, confini/, dettagli/)");
    AggiungeCartella(ci, importa.cartella);
    ci->add_option("--edizione", importa.edizione,
                   "Data degli elenchi dei comuni, AAAA-MM o AAAA-MM-GG (obbligatoria con --dati)");
    auto *optDemo = ci->add_flag("--dimostrativi", importa.dimostrativi,
                                 "Genera e installa un insieme di dati dimostrativo sintetico");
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
    cr->add_option("--pdf", relazione.pdf, "File PDF da scrivere")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp &e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion &e) {
        return app.exit(e);
    } catch (const CLI::ParseError &e) {
        std::cerr << "zentavo: " << MessaggioArgomenti(e) << "\nUsare --help per l'elenco delle opzioni.\n";
        return kEsitoArgomenti;
    }

    try {
        if (*cp) {
            if (*optAlt) parametri.altitudine = alt;
            if (*optLon) {
                parametri.lon = lon;
                parametri.lat = lat;
            }
            parametri.formato = formato == "csv" ? Formato::Csv : formato == "json" ? Formato::Json : Formato::Testo;
            return ComandoParametri(parametri, std::cout);
        }
        if (*cs) {
            sitoSpettri.Completa();
            spettri.formato = formatoSpettri == "csv" ? Formato::Csv : formatoSpettri == "json" ? Formato::Json : Formato::Testo;
            return ComandoSpettri(spettri, std::cout);
        }
        if (*cr) {
            sitoRelazione.Completa();
            return ComandoRelazione(relazione, std::cout);
        }
        if (*cl) return ComandoLotto(lotto, std::cout);
        if (*ct) return ComandoTempoRitorno(tr, std::cout);
        if (*cc) return ComandoConverti(converti, std::cout);
        if (*cx) return ComandoPuntiSismici(punti, std::cout);
        if (*ci) {
            if (!importa.dimostrativi && importa.dati.empty())
                throw zentavo::ErroreZentavo(ZENTAVO_ERR_FILE, "Indicare --dati, oppure --dimostrativi");
            if (!importa.dimostrativi && importa.edizione.empty())
                throw zentavo::ErroreZentavo(ZENTAVO_ERR_FORMATO,
                                             "Con --dati indicare anche --edizione, la data degli elenchi dei comuni "
                                             "(AAAA-MM o AAAA-MM-GG)");
            return ComandoImporta(importa, std::cout);
        }
    } catch (const std::exception &e) {
        std::cout.flush();
        std::cerr << "zentavo: errore: " << e.what() << '\n';
        return kEsitoErrore;
    }
    return kEsitoErrore;
}
