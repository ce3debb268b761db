#include "zentavo/cli/comando_relazione.hpp"

#include <stdexcept>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/comando_spettri.hpp"
#include "zentavo/cli/grafica_comando.hpp"
#include "zentavo/grafico_spettri/relazione_pdf.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {

int ComandoRelazione(const ArgomentiRelazione &a, std::ostream &uscita)
{
    if (a.pdf.empty()) throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Indicare il file della relazione con --pdf");
    const engine::DatiSpettro d = DatiSpettroDaTesto(a.suolo, a.topografia, a.spettro);
    const SitoCalcolato s = CalcolaSitoComando(a.sito);
    grafico_spettri::DatiRelazione r;
    r.comune = QString::fromStdString(s.dati.comune);
    r.provincia = QString::fromStdString(s.provincia);
    r.lonWgs84 = s.wgs84.lon;
    r.latWgs84 = s.wgs84.lat;
    r.lonEd50 = s.dati.sito.lon;
    r.latEd50 = s.dati.sito.lat;
    r.altitudine = s.dati.altitudine;
    r.rec = s.rec;
    r.VN = a.sito.opera.VN;
    r.CU = a.sito.opera.CU;
    r.spettro = d;
    ApplicazioneGrafica applicazione;
    try {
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
