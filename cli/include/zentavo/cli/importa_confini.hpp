// The administrative layers of the map and the municipality database, built
// together so that every record's shape numbers are those of its own shapes.
//
// Source (a data folder): "confini/regioni.shp" (cod_reg, nome),
// "confini/province.shp" (cod_prov, nome, sigla, cod_reg, regione),
// "confini/comuni.shp" (istat, nome, cod_prov, ...) and "comuni/comuni.csv"
// (istat, nome, regione, provincia, sigla, lon, lat, alt; WGS84).
//
// Result (attribute fields counted from 0, the columns the dialog reads):
//   Shape/regioni2010/reg2010_s.shp    0 COD_REG, 1 REGIONE (upper case), 2 NOME
//   Shape/province2010/prov2010_s.shp  0 COD_PROV, 1 COD_REG, 2 PROVINCIA, 3 SIGLA, 4 REGIONE
//   Shape/comuni2010/com2010_s.shp     0 PRO_COM, 1 COD_PROV, 2 COD_REG, 3 SIGLA, 4 PROVINCIA,
//                                      5 REGIONE, 6 COMUNE
// shapes in the order of the source layers; and "CoorCom2.dat"/"CoorCom.dat"
// with one record per row of the list, in the list's order.
//
// Region names are those of the dialog's fixed region list ("Trentino-Alto
// Adige", not the bilingual official form); the region layer holds them with
// a..z turned into A..Z, the rule by which the dialog compares them. Every
// name is made representable in Windows-1252 the same way in all files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zentavo::cli {

inline constexpr const char *kShapeRegioni = "Shape/regioni2010/reg2010_s.shp";
inline constexpr const char *kShapeProvince = "Shape/province2010/prov2010_s.shp";
inline constexpr const char *kShapeComuni = "Shape/comuni2010/com2010_s.shp";

// The name a region has in the dialog's fixed list, for an official name
// (exact, or the part before "/" of a bilingual form). Throws
// ErroreZentavo(ZENTAVO_ERR_FORMATO) for a name the list does not know.
std::string RegioneElenco(std::string_view nomeUfficiale);

struct RiepilogoConfini {
    long regioni = 0, province = 0, comuni = 0;
    long senzaAltitudine = 0;  // records whose Alt is NaN (unknown)
};

// Writes the three layers and the two database files under `destinazione`.
RiepilogoConfini ImportaConfini(const std::filesystem::path &dati, const std::filesystem::path &destinazione);

}  // namespace zentavo::cli
