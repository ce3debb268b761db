/*
 * Wraps the seismic engine for the command line. Calcolatore reads the grid file of a data folder
 * once and computes single sites. CalcoloSiti borrows a Calcolatore's grid, index and per-point
 * table for many sites and caches return periods per work. Sites reach the engine in ED50 through
 * InED50. Result errors from the engine get the grid file's path added to their message.
 */
#include "zentavo/cli/calcolatore.hpp"

#include <cmath>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/limiti.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::cli {

void VerificaCoordinate(float lon, float lat) { engine::RichiedeCoordinateGeografiche(lon, lat); }

CoordED50 InED50(const Sito &sito)
{
    VerificaCoordinate(sito.lon, sito.lat);
    // Coordinates marked ED50 are used as given after the range check; any others must be
    // convertible and are taken as WGS84.
    if (sito.ed50) return {sito.lon, sito.lat};
    engine::RichiedeCoordinateConvertibili(sito.lon, sito.lat);
    const engine::CoordGeo c = engine::ConvCoordWGS84toED50(sito.lon, sito.lat);
    return {c.lon, c.lat};
}

Calcolatore::Calcolatore(const std::filesystem::path &cartella)
    : motore_(std::make_unique<engine::TMotoreGIS>()), fileGriglia_(archivio::TestoPercorso(cartella / engine::kNomeFileGeoDati))
{
    // The grid must be loaded before the index is built from its first record; every later
    // computation reads both.
    engine::LeggeGeoDati(fileGriglia_, motore_->GrigliaGeoDati);
    motore_->Indice.Aggiorna(motore_->GrigliaGeoDati[0]);
}

const engine::PuntoPerTR *Calcolatore::PerPunto() const
{
    // std::call_once builds the per-point table on first use, once even under concurrent calls;
    // afterwards perPunto_ is not changed, so the pointer stays valid while this object lives.
    std::call_once(perPuntoFatto_, [this] { perPunto_ = engine::GrigliaPerPunto(motore_->GrigliaGeoDati); });
    return perPunto_.data();
}

namespace {

// The engine does not know which file its grid came from; the user needs it
// to find the damaged install.
// `rec` starts from zeros, so that no field of an earlier site stays in it.
template <class Calcolo>
void CalcolaNominandoLaGriglia(const std::string &fileGriglia, TGIS_DatiOut &rec, Calcolo calcolo)
{
    rec = TGIS_DatiOut{};
    try {
        calcolo(rec);
    } catch (const engine::ErroreZentavo &e) {
        // Only result errors get the file name; any other error code propagates unchanged.
        if (e.codice() != ZENTAVO_ERR_RISULTATO) throw;
        throw engine::ErroreZentavo(e.codice(), std::string(e.what()) + " (griglia \"" + fileGriglia + "\")");
    }
}

}  // namespace

TGIS_DatiOut Calcolatore::Calcola(CoordED50 sito, const DatiOpera &opera)
{
    TGIS_DatiOut rec;
    CalcolaNominandoLaGriglia(fileGriglia_, rec, [&](TGIS_DatiOut &r) {
        engine::CalcolaSito(*motore_, opera.normativa, sito.lon, sito.lat, opera.VN, opera.CU, r);
    });
    return rec;
}

// Holds a reference to the Calcolatore, which must outlive this object.
CalcoloSiti::CalcoloSiti(const Calcolatore &calcolatore)
    : calcolatore_(calcolatore), perPunto_(calcolatore.PerPunto()), maglie_(std::make_unique<engine::TMaglieTR>())
{
}

// Return periods depend on the work alone: computed once per work.
const std::array<int32_t, 4> &CalcoloSiti::TempiRitorno(const DatiOpera &opera)
{
    // Linear search on VN, CU and normativa. The returned reference points into tempi_ and lasts
    // only until a later call adds to or clears the list.
    for (const TempiOpera &t : tempi_)
        if (t.opera.VN == opera.VN && t.opera.CU == opera.CU && t.opera.normativa == opera.normativa) return t.TR;
    const std::array<int32_t, 4> TR = engine::TempiRitornoSito(opera.normativa, opera.VN, opera.CU);
    // At 64 entries the whole list is dropped rather than one entry evicted.
    if (tempi_.size() == 64) tempi_.clear();  // works given per row: keep the list short
    tempi_.push_back({opera, TR});
    return tempi_.back().TR;
}

TGIS_DatiOut CalcoloSiti::Calcola(CoordED50 sito, const DatiOpera &opera)
{
    TGIS_DatiOut rec;
    // The in-grid flag is ignored: this path always completes the record.
    Calcola(sito, opera, true, rec);
    return rec;
}

bool CalcoloSiti::CalcolaInGriglia(CoordED50 sito, const DatiOpera &opera, TGIS_DatiOut &rec)
{
    return Calcola(sito, opera, false, rec);
}

// With ancheFuoriGriglia false, a site outside the grid leaves rec zeroed and returns false.
bool CalcoloSiti::Calcola(CoordED50 sito, const DatiOpera &opera, bool ancheFuoriGriglia, TGIS_DatiOut &rec)
{
    bool inGriglia = true;
    CalcolaNominandoLaGriglia(calcolatore_.FileGriglia(), rec, [&](TGIS_DatiOut &r) {
        const std::array<int32_t, 4> &TR = TempiRitorno(opera);
        // Nothing reads the mesh after the record: record 0 is enough.
        const engine::AmbienteCalcolo a{calcolatore_.Griglia(), &calcolatore_.Indice(), *maglie_, &calcolatore_.Tabella(), perPunto_,
                                        true};
        const engine::NodiMaglia nodi = engine::CercaMagliaSito(a, sito.lon, sito.lat);
        inGriglia = !engine::FuoriGriglia(a, nodi);
        if (inGriglia || ancheFuoriGriglia) engine::CompletaSito(a, nodi, TR, sito.lon, sito.lat, r);
    });
    return inGriglia;
}

}  // namespace zentavo::cli
