// The one call a host program makes to let the user choose a site.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "zentavo/applicazione_ospite.h"
#include "zentavo/gis_tipi.h"

namespace zentavo::bridge {

// The library's dialog ended with an error it reported (a data file missing,
// for instance). The record holds whatever the library wrote before it.
class ErroreDialogoGIS : public std::runtime_error {
public:
    ErroreDialogoGIS(int32_t codice, const std::string &messaggio) : std::runtime_error(messaggio), codice_(codice) {}
    int32_t codice() const noexcept { return codice_; }

private:
    int32_t codice_;
};

// Hands the request to the next-generation program when one is installed
// ("PathZentavoNext" + "Zentavo.exe", version "VersioneZentavoNext" 2016.7.1
// or later, system classified above 4): the request goes into
// LeggePathNorvel() + "Zentavo.txt", the program runs to its end, and an answer
// with "ESITO=1" sets the site, its ED50 coordinates and parameters (through
// the bound exports) and copies the program's "Zentavo.bmp" over
// `nomeFileImmagine`. Any other failure in the hand-off (a file that cannot be
// written or read, a line missing or unreadable) ends it silently; the result
// is still true.
//
// Otherwise opens the library's dialog (VisualizzaDialog, with `applicazione`
// when the library takes it) and returns true; when the library has no
// dialog, shows "Funzionalità Zentavo non disponibile. Libreria dinamica non
// installata o non registrata" if `mostraMessaggio`, and returns false.
//
// `dati` is read and written in place; `nomeFileImmagine` is a UTF-8 path.
// Throws ErroreDialogoGIS when the dialog, or in the hand-off the datum
// conversion or the calculation, reports a failure through the library's
// last-error export; a hand-off that fails there copies no picture. Runs on the caller's thread and blocks it
// while the next-generation program or the dialog runs.
bool ApriDialogoGIS(ZentavoApplicazione *applicazione, bool valoriServizio, uint8_t normativa,
                    int32_t tipoCostruzione, int32_t classeUso, int32_t vitaNominale, bool esistente,
                    const std::string &nomeFileImmagine, TGIS_DatiOut &dati, bool mostraMessaggio);

inline constexpr const char *kMessaggioNonDisponibile =
    "Funzionalità Zentavo non disponibile. Libreria dinamica non installata o non registrata";

}  // namespace zentavo::bridge
