/*
 * Reads the bridge's string values from a registry text file instead of the system registry. The
 * file's path comes from an environment variable or a default, and the root's name is written in
 * front of the key. Every failure ends in an empty string, so callers cannot tell a missing value
 * from an error. All failures except a missing value are also shown to the user as a message.
 */
#include "zentavo/bridge/registro.hpp"

#include <cstdlib>
#include <string>

#include "file_registro.hpp"
#include "zentavo/bridge/messaggi.hpp"

namespace zentavo::bridge {

namespace {

const char *NomeRadice(RadiceRegistro radice)
{
    switch (radice) {
    case RadiceRegistro::HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case RadiceRegistro::HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case RadiceRegistro::HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case RadiceRegistro::HKEY_USERS: return "HKEY_USERS";
    case RadiceRegistro::HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    }
    return "";
}

}  // namespace

std::string PercorsoFileRegistro()
{
    const char *variabile = std::getenv(kVariabileRegistro);
    // An unset or empty variable falls back to the default path.
    return variabile && *variabile ? variabile : kFileRegistroPredefinito;
}

std::string LeggeStringaRegistro(RadiceRegistro radice, const std::string &chiave, const std::string &nomeValore)
{
    // The machine-wide default profile stands for "the users" here.
    const std::string chiaveAperta = radice == RadiceRegistro::HKEY_USERS ? ".DEFAULT\\" + chiave : chiave;
    try {
        // The variable is the caller's text too: no path the system cannot
        // take reaches the file opening.
        const std::string file = PercorsoFileRegistro();
        if (file.size() > kLunghezzaMassimaValoreRegistro) throw ErroreFileRegistro("percorso del registro troppo lungo");
        const FileRegistro registro = FileRegistro::Carica(file);
        const std::string percorso = std::string(NomeRadice(radice)) + '\\' + chiaveAperta;
        // Carica returns an empty registry for a missing file, so a missing file is reported as a
        // missing key. The message names the key without its root.
        if (!registro.EsisteChiave(percorso)) {
            MostraMessaggio("Chiave \"" + chiaveAperta + "\" non trovata");
            return std::string();
        }
        const auto valore = registro.Valore(percorso, nomeValore);
        // A key that exists without this value gives an empty string and no message.
        if (!valore) return std::string();
        if (!valore->testuale) throw ErroreFileRegistro("valore non testuale: " + nomeValore);
        if (valore->testo.size() > kLunghezzaMassimaValoreRegistro) {
            MostraMessaggio("Valore \"" + nomeValore + "\" del registro troppo lungo: " +
                            std::to_string(valore->testo.size()) + " byte (al massimo " +
                            std::to_string(kLunghezzaMassimaValoreRegistro) + ")");
            return std::string();
        }
        return valore->testo;
    } catch (...) {
        MostraMessaggio("Errore durante la gestione del registro");
        return std::string();
    }
}

std::string LeggePathNorvel()
{
    std::string cartella = LeggeStringaRegistro(RadiceRegistro::HKEY_LOCAL_MACHINE,
                                                std::string(kChiaveNorvel) + "\\", "PathNorvel");
    // The key is passed with a trailing backslash, which the file registry ignores as an empty
    // component. The folder gets a final '/' so file names can be appended to it directly.
    if (!cartella.empty() && cartella.back() != '/') cartella += '/';
    return cartella;
}

}  // namespace zentavo::bridge
