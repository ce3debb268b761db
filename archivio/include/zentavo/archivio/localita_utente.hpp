// The user's saved locations, file "CoorLocUtente.dat" in the library's folder.
//
// Layout, little-endian, no padding:
//   0            256    NomeLoc, short string
//   256          4      NumLoc, int32
//   260          4      K, int32, then K name blocks of 256 bytes
//   264 + 256·K  4      L, int32, then L longitudes (float32)
//   ...          4      M, int32, then M latitudes (float32)
// The dialog always writes K = L = M = NumLoc + 1: the locations, then one
// spare entry (empty name, 0, 0) that travels with them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zentavo::archivio {

inline constexpr const char *kNomeFileLocalitaUtente = "CoorLocUtente.dat";

// One length byte, then up to 255 Windows-1252 characters; the bytes after
// the text carry no meaning.
using StringaCorta256 = std::array<uint8_t, 256>;

// The user's saved locations, as the file holds them. After a save the three
// arrays hold NumLoc + 1 entries: the locations, then one spare (written too).
struct TCoordLocUt {
    std::vector<StringaCorta256> Nome;
    std::vector<float> Lon, Lat;  // WGS84 degrees
    int32_t NumLoc = 0;
    StringaCorta256 NomeLoc{};  // the name field's text at the last save

    bool operator==(const TCoordLocUt &) const = default;
};

// Reads `cartella`/CoorLocUtente.dat. No file: an empty table (NumLoc 0,
// arrays empty). Throws ErroreZentavo(ZENTAVO_ERR_FORMATO), with an Italian
// message naming the file, when the counts do not fit the file's size (K, L
// or M negative or beyond the end, bytes left after the latitudes, NumLoc
// negative or above any of K, L, M) or the file is over 64 MiB (about 250,000
// locations); ZENTAVO_ERR_FILE when it cannot be read (a folder in its place,
// no permission). Nothing is allocated beyond the file's size.
TCoordLocUt LeggeLocalitaUtente(const std::filesystem::path &cartella);

// Writes the whole table (NomeLoc, NumLoc, K = Nome.size(), the names, L =
// Lon.size(), Lon, M = Lat.size(), Lat) through a temporary file renamed over
// the old one: on failure the previous file is intact. Throws
// ErroreZentavo(ZENTAVO_ERR_FILE); ZENTAVO_ERR_FORMATO, before writing
// anything, for a table the reader would refuse (NumLoc negative or above an
// array's size, a file over 64 MiB).
void ScriveLocalitaUtente(const std::filesystem::path &cartella, const TCoordLocUt &tabella);

// The three edits of the list, on a copy, in memory only: the dialog saves
// the result. Names are Windows-1252 bytes; names and `nomeCampo` (the name
// field's text, kept in NomeLoc) are cut to 255 bytes. Each leaves the arrays
// at NumLoc + 1 entries, the last a spare (empty name, 0, 0).
//
// Throws ErroreZentavo(ZENTAVO_ERR_FORMATO) with an Italian message, and the
// caller's table stays as it was, when `indice` (1 = first location) is
// outside 1..NumLoc, the name is empty or blank, a coordinate text is not a
// finite number written with a decimal point or lies outside ±180 (lon) /
// ±90 (lat) degrees, or NumLoc is negative or the file would outgrow 64 MiB.

// Appends a location: NumLoc + 1.
TCoordLocUt AggiungeLocalita(TCoordLocUt tabella, const std::string &nome, const std::string &lon,
                             const std::string &lat, const std::string &nomeCampo);

// Replaces location `indice` in its place.
TCoordLocUt ModificaLocalita(TCoordLocUt tabella, int indice, const std::string &nome, const std::string &lon,
                             const std::string &lat, const std::string &nomeCampo);

// Removes location `indice`; the entries after it move up one place. The one
// that takes its place is stored again as the dialog re-reads it from its
// fields: coordinates written with "%2.4f" and read back, so rounded to four
// decimals (then to float). Only the index is checked.
TCoordLocUt EliminaLocalita(TCoordLocUt tabella, int indice, const std::string &nomeCampo);

}  // namespace zentavo::archivio
