/*
 * Gathers everything the PDF site report prints and writes it. `ComandoRelazione` checks the
 * spectrum categories, computes the site, then fills `DatiRelazione` through `DatiDellaRelazione`:
 * the municipality block via `ComuneDelSito`, both coordinate systems, the grid record, the
 * building parameters, the site analysis and the reproducibility block. With
 * `ZENTAVO_MAPPA_RELAZIONE` a map is added before the PDF is written. Errors from the map or the
 * PDF come out as `ErroreZentavo`, and a confirmation line goes to `uscita`.
 */
#include "zentavo/cli/comando_relazione.hpp"

#include <stdexcept>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/cerca_comune.hpp"
#include "zentavo/cli/comando_spettri.hpp"
#include "zentavo/cli/comune_del_sito.hpp"
#include "zentavo/cli/grafica_comando.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/grafico_spettri/relazione_pdf.hpp"
#include "zentavo/rapporto/analisi_sito.hpp"
#include "zentavo/rapporto/riproducibilita.hpp"
#include "zentavo/rapporto/sigla_provincia.hpp"
#include "zentavo/zentavo_dll.h"

#ifdef ZENTAVO_MAPPA_RELAZIONE
#include "relazione/mappa_sito.hpp"
#endif

namespace zentavo::cli {
namespace {

// Converts through `fromStdString`, so each text handed to the report is read as UTF-8.
QString Q(const std::string &t) { return QString::fromStdString(t); }

// The municipality, province and altitude of the report's site block: the
// one named, or for typed coordinates the one whose boundary contains the
// point, as `parametri` finds it.
void ComuneDelSito(const ArgomentiRelazione &a, const SitoCalcolato &s, grafico_spettri::DatiRelazione &r)
{
    r.comune = Q(s.dati.comune);
    r.provincia = Q(rapporto::SiglaProvincia(a.sito.cartella, s.provincia));
    r.altitudine = s.dati.altitudine;
    // A user-given altitude wins; otherwise the database altitude is labelled only when it is
    // non-zero, and a zero one leaves the source text unset.
    if (a.sito.altitudine) r.fonteAltitudine = QStringLiteral("indicata dall'utente");
    else if (s.dati.altitudine) r.fonteAltitudine = QStringLiteral("del comune, dalla banca dati dei comuni");
    // A municipality the user named keeps the values read from `s`; only typed coordinates go on
    // to the boundary search.
    if (!a.sito.comune.empty()) return;

    const std::string nome = ComuneCheContiene(a.sito.cartella, s.wgs84.lon, s.wgs84.lat);
    // No boundary file or no containing shape leaves the block as filled from `s`.
    if (nome.empty()) return;
    r.comune = Q(nome);
    r.comuneDalleCoordinate = true;
    try {
        // The province and altitude of the record of that name; a name
        // several municipalities share stays without them.
        const ComuneTrovato c = CercaComune(a.sito.cartella, nome);
        r.provincia = Q(rapporto::SiglaProvincia(a.sito.cartella, c.provincia));
        // The record's altitude replaces the earlier one only when the user gave none and the
        // record's value is non-zero, and the label then says it is the municipality's height.
        if (!a.sito.altitudine && c.altitudine) {
            r.altitudine = c.altitudine;
            r.fonteAltitudine = QStringLiteral("quota del comune di %1 nella banca dati dei comuni, non del punto indicato")
                                    .arg(Q(nome));
        }
    } catch (const engine::ErroreZentavo &) {
    }
}

grafico_spettri::DatiRelazione DatiDellaRelazione(const ArgomentiRelazione &a, const SitoCalcolato &s)
{
    grafico_spettri::DatiRelazione r;
    ComuneDelSito(a, s, r);
    // WGS84 comes from `s.wgs84` and ED50 from `s.dati.sito`, and the report carries both.
    r.lonWgs84 = s.wgs84.lon;
    r.latWgs84 = s.wgs84.lat;
    r.lonEd50 = s.dati.sito.lon;
    r.latEd50 = s.dati.sito.lat;
    // As every output prints it: a small island names no made-up grid points.
    r.rec = rapporto::RecordDaStampare(s.rec, s.dati.sito);
    r.VN = a.sito.opera.VN;
    r.CU = a.sito.opera.CU;
    r.normativa = a.sito.opera.normativa;
    r.lavoro = {Q(a.lavoro.opera), Q(a.lavoro.committente), Q(a.lavoro.progettista), Q(a.lavoro.note)};
    // A `Calcolatore` on the data folder supplies the grid for the site analysis.
    const Calcolatore calcolatore(a.sito.cartella);
    r.analisi = rapporto::AnalizzaSito(calcolatore.Griglia(), s.dati.sito, s.wgs84, a.sito.opera.VN, a.sito.opera.CU,
                                       a.sito.opera.normativa);
    // Read with today's date, so the block states when the report was produced.
    r.riproducibilita = rapporto::LeggeRiproducibilita(a.sito.cartella, rapporto::DataOdierna());
    return r;
}

}  // namespace

int ComandoRelazione(const ArgomentiRelazione &a, std::ostream &uscita)
{
    // Checked first, so a missing `--pdf` fails before any site computation.
    if (a.pdf.empty()) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Indicare il file della relazione con --pdf");
    const engine::DatiSpettro d = DatiSpettroDaTesto(a.suolo, a.topografia, a.spettro);
    const SitoCalcolato s = CalcolaSitoComando(a.sito);
    grafico_spettri::DatiRelazione r = DatiDellaRelazione(a, s);
    // The spectrum data are validated before the site is computed and attached after the rest of
    // the report is filled.
    r.spettro = d;
    // Kept alive across the map and the PDF writing that follow.
    ApplicazioneGrafica applicazione;
    try {
#ifdef ZENTAVO_MAPPA_RELAZIONE
        r.mappa = mappa::MappaSitoRelazione(a.sito.cartella.string(), r);
#endif
        grafico_spettri::ScriveRelazionePdf(a.pdf, r);
    } catch (const engine::ErroreZentavo &) {
        throw;
    } catch (const std::runtime_error &e) {
        throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, e.what());
    }
    uscita << "Scritta la relazione " << archivio::TestoPercorso(a.pdf) << '\n';
    return 0;
}

}  // namespace zentavo::cli
