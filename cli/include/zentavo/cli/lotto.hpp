// Batch calculation: a CSV of sites in, one CSV row per site and limit state
// out, streamed line by line (constant memory for any input size).
//
// Input: a header line naming at least the columns "lon" and "lat"; optional
// "id" (copied to the output), "vn" and "cu" (per-site nominal life and use
// class, overriding the defaults). Fields separated by ',' (decimal point),
// or by ';' or a tab (decimal comma or point), as the header shows. Output:
// the columns "id,lon,lat" of the input followed by those of
// IntestazioneCsvRisultato, in the input's convention unless told otherwise.
// A site that fails gives one row "id,lon,lat,ERRORE: <message>" in its
// place, and the batch goes on.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "zentavo/cli/calcolatore.hpp"

namespace zentavo::cli {

// How the output is written: in the input's convention, or as told.
enum class StileUscita { ComeIngresso, Internazionale, Italiano };

struct OpzioniLotto {
    DatiOpera opera;       // defaults for sites without vn/cu
    bool ed50 = false;     // input coordinates are ED50 (otherwise WGS84)
    std::optional<char> separatore;  // of the input; nothing: read from its header
    std::optional<char> decimale;    // of the input; nothing: follows the separator
    StileUscita stile = StileUscita::ComeIngresso;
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
