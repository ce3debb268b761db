// Batch calculation: a CSV of sites in, one CSV row per site and limit state
// out, streamed in blocks of rows (constant memory for any input size). The
// rows of a block are computed by any number of threads over the one grid
// and written in input order: the output does not depend on the threads.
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
    int thread = 1;        // computing threads, 1 or more
};

struct EsitoLotto {
    long siti = 0;
    long errori = 0;
};

// `avanzamento` is called after each block of rows with the number of sites
// done.
EsitoLotto EseguiLotto(Calcolatore &calcolatore, std::istream &ingresso, std::ostream &uscita,
                       const OpzioniLotto &opzioni, const std::function<void(long)> &avanzamento = {});

}  // namespace zentavo::cli
