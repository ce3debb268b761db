/*
 * Turns spectrum command arguments into tables and output. `DatiSpettroDaTesto` validates the soil
 * and topography categories and the rest of the spectrum data, and `PeriodiComando` builds the
 * period axis. `CalcolaTabellaSpettri` then computes, for each limit state the engine returns, the
 * ordinates of each spectrum type over that axis. `ComandoSpettri` runs these steps in that order
 * and writes text, CSV or JSON, with an optional chart drawn on its own finer axis. Engine results
 * that carry an error string become `ZENTAVO_ERR_SPETTRO` exceptions through `Valore` and
 * `Ordinate`.
 */
#include "zentavo/cli/comando_spettri.hpp"

#include <algorithm>

#include "zentavo/cli/moduli_comando.hpp"
#include "zentavo/cli/rapporto.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

template <class T>
T Valore(engine::EsitoSpettro<T> esito)
{
    // `EsitoSpettro` holds either an error message or the value; the message becomes the exception
    // text unchanged.
    if (auto *errore = std::get_if<std::string>(&esito)) throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, *errore);
    return std::move(std::get<T>(esito));
}

std::vector<double> Ordinate(const engine::CoefficientiSpettro &c, engine::TipoSpettro tipo, const std::vector<double> &periodi)
{
    // Sized to the periods before the call so that `CalcolaSpettro` fills one ordinate per period;
    // an empty returned string means success.
    std::vector<double> y(periodi.size());
    const std::string errore = engine::CalcolaSpettro(c, tipo, periodi, y);
    if (!errore.empty()) throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, errore);
    return y;
}

}  // namespace

engine::DatiSpettro DatiSpettroDaTesto(const std::string &suolo, const std::string &topografia, engine::DatiSpettro d)
{
    // Soil is checked before topography, so with both wrong only the soil error is reported.
    const auto s = engine::SuoloDaTesto(suolo);
    if (!s) throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, "Categoria di suolo \"" + suolo + "\" non valida: ammesse A, B, C, D, E");
    const auto t = engine::TopografiaDaTesto(topografia);
    if (!t)
        throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO,
                            "Categoria topografica \"" + topografia + "\" non valida: ammesse T1, T2, T3, T4");
    // `d` arrives by value, so the caller's other spectrum fields are kept and only the two
    // categories are overwritten before the whole set is verified.
    d.suolo = *s;
    d.topografia = *t;
    if (std::string errore = engine::VerificaDatiSpettro(d); !errore.empty()) throw engine::ErroreZentavo(ZENTAVO_ERR_SPETTRO, errore);
    return d;
}

engine::SpettriSito SpettriComando(const TGIS_DatiOut &rec, const engine::DatiSpettro &d) { return Valore(engine::CalcolaSpettriSito(rec, d)); }

std::vector<double> PeriodiComando(double passo, double tmax) { return Valore(engine::PeriodiSpettro(passo, tmax)); }

TabellaSpettri CalcolaTabellaSpettri(const TGIS_DatiOut &rec, const engine::DatiSpettro &d, std::vector<double> periodi)
{
    // `ordinate` starts empty and is filled index by index alongside `spettri`, so entry `i`
    // always belongs to limit state `i`.
    TabellaSpettri t{d, SpettriComando(rec, d), std::move(periodi), {}};
    for (std::size_t i = 0; i < t.spettri.size(); ++i) {
        const engine::CoefficientiSpettro &c = t.spettri[i].c;
        OrdinateStato &o = t.ordinate[i];
        // Each state gets the elastic horizontal, vertical and displacement ordinates; the design
        // ones are added only from index 2.
        o.Se = Ordinate(c, engine::TipoSpettro::ElasticoOrizzontale, t.periodi);
        o.Sve = Ordinate(c, engine::TipoSpettro::ElasticoVerticale, t.periodi);
        o.SDe = Ordinate(c, engine::TipoSpettro::SpostamentoElastico, t.periodi);
        if (i >= 2) {  // SLV, SLC
            o.Sd = Ordinate(c, engine::TipoSpettro::ProgettoOrizzontale, t.periodi);
            o.Sdv = Ordinate(c, engine::TipoSpettro::ProgettoVerticale, t.periodi);
        }
    }
    return t;
}

int ComandoSpettri(const ArgomentiSpettri &a, std::ostream &uscita)
{
    // The categories and the periods are checked before the site is looked
    // up, so a typing error there is reported as such.
    const engine::DatiSpettro d = DatiSpettroDaTesto(a.suolo, a.topografia, a.spettro);
    std::vector<double> periodi = PeriodiComando(a.passo, a.tmax);
    const SitoCalcolato sito = CalcolaSitoComando(a.sito);
    const TabellaSpettri t = CalcolaTabellaSpettri(sito.rec, d, std::move(periodi));
    if (!a.grafico.empty()) {
        // The chart has its own fine axis: a table in half seconds would
        // otherwise cut the plateau's corners off the curves.
        Documenti().scriveGraficoSpettri(a.grafico, sito, t, PeriodiComando(std::min(a.passo, a.tmax / 800), a.tmax),
                                         a.curve);
    }
    switch (a.formato) {
    case Formato::Testo:
    case Formato::Markdown:  // not offered by this command: its text table
        ScriveSpettriTesto(t, sito, uscita, NoteTRLimitati(a.sito.opera));
        break;
    case Formato::Csv: ScriveSpettriCsv(t, uscita); break;
    case Formato::Json: ScriveSpettriJson(t, sito, uscita, &a.sito.opera); break;
    }
    // Flushing before the stream check makes a failed write to standard output an error rather
    // than an exit code of 0.
    uscita.flush();
    if (!uscita) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Scrittura non riuscita su standard output");
    return 0;
}

}  // namespace zentavo::cli
