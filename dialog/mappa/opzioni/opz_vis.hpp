// The display options record TOpzVis: the memory image of "Opzioni.dat",
// 304 bytes, packed, little-endian, colours as Windows colour values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "zentavo/campo_impaccato.hpp"

namespace zentavo::mappa {

inline constexpr int kLunghezzaNomeCarattere = 50;

// Ranges of the settings that have a control: the width and size spins of the
// option panels, the font dialog's sizes, the nine items of "Tempo di
// ritorno", the seven point types and their glyphs. The reader gives a value
// outside them its default, so the panels and the map never disagree.
inline constexpr int kSpessoreMinimo = 1;
inline constexpr int kSpessoreMassimo = 10;
inline constexpr int kDimensioneCarattereMinima = 1;
inline constexpr int kDimensioneCarattereMassima = 72;
inline constexpr int kNumVociTempoRitorno = 9;
inline constexpr int kNumStiliPunto = 7;

// A length-prefixed single-byte string of at most 50 characters. Bytes after
// the last character are not cleared: they may hold the tail of an earlier
// name, and readers use only the first `lunghezza` bytes.
#pragma pack(push, 1)
struct StringaCorta50 {
    uint8_t lunghezza;
    char caratteri[kLunghezzaNomeCarattere];
};

struct TOpzVis {
    int32_t SpessB_Reg;
    uint32_t ColB_Reg;
    uint32_t ColR_Reg;
    StringaCorta50 NameCar_Reg;
    int32_t SizeCar_Reg;
    uint32_t ColCar_Reg;
    int32_t SpessB_Prov;
    uint32_t ColB_Prov;
    uint32_t ColR_Prov;
    StringaCorta50 NameCar_Prov;
    int32_t SizeCar_Prov;
    uint32_t ColCar_Prov;
    int32_t SpessB_Com;
    uint32_t ColB_Com;
    uint32_t ColR_Com;
    StringaCorta50 NameCar_Com;
    int32_t SizeCar_Com;
    uint32_t ColCar_Com;
    int32_t DimPunti;
    uint32_t StilePunti;
    int32_t indImmPunti;
    int32_t indTempoR;
    StringaCorta50 NameCar;
    int32_t SizeCar;
    int32_t SpessB_LF;
    uint32_t ColB_LF;
    uint32_t ColR_LF;
    int32_t Spess_Stra;
    uint32_t Col_Stra;
};
#pragma pack(pop)

static_assert(sizeof(StringaCorta50) == 51);
static_assert(sizeof(TOpzVis) == 304);
static_assert(offsetof(TOpzVis, NameCar_Reg) == 12);
static_assert(offsetof(TOpzVis, SizeCar_Reg) == 63);
static_assert(offsetof(TOpzVis, SpessB_Prov) == 71);
static_assert(offsetof(TOpzVis, NameCar_Prov) == 83);
static_assert(offsetof(TOpzVis, SizeCar_Prov) == 134);
static_assert(offsetof(TOpzVis, SpessB_Com) == 142);
static_assert(offsetof(TOpzVis, NameCar_Com) == 154);
static_assert(offsetof(TOpzVis, ColCar_Com) == 209);
static_assert(offsetof(TOpzVis, DimPunti) == 213);
static_assert(offsetof(TOpzVis, StilePunti) == 217);
static_assert(offsetof(TOpzVis, indImmPunti) == 221);
static_assert(offsetof(TOpzVis, indTempoR) == 225);
static_assert(offsetof(TOpzVis, NameCar) == 229);
static_assert(offsetof(TOpzVis, SizeCar) == 280);
static_assert(offsetof(TOpzVis, SpessB_LF) == 284);
static_assert(offsetof(TOpzVis, ColB_LF) == 288);
static_assert(offsetof(TOpzVis, ColR_LF) == 292);
static_assert(offsetof(TOpzVis, Spess_Stra) == 296);
static_assert(offsetof(TOpzVis, Col_Stra) == 300);

// The characters of a short string (its length capped at 50).
std::string TestoStringaCorta(const StringaCorta50 &stringa);
// Writes length and characters, cut to 50; the bytes after them stay as they were.
void ImpostaStringaCorta(StringaCorta50 &stringa, const std::string &testo);

// OpzioniPredefinite's record step: the defaults written into `opz`. Font
// names are written as their length and 15 characters, leaving the other
// bytes of the field untouched.
void ScriveOpzioniPredefinite(TOpzVis &opz);

// A record holding the defaults with zero tails in the font names.
TOpzVis OpzioniPredefiniteNuove();

}  // namespace zentavo::mappa

namespace zentavo::mappa {

// The option fields of one administrative layer (0 regions, 1 provinces,
// 2 municipalities). They are byte positions rather than pointers-to-member:
// most of them are misaligned in the packed record (see campo_impaccato.hpp),
// so they are read with LeggeCampo and written with ScriveCampo.
template <typename T>
using CampoOpz = libreria::CampoImpaccato<TOpzVis, T>;

struct CampiLayerAmministrativo {
    CampoOpz<int32_t> spessoreBordo;
    CampoOpz<uint32_t> coloreBordo;
    CampoOpz<uint32_t> coloreRiempimento;
    CampoOpz<StringaCorta50> carattere;
    CampoOpz<int32_t> dimensioneCarattere;
    CampoOpz<uint32_t> coloreEtichette;
};

inline constexpr CampiLayerAmministrativo kCampiLayerAmministrativi[3] = {
    {ZENTAVO_CAMPO(TOpzVis, SpessB_Reg), ZENTAVO_CAMPO(TOpzVis, ColB_Reg), ZENTAVO_CAMPO(TOpzVis, ColR_Reg),
     ZENTAVO_CAMPO(TOpzVis, NameCar_Reg), ZENTAVO_CAMPO(TOpzVis, SizeCar_Reg), ZENTAVO_CAMPO(TOpzVis, ColCar_Reg)},
    {ZENTAVO_CAMPO(TOpzVis, SpessB_Prov), ZENTAVO_CAMPO(TOpzVis, ColB_Prov), ZENTAVO_CAMPO(TOpzVis, ColR_Prov),
     ZENTAVO_CAMPO(TOpzVis, NameCar_Prov), ZENTAVO_CAMPO(TOpzVis, SizeCar_Prov), ZENTAVO_CAMPO(TOpzVis, ColCar_Prov)},
    {ZENTAVO_CAMPO(TOpzVis, SpessB_Com), ZENTAVO_CAMPO(TOpzVis, ColB_Com), ZENTAVO_CAMPO(TOpzVis, ColR_Com),
     ZENTAVO_CAMPO(TOpzVis, NameCar_Com), ZENTAVO_CAMPO(TOpzVis, SizeCar_Com), ZENTAVO_CAMPO(TOpzVis, ColCar_Com)},
};

}  // namespace zentavo::mappa
