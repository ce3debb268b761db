// A read-only registry backed by a text file in the format of the Windows
// registry editor's exports:
//
//   Windows Registry Editor Version 5.00        (or REGEDIT4)
//
//   [HKEY_LOCAL_MACHINE\Software\Norvel]
//   "pathZentavo"="/opt/zentavo/"
//   "Contatore"=dword:00000001
//
// Key paths and value names compare without regard to ASCII case, as the
// Windows registry does. A key exists when its section, or the section of
// one of its subkeys, is in the file.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zentavo::bridge {

// The file cannot be read or does not follow the format.
class ErroreFileRegistro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ValoreRegistro {
    // Text values (string and expandable string) are the only ones that read
    // as a string; every other type (dword, binary, multi-string, ...) is
    // kept only so that reading it as a string can fail.
    bool testuale = false;
    std::string testo;  // UTF-8
};

class FileRegistro {
public:
    // A missing file is an empty registry; any other failure throws.
    static FileRegistro Carica(const std::string &percorso);
    static FileRegistro Analizza(std::string_view contenuto);

    // `chiave` is a full path with its root first ("HKEY_LOCAL_MACHINE\Software\Norvel");
    // empty components (doubled or trailing backslashes) are ignored.
    bool EsisteChiave(std::string_view chiave) const;
    std::optional<ValoreRegistro> Valore(std::string_view chiave, std::string_view nome) const;

private:
    std::map<std::string, std::map<std::string, ValoreRegistro>> chiavi_;
};

}  // namespace zentavo::bridge
