// Batch calculation: a CSV of sites in, one CSV row per site and limit state
// out, streamed line by line (constant memory for any input size).
//
// Input: a header line naming at least the columns "lon" and "lat"; optional
// "id" (copied to the output), "vn" and "cu" (per-site nominal life and use
// class, overriding the defaults). Output: the columns "id,lon,lat" of the
// input followed by those of IntestazioneCsvRisultato. A site that fails
// gives one row "id,lon,lat,ERRORE: <message>" in its place, and the batch
// goes on.
#pragma once

#include <functional>
#include <istream>
#include <ostream>

#include "zentavo/cli/calcolatore.hpp"

namespace zentavo::cli {

struct OpzioniLotto {
    DatiOpera opera;       // defaults for sites without vn/cu
    bool ed50 = false;     // input coordinates are ED50 (otherwise WGS84)
};

struct EsitoLotto {
    long siti = 0;
    long errori = 0;        // rows written as ERRORE, of which
    long fuoriGriglia = 0;  // sites the grid does not cover
};

// "Siti: N (calcolati C, rifiutati R, fuori dalla griglia F)".
std::string RiepilogoLotto(const EsitoLotto &esito);

// `avanzamento` is called after each site with the number of sites done.
EsitoLotto EseguiLotto(Calcolatore &calcolatore, std::istream &ingresso, std::ostream &uscita,
                       const OpzioniLotto &opzioni, const std::function<void(long)> &avanzamento = {});

}  // namespace zentavo::cli
