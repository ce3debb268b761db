// Reading the maker's settings from the registry.
//
// Linux has no system registry: ours is a read-only text file in the format of
// the Windows registry editor's exports, at kFileRegistroPredefinito, or at
// the path in the environment variable kVariabileRegistro when that is set
// (per-user installs, tests). The file is read again on every call, so an
// edit takes effect at once. Folder values end in "/", the platform's
// separator.
#pragma once

#include <cstddef>
#include <string>

namespace zentavo::bridge {

inline constexpr const char *kFileRegistroPredefinito = "/etc/norvel/registro.reg";
inline constexpr const char *kVariabileRegistro = "NORVEL_REGISTRO";

// The key holding the maker's values; "PathNorvel" is read through the same
// key spelled with a final separator.
inline constexpr const char *kChiaveNorvel = "\\Software\\Norvel";

enum class RadiceRegistro { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG };

// The registry file in force: the variable's value, or the system file.
std::string PercorsoFileRegistro();

// The longest string value (UTF-8 bytes) a read hands on. Every value we read
// is a folder or a version, and a folder longer than the system's PATH_MAX
// (4096 on Linux) can be neither opened nor loaded; a registry file holding a
// value of megabytes once crashed the library's loader. Kept fixed rather
// than taken from <limits.h>, so the rule is the same on every platform.
inline constexpr std::size_t kLunghezzaMassimaValoreRegistro = 4096;

// One string value, empty when it cannot be read. A key that does not exist
// shows `Chiave "<key>" non trovata`; a file that cannot be read or parsed, or
// a value that is not a string, or a file name (kVariabileRegistro) longer
// than kLunghezzaMassimaValoreRegistro, shows "Errore durante la gestione del
// registro"; a value longer than kLunghezzaMassimaValoreRegistro shows
// `Valore "<name>" del registro troppo lungo: ...`. A missing value is simply
// empty. Under HKEY_USERS the key is looked up (and named in the message) as
// ".DEFAULT\" + key.
std::string LeggeStringaRegistro(RadiceRegistro radice, const std::string &chiave, const std::string &nomeValore);

// The maker's common folder ("PathNorvel"), with a final "/" added when
// missing; empty when not set.
std::string LeggePathNorvel();

}  // namespace zentavo::bridge
