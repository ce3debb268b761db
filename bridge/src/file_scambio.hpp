// The exchange file "Zentavo.txt" shared with the next-generation program:
// eleven "KEY=value" lines in Windows-1252, each ended by CR LF, no byte-order
// mark. The bridge writes the request; the program overwrites the file with
// its answer in the same layout. On reading, a line's position, not its key,
// tells what it holds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zentavo/gis_tipi.h"
#include "zentavo/bridge/formato_numerico.hpp"

namespace zentavo::bridge {

inline constexpr const char *kNomeFileScambio = "Zentavo.txt";

// The caller's construction data, written into the request as they are.
struct DatiRichiesta {
    bool valoriServizio = false;
    int32_t tipoCostruzione = 0;
    int32_t classeUso = 0;
    int32_t vitaNominale = 0;
    bool esistente = false;
};

// The request's content, byte for byte.
std::string TestoRichiesta(const DatiRichiesta &richiesta, const TGIS_DatiOut &dati, const FormatoNumerico &formato);

// The lines of a file's content, split at CR LF, CR or LF.
std::vector<std::string> RigheRisposta(std::string_view contenuto);

enum class EsitoRisposta {
    Applicata,      // "ESITO=1" and every field read into the record
    NonConfermata,  // a readable "ESITO" other than 1: the record is untouched
    Interrotta      // a line missing or unreadable: fields read before it keep their new values
};

// Reads the answer into `dati`: LonSito, LatSito, distCosta (from millimetres
// to kilometres), alt (from millimetres to metres) and nomeLoc_new (at most
// 100 characters), in that order.
EsitoRisposta ApplicaRisposta(const std::vector<std::string> &righe, TGIS_DatiOut &dati,
                              const FormatoNumerico &formato);

}  // namespace zentavo::bridge
