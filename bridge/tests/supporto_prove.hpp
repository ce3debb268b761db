// Fixtures shared by the bridge's and the launcher's tests: a temporary
// folder, a registry file installed through the override variable, and a
// recorder of the bridge's messages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "zentavo/prova/cartella_temporanea.hpp"
#include "zentavo/prova/file_prova.hpp"
#include "zentavo/gis_tipi.h"
#include "zentavo/bridge/messaggi.hpp"

namespace zentavo::prova {

// Installs `contenuto` as the registry file for the test's lifetime.
class RegistroProva {
public:
    explicit RegistroProva(const std::string &contenuto);
    ~RegistroProva();
    RegistroProva(const RegistroProva &) = delete;
    RegistroProva &operator=(const RegistroProva &) = delete;

private:
    CartellaTemporanea cartella_;
};

// A registry file with the given string values under the maker's key.
std::string RegistroNorvel(const std::vector<std::pair<std::string, std::string>> &valori);

// Collects every message shown while it lives.
class RegistraMessaggi {
public:
    RegistraMessaggi();
    ~RegistraMessaggi();
    RegistraMessaggi(const RegistraMessaggi &) = delete;
    RegistraMessaggi &operator=(const RegistraMessaggi &) = delete;

    std::vector<std::string> testi;

private:
    bridge::DestinazioneMessaggi precedente_;
};

// The long site name of a record (length byte + single-byte characters).
void ImpostaNomeLocNew(TGIS_DatiOut &dati, const std::string &nome);
std::string NomeLocNew(const TGIS_DatiOut &dati);

}  // namespace zentavo::prova
