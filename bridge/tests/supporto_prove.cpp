/*
 * Implements the shared test fixtures. RegistroProva writes a registry file into its own temporary
 * folder and points the override variable at it. RegistraMessaggi redirects the bridge's messages
 * into `testi`. The two name helpers write and read the length-prefixed site name of a
 * TGIS_DatiOut.
 */
#include "supporto_prove.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "zentavo/bridge/registro.hpp"

namespace zentavo::prova {

RegistroProva::RegistroProva(const std::string &contenuto)
{
    // cartella_ is built before this body runs, so the folder exists; the file lasts as long as
    // the object.
    const std::string file = cartella_.conSeparatore() + "registro.reg";
    ScriveFile(file, contenuto);
    setenv(bridge::kVariabileRegistro, file.c_str(), 1);
}

RegistroProva::~RegistroProva()
{
    // Unsets the variable rather than restoring any earlier value.
    unsetenv(bridge::kVariabileRegistro);
}

std::string RegistroNorvel(const std::vector<std::pair<std::string, std::string>> &valori)
{
    std::string testo = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Norvel]\r\n";
    for (const auto &[nome, valore] : valori) {
        std::string protetto;
        for (const char c : valore) {
            // Backslash and quote get a backslash in front, as in .reg string syntax: a\b"c
            // becomes a\\b\"c.
            if (c == '\\' || c == '"') protetto += '\\';
            protetto += c;
        }
        testo += "\"" + nome + "\"=\"" + protetto + "\"\r\n";
    }
    return testo;
}

RegistraMessaggi::RegistraMessaggi()
    : precedente_(bridge::ImpostaDestinazioneMessaggi([this](const std::string &t) { testi.push_back(t); }))
{
}

RegistraMessaggi::~RegistraMessaggi()
{
    bridge::ImpostaDestinazioneMessaggi(std::move(precedente_));
}

void ImpostaNomeLocNew(TGIS_DatiOut &dati, const std::string &nome)
{
    // Byte 0 holds the length; the characters follow from index 1.
    dati.nomeLoc_new[0] = static_cast<uint8_t>(nome.size());
    std::memcpy(dati.nomeLoc_new + 1, nome.data(), nome.size());
}

std::string NomeLocNew(const TGIS_DatiOut &dati)
{
    return std::string(reinterpret_cast<const char *>(dati.nomeLoc_new + 1), dati.nomeLoc_new[0]);
}

}  // namespace zentavo::prova
