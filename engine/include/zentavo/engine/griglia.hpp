// The reference grid of D.M. 14/01/2008 (Allegato B, Tabella 1) as the engine
// holds it: the memory image of "GeoDati.dat" (the engine's one store that
// holds it is in motore_gis.hpp).
//
// "GeoDati.dat" is exactly 3,096,288 bytes: nine blocks of 344,032 bytes, one
// per reference return period (30, 50, 72, 101, 140, 201, 475, 975, 2475
// years), no header. Each block holds seven arrays indexed by grid point
// number 1..10,751 (element i − 1): identifiers, plane coordinates (x, y
// interleaved, km, see ProiezioneSito), ED50 longitude and latitude (degrees),
// ag (tenths of g), Fo, Tc* (s). Values are little-endian, 4 bytes each.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>


namespace zentavo::engine {

static_assert(std::endian::native == std::endian::little,
              "GeoDati.dat is read as a memory image: little-endian hosts only");

inline constexpr int kPuntiGriglia = 10751;
inline constexpr int kNumTR = 9;
inline constexpr int kSlotMaglia = 4;

struct BloccoGeoDati {
    int32_t Id[kPuntiGriglia];
    float XY[kPuntiGriglia][2];  // plane easting x, northing y, km
    float Lon[kPuntiGriglia];    // ED50 degrees
    float Lat[kPuntiGriglia];
    float ag[kPuntiGriglia];     // tenths of g
    float Fo[kPuntiGriglia];
    float Tc[kPuntiGriglia];     // seconds
};
static_assert(sizeof(BloccoGeoDati) == 344032);
static_assert(offsetof(BloccoGeoDati, XY) == 43004);
static_assert(offsetof(BloccoGeoDati, Lon) == 129012);
static_assert(offsetof(BloccoGeoDati, Lat) == 172016);
static_assert(offsetof(BloccoGeoDati, ag) == 215020);
static_assert(offsetof(BloccoGeoDati, Fo) == 258024);
static_assert(offsetof(BloccoGeoDati, Tc) == 301028);

using TGrigliaGeoDati = std::array<BloccoGeoDati, kNumTR>;
inline constexpr std::size_t kDimensioneGeoDati = 3096288;
static_assert(sizeof(TGrigliaGeoDati) == kDimensioneGeoDati);

inline constexpr const char *kNomeFileGeoDati = "GeoDati.dat";

// The decree numbers its grid points up to 52,085; identifiers up to six
// digits are accepted, anything larger is a damaged or shifted file.
inline constexpr int32_t kIdMassimoGriglia = 999999;
// Plane coordinates may differ from the projection of the ED50 degrees by
// the rounding of another build of the projection, never by more (km).
inline constexpr float kTolleranzaPianaKm = 0.01f;

// The mesh around the current site for one reference return period. Vertex
// slots 1..4 are elements 0..3.
struct TGIS_MagliaTR {
    int32_t VN = 0;    // nominal life; record 0 only (the dialog's choice)
    uint8_t CU = 0;    // use class; record 0 only
    int32_t Id[kSlotMaglia] = {};  // record 0: 0 marks a slot repeating an earlier vertex
    int32_t NumVert = 0;           // record 0: slots with a positive identifier
    float Lon[kSlotMaglia] = {};   // ED50
    float Lat[kSlotMaglia] = {};
    float ag[kSlotMaglia] = {};    // tenths of g
    float Fo[kSlotMaglia] = {};
    float Tc[kSlotMaglia] = {};    // seconds
};

using TMaglieTR = std::array<TGIS_MagliaTR, kNumTR>;

// Reads a grid image from any path, with the same rules as CaricaGeoDati
// (motore_gis.hpp). A file that is short or fails VerificaGeoDati is read a
// second time before the error (a writer may be rewriting it in place).
void LeggeGeoDati(const std::string &percorso, TGrigliaGeoDati &griglia);

// LeggeGeoDati through the caller's staging buffer `appoggio`, for a reader
// that reads often and keeps one: `griglia` changes only when the whole new
// image was read and checked. `griglia` must hold an image these functions
// accepted, or zeros (a store never loaded): bytes equal to an accepted image
// are not checked again, and zeros are read over directly (and restored when
// the file fails). Returns whether `griglia` changed.
bool LeggeGeoDatiConAppoggio(const std::string &percorso, TGrigliaGeoDati &appoggio, TGrigliaGeoDati &griglia);

// Checks every point of every block once, so that no site computation meets a
// value it cannot use: identifiers above 0 (a slot with identifier 0 counts
// as no vertex, leaving a mesh of none), plane and ED50 coordinates finite,
// and ag, Fo, Tc* finite and above 0 (the interpolation in the return period
// takes their logarithms). Then the structure, so that a shifted or mixed
// image is not read as a grid: the nine blocks hold the same identifiers and
// coordinates, identifiers are at most kIdMassimoGriglia, ED50 degrees lie
// within ±180 and ±90, and the plane coordinates are ProiezioneSito of the
// degrees within kTolleranzaPianaKm (one point in 16 and the last, enough
// for a shifted image, which moves every point). Identifiers and coordinates
// equal to `posizioniVerificate` (a block of an image accepted before) are
// not checked again. Throws ErroreZentavo
// ZENTAVO_ERR_GRIGLIA_CORROTTA whose message starts with `descrizione` (the
// grid's Italian name, e.g. "Il file della griglia \"…\"") and names the
// first offending point (number 1..10,751 and its identifier) and its block's
// return period.
void VerificaGeoDati(const TGrigliaGeoDati &griglia, const std::string &descrizione,
                     const BloccoGeoDati *posizioniVerificate = nullptr);

}  // namespace zentavo::engine
