// Batch calculation: a CSV of sites in, the results out in one of the shapes
// of forme_lotto.hpp (by default one row per site), streamed in blocks of
// rows (constant memory for any input size). The rows of a block are
// computed by any number of threads over the one grid and written in input
// order: the output does not depend on the threads.
//
// Input: a header line naming at least the columns "lon" and "lat"; optional
// "id" (copied to the output), "vn" and "cu" (per-site nominal life and use
// class, overriding the defaults). Fields separated by ',' (decimal point),
// or by ';' or a tab (decimal comma or point), as the header shows. The CSV
// shapes use the input's convention unless told otherwise. A site that fails
// keeps its place: its row says why, and the batch goes on.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>
#include <ostream>

#include "zentavo/cli/calcolatore.hpp"
#include "zentavo/cli/forme_lotto.hpp"

namespace zentavo::cli {

// How the output is written: in the input's convention, or as told.
enum class StileUscita { ComeIngresso, Internazionale, Italiano };

struct OpzioniLotto {
    DatiOpera opera;       // defaults for sites without vn/cu
    bool ed50 = false;     // input coordinates are ED50 (otherwise WGS84)
    int thread = 1;        // computing threads, 1 or more
    std::optional<char> separatore;  // of the input; nothing: read from its header
    std::optional<char> decimale;    // of the input; nothing: follows the separator
    StileUscita stile = StileUscita::ComeIngresso;
    FormaLotto forma = FormaLotto::Breve;
    std::vector<std::string> campi;  // columns of the "breve" shape (empty: all)
    bool vertici = false;            // the "breve" shape with the four grid points
};

struct EsitoLotto {
    long siti = 0;
    long errori = 0;        // rows written as ERRORE, of which
    long fuoriGriglia = 0;  // sites the grid does not cover
    long windows1252 = 0;   // JSON rows whose text was not UTF-8 and was read as Windows-1252
};

// "Siti: N (calcolati C, rifiutati R, fuori dalla griglia F)".
std::string RiepilogoLotto(const EsitoLotto &esito);

// `avanzamento` is called after each block of rows with the number of sites
// done.
EsitoLotto EseguiLotto(Calcolatore &calcolatore, std::istream &ingresso, std::ostream &uscita,
                       const OpzioniLotto &opzioni, const std::function<void(long)> &avanzamento = {});

}  // namespace zentavo::cli
