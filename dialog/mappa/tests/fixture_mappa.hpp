// Small fixtures built at test time: shapefiles, and an install folder with
// the seven layers' files and a grid image whose ag values are known.
#pragma once

#include <QVariant>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controllo/shapefile.hpp"
#include "zentavo/coorcom.h"
#include "zentavo/prova/cartella_temporanea.hpp"

namespace zentavo::mappa::prova {

using zentavo::prova::CartellaTemporanea;

using Anello = std::vector<QPointF>;

// A shape from its parts.
Forma FormaDa(int tipo, std::initializer_list<Anello> parti);
// A square ring with corners (x0, y0) and (x1, y1).
Anello Quadrato(double x0, double y0, double x1, double y1);

struct RigaFixture {
    Forma forma;
    std::vector<QVariant> valori;
};

// Writes a shapefile with text fields named `campi` (or none).
void ScriveShapefile(const std::filesystem::path &percorso, int tipo, const std::vector<std::string> &campi,
                     const std::vector<RigaFixture> &righe);

// Grid point k of the fixture grid: ag of block 6 (475 years) in tenths of g.
inline constexpr float kAgMassimo = 3.0f;   // point 0: class 10
inline constexpr float kAgMinimo = 0.1f;   // point 1: class 1 (a grid holds no ag of 0)
inline constexpr float kAgClasse5 = 1.4f;   // point 2
inline constexpr float kAgComune = 1.0f;    // every other point: class 4

// A municipality record (names in UTF-8); the fixture's province and region
// by default.
TCoordComune Comune(const char *nome, float lon, float lat, float alt, int32_t forma,
                    const char *provincia = "Provincia Alfa", const char *regione = "Alfa",
                    int32_t formaProvincia = 0, int32_t formaRegione = 0);

// An install folder: GeoDati.dat (block 6 as above, block 0 uniform 2.0),
// regions (2 squares, names in field 1), provinces (name in field 2),
// municipalities (name in field 6), a grid of three points, lakes, rivers,
// and roads as "ITA_roads.shp" when `conStrade`; the municipality database
// names the three municipalities ("Due" without altitude).
void CreaInstallazione(const std::filesystem::path &cartella, bool conStrade);

}  // namespace zentavo::mappa::prova

namespace zentavo::mappa::prova {

// A shapefile held only in memory.
std::shared_ptr<Shapefile> InMemoria(int tipo, const std::vector<Forma> &forme);

}  // namespace zentavo::mappa::prova
