/*
 * Registers the CLI11 options of the site, spectrum, report and spectra subcommands, binding each
 * option to a field of the argument structures. OpzioniSito keeps the coordinates as text, and the
 * altitude, in its own fields. Its Completa method must be called after parsing: it converts only
 * the options that were given and stores them in the site's optional fields. The dependencies
 * between options are declared here, so CLI11 rejects missing or conflicting combinations before
 * Completa runs.
 */
#include "opzioni_spettri.hpp"

#include "zentavo/cli/messaggi_argomenti.hpp"

namespace zentavo::cli {

OpzioniSito::OpzioniSito(CLI::App *c, ArgomentiSito &sito, bool altitudine) : sito_(sito)
{
    // The coordinates are read as strings because they may be written in degrees, minutes and
    // seconds. They are converted later, in Completa.
    optLon_ = c->add_option("--lon", lon_,
                            "Longitudine (WGS84, o ED50 con --ed50) in gradi decimali (12.4964 o 12,4964) o in gradi, "
                            "primi e secondi (12°29'47\"E)");
    optLat_ = c->add_option("--lat", lat_,
                            "Latitudine in gradi decimali (41.9028 o 41,9028) o in gradi, primi e secondi "
                            "(41°54'10\"N, 41 54 10, 41:54:10)");
    c->add_flag("--ed50", sito.ed50, "Coordinate nel datum ED50 invece di WGS84");
    auto *optComune = c->add_option("--comune", sito.comune, "Nome del comune: il suo punto di riferimento");
    c->add_option("--provincia", sito.provincia, "Provincia, per i comuni omonimi")->needs(optComune);
    // Without `altitudine` the --alt option does not exist and optAlt_ stays null. Completa checks
    // for this.
    if (altitudine)
        optAlt_ = c->add_option("--alt", alt_, "Altitudine del sito in metri s.l.m. (predefinita: quella del comune)");
    // --comune excludes both coordinates, and --lon and --lat each need the other. After parsing,
    // either both coordinates are present or neither is.
    optComune->excludes(optLon_)->excludes(optLat_);
    optLon_->needs(optLat_);
    optLat_->needs(optLon_);
}

void OpzioniSito::Completa() const
{
    // Testing only --lon is enough, because --lon and --lat were declared to need each other.
    if (*optLon_) {
        sito_.lon = CoordinataOpzione(lon_, false, "--lon");
        sito_.lat = CoordinataOpzione(lat_, true, "--lat");
    }
    // optAlt_ is null when the altitude option was not registered. The second test checks whether
    // --alt appeared on the command line.
    if (optAlt_ && *optAlt_) sito_.altitudine = alt_;
}

void AggiungeOpzioniSpettro(CLI::App *c, std::string &suolo, std::string &topografia, engine::DatiSpettro &d)
{
    c->add_option("--suolo", suolo, "Categoria di sottosuolo A, B, C, D, E (predefinita A)");
    c->add_option("--topografia", topografia, "Categoria topografica T1, T2, T3, T4 (predefinita T1)");
    c->add_option("--h-su-H", d.hSuH,
                  "Quota del sito sul pendio h/H, da 0 (base) a 1 (sommità, predefinita): St varia linearmente");
    c->add_option("--smorzamento", d.smorzamento, "Smorzamento viscoso in % (predefinito 5)");
    c->add_option("--q", d.q, "Fattore di struttura per lo spettro di progetto orizzontale (predefinito 1)");
    c->add_option("--q-verticale", d.qVerticale,
                  "Fattore di struttura per lo spettro di progetto verticale (predefinito 1)");
}

void AggiungeOpzioniRelazione(CLI::App *c, ArgomentiRelazione &a)
{
    c->add_option("--opera", a.lavoro.opera, "Opera (descrizione) per il riquadro dei dati del lavoro");
    c->add_option("--committente", a.lavoro.committente, "Committente dell'opera");
    c->add_option("--progettista", a.lavoro.progettista, "Progettista");
    c->add_option("--note", a.lavoro.note, "Note libere");
    // A missing --pdf makes CLI11 report "--pdf is required", which the translation table turns
    // into Italian.
    c->add_option("--pdf", a.pdf, "File PDF da scrivere")->required();
}

void AggiungeOpzioniSpettri(CLI::App *c, ArgomentiSpettri &a, std::string &formato)
{
    AggiungeOpzioniSpettro(c, a.suolo, a.topografia, a.spettro);
    c->add_option("--passo", a.passo, "Passo dei periodi in secondi (predefinito 0.01)");
    c->add_option("--tmax", a.tmax, "Periodo massimo in secondi (predefinito 4)");
    // The value list as the help shows it in Italian, not the parser's own
    // description of the check.
    c->add_option("--formato", formato, "testo (predefinito), csv o json")
        ->check(CLI::IsMember({"testo", "csv", "json"}).description(""))
        ->type_name("testo|csv|json");
    auto *grafico = c->add_option("--grafico", a.grafico, "Disegna gli spettri scelti con --curve in un file .png o .svg");
    // The comma-separated text is split into items. Each item must belong to the list, and --curve
    // is rejected unless --grafico is also given.
    c->add_option("--curve", a.curve,
                  "Curve del grafico, separate da virgole: elastico (predefinito), progetto (Sd con q), verticale "
                  "(Sve e Sd,v), spostamento (SDe, da solo)")
        ->delimiter(',')
        ->check(CLI::IsMember({"elastico", "progetto", "verticale", "spostamento"}).description(""))
        ->type_name("elastico|progetto|verticale|spostamento")
        ->needs(grafico);
}

}  // namespace zentavo::cli
