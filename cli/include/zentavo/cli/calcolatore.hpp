// The engine as the command uses it: the grid read once from the install
// folder, then any number of sites, each with the same site computation the
// library's CalcolaParametriSismici2 runs (which re-reads the grid per call).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zentavo/gis_tipi.h"
#include "zentavo/rapporto/righe_rapporto.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/engine/tabella_nodi.hpp"

namespace zentavo::cli {

struct DatiOpera {
    int32_t VN = 50;           // nominal life, years
    int32_t CU = 2;            // use class 1..4
    uint8_t normativa = 5;     // TNormativa; 5 = D.M. 14/01/2008
};

// A site given by the user, in the datum the user chose.
struct Sito {
    float lon = 0, lat = 0;
    bool ed50 = false;         // false: WGS84, converted before the calculation
};

using CoordED50 = rapporto::PuntoED50;
// Throws ErroreZentavo(ZENTAVO_ERR_COORDINATE) unless both are finite and
// within ±180° (longitude) and ±90° (latitude).
void VerificaCoordinate(float lon, float lat);

// The site in ED50, after VerificaCoordinate.
CoordED50 InED50(const Sito &sito);

class Calcolatore {
public:
    // Reads "GeoDati.dat" of `cartella` and indexes it; throws ErroreZentavo.
    explicit Calcolatore(const std::filesystem::path &cartella);

    // The result record of the site (ED50), all other bytes zero. A result
    // that is not finite throws ZENTAVO_ERR_RISULTATO naming the grid file.
    TGIS_DatiOut Calcola(CoordED50 sito, const DatiOpera &opera);

    const engine::TGrigliaGeoDati &Griglia() const { return motore_->GrigliaGeoDati; }
    const engine::IndiceMaglia &Indice() const { return motore_->Indice; }
    // The grid point by point, for the batch: made on first use, once for
    // every thread (a single site needs no copy of the grid).
    const engine::PuntoPerTR *PerPunto() const;
    // The grid points' values at the periods met, for the batch: filled as
    // the sites need them, once for every thread and block of the run.
    engine::TabellaNodi &Tabella() const { return motore_->Tabella; }
    engine::TMotoreGIS &Motore() { return *motore_; }
    // The grid file read, as the messages name it.
    const std::string &FileGriglia() const { return fileGriglia_; }

private:
    std::unique_ptr<engine::TMotoreGIS> motore_;
    std::string fileGriglia_;
    mutable std::once_flag perPuntoFatto_;
    mutable std::vector<engine::PuntoPerTR> perPunto_;
};

// One thread's share of a batch: its own mesh and the return periods of the
// works met so far, over the grid and the table of the grid points' values
// of a Calcolatore that any number of them share. Gives the records
// Calcolatore::Calcola gives.
class CalcoloSiti {
public:
    explicit CalcoloSiti(const Calcolatore &calcolatore);

    TGIS_DatiOut Calcola(CoordED50 sito, const DatiOpera &opera);
    // Calcola for a batch: false for a site outside the grid's coverage (the
    // record SitoCalcolabile refuses), which is then not interpolated at all
    // and gets a zero record.
    bool CalcolaInGriglia(CoordED50 sito, const DatiOpera &opera, TGIS_DatiOut &rec);

private:
    bool Calcola(CoordED50 sito, const DatiOpera &opera, bool ancheFuoriGriglia, TGIS_DatiOut &rec);
    const std::array<int32_t, 4> &TempiRitorno(const DatiOpera &opera);

    struct TempiOpera {
        DatiOpera opera;
        std::array<int32_t, 4> TR;
    };
    const Calcolatore &calcolatore_;
    const engine::PuntoPerTR *perPunto_;
    std::unique_ptr<engine::TMaglieTR> maglie_;
    std::vector<TempiOpera> tempi_;
};

}  // namespace zentavo::cli
