// The municipality database files "CoorCom2.dat" and "CoorCom.dat".
//
// "CoorCom2.dat", 8 + 12·N bytes: int32 mark (written 1, never checked),
// int32 N, then per record Id_sf_COM, Id_sf_PROV, Id_sf_REG (int32 each).
// "CoorCom.dat", 780·N bytes, column after column: every Nome (256-byte short
// string), every Lon, every Lat (float32), every Reg, every Prov (256 bytes
// each), every Alt (float32). Little-endian throughout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "zentavo/coorcom.h"

namespace zentavo::archivio {

inline constexpr const char *kNomeFileIndiceComuni = "CoorCom2.dat";
inline constexpr const char *kNomeFileDatiComuni = "CoorCom.dat";
inline constexpr std::size_t kByteIntestazioneIndice = 8;
inline constexpr std::size_t kByteIndicePerComune = 12;
inline constexpr std::size_t kByteDatiPerComune = 780;

// N as "CoorCom2.dat" in `cartella` declares it, checked against the file's
// size. Throws ErroreZentavo: ZENTAVO_ERR_FILE (missing, unreadable),
// ZENTAVO_ERR_FORMATO (shorter than 8 bytes, N negative, or a size other
// than 8 + 12·N bytes).
int32_t LeggeNumeroComuni(const std::filesystem::path &cartella);

// The first `quanti` records of the database (all N when `quanti` is
// negative). The files must be exactly 8 + 12·N and 780·N bytes long; any
// other size, or asking for more than N records, throws ZENTAVO_ERR_FORMATO.
std::vector<TCoordComune> LeggeDatabaseComuni(const std::filesystem::path &cartella, int64_t quanti = -1);

// The name (256-byte short string) of the first record, in table order, whose
// Id_sf_COM is one of `forme`; nothing when none is. Reads the index and that
// one name only, with the same size checks and errors as LeggeDatabaseComuni:
// finding a site's municipality needs no more.
std::optional<std::array<uint8_t, 256>> NomePrimoComuneConForma(const std::filesystem::path &cartella,
                                                                 std::span<const int64_t> forme);

// Writes both files, each through a temporary file renamed over the old one:
// the renames happen only after both temporaries were written in full.
void ScriveDatabaseComuni(const std::filesystem::path &cartella, std::span<const TCoordComune> comuni);

}  // namespace zentavo::archivio
