// What a shapefile holds once read: shape type, attribute fields, shapes and
// the attribute table, row k belonging to shape k.
#pragma once

#include <QVariant>
#include <string>
#include <vector>

#include "controllo/forma.hpp"

namespace zentavo::mappa {

// Field type codes of the map control: 0 text, 1 integer, 2 double.
enum TipoCampo : int { kCampoTesto = 0, kCampoIntero = 1, kCampoDouble = 2 };

struct CampoShape {
    std::string Name;
    int Type = kCampoTesto;
    int Width = 0;      // 0: the format's default
    int Precision = 0;  // decimals of a double field
};

struct ContenutoShapefile {
    int tipo = kFormaNulla;
    std::vector<CampoShape> campi;
    std::vector<Forma> forme;
    std::vector<std::vector<QVariant>> valori;  // [shape][field]
    std::string wktSistema;  // coordinate system of the .prj, empty when none
};

}  // namespace zentavo::mappa
