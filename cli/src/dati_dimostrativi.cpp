/*
 * Writes a small self-contained data folder for demonstrations. `GeneraDatiDimostrativi` writes a
 * synthetic hazard grid as CSV, a municipality table as CSV, and municipality, province and region
 * boundary shapefiles built from the rectangles in `kComuni`, then lake and river layers. Province
 * and region outlines are the bounding rectangles of their municipalities, so the three boundary
 * layers agree with each other and with the table.
 */
#include "zentavo/cli/dati_dimostrativi.hpp"

#include <ogr_geometry.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/importa_griglia.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/stati_limite.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

// Bounds in degrees of longitude and latitude.
struct Rettangolo {
    double lonMin, latMin, lonMax, latMax;
};

struct ComuneDemo {
    // Codes and names kept as text, as the table and the shapefile attributes store them.
    const char *istat, *nome, *codProv, *provincia, *sigla, *codReg, *regione;
    double lon, lat;
    // Altitude as text, written as it stands; an empty one leaves the table's last column blank.
    const char *alt;
    // Both the boundary polygon and the source of the province and region outlines; two entries
    // named Castello lie in different provinces.
    Rettangolo area;
};

// In list order (by ISTAT code); the shapefile holds them in reverse order,
// so that a record's shape number differs from its row number.
const std::vector<ComuneDemo> kComuni = {
    {"022205", "Trento", "022", "Trento", "TN", "04", "Trentino-Alto Adige/Südtirol", 11.1211, 46.0679, "194",
     {11.0, 45.95, 11.25, 46.2}},
    {"031022", "Savogna d'Isonzo-Sovodnje ob Soči", "031", "Gorizia", "GO", "06", "Friuli-Venezia Giulia", 13.55,
     45.9, "50", {13.45, 45.8, 13.65, 46.0}},
    {"031900", "Castello", "031", "Gorizia", "GO", "06", "Friuli-Venezia Giulia", 13.55, 46.05, "120",
     {13.45, 46.0, 13.65, 46.1}},
    {"058091", "Roma", "058", "Roma", "RM", "12", "Lazio", 12.483667, 41.89277, "20", {12.35, 41.75, 12.65, 42.05}},
    {"058900", "Castello", "058", "Roma", "RM", "12", "Lazio", 12.5, 42.12, "310", {12.35, 42.05, 12.65, 42.2}},
    {"058901", "Città Demo", "058", "Roma", "RM", "12", "Lazio", 12.8, 41.9, "", {12.65, 41.75, 12.95, 42.05}},
};

OGRPolygon Poligono(const Rettangolo &r)
{
    // The ring runs clockwise in longitude and latitude and closes by repeating its first corner.
    OGRLinearRing anello;
    anello.addPoint(r.lonMin, r.latMin);
    anello.addPoint(r.lonMin, r.latMax);
    anello.addPoint(r.lonMax, r.latMax);
    anello.addPoint(r.lonMax, r.latMin);
    anello.addPoint(r.lonMin, r.latMin);
    OGRPolygon p;
    p.addRing(&anello);
    return p;
}

Rettangolo Unione(const Rettangolo &a, const Rettangolo &b)
{
    return {std::min(a.lonMin, b.lonMin), std::min(a.latMin, b.latMin), std::max(a.lonMax, b.lonMax),
            std::max(a.latMax, b.latMax)};
}

// The smallest rectangle around every municipality whose `chiave` is `valore`.
Rettangolo AreaDi(const char *ComuneDemo::*chiave, const std::string &valore)
{
    // Starts inverted, so the first matching area is taken as it is; for `codProv` "031" the
    // result is 13.45–13.65 by 45.8–46.1, and with no match the inverted rectangle is returned.
    Rettangolo r{1e9, 1e9, -1e9, -1e9};
    for (const ComuneDemo &c : kComuni)
        if (valore == c.*chiave) r = Unione(r, c.area);
    return r;
}

void ScriveTesto(const fs::path &percorso, const std::string &testo)
{
    // Creates missing folders first, then writes the whole text atomically.
    fs::create_directories(percorso.parent_path());
    archivio::ScriveFileAtomico(percorso, std::vector<uint8_t>(testo.begin(), testo.end()));
}

std::string Numero(const char *formato, double v)
{
    char b[32];
    // Output beyond 31 characters is truncated, which the formats used here never reach.
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

// 107 columns of 101 points, 0.065° by 0.05° (about 5.5 km, the decree's
// spacing), cut at 10,751 points, listed by longitude then latitude.
void ScriveGriglia(const fs::path &cartella)
{
    // One column group of ag, F0 and Tc for each reference return period, in the order of
    // `kTempiRitornoRif`.
    std::string csv = "ID,LON,LAT";
    for (const int32_t T : engine::kTempiRitornoRif) {
        const std::string t = std::to_string(T);
        csv += ",ag_" + t + ",F0_" + t + ",Tc_" + t;
    }
    csv += '\n';
    for (int k = 0; k < engine::kPuntiGriglia; ++k) {
        // `k / 101` is the column and `k % 101` the row: point 102 lies at lon 8.065, lat 41.55;
        // IDs start at 1000.
        const double lon = 8.0 + 0.065 * (k / 101), lat = 41.5 + 0.05 * (k % 101);
        // A smooth field of the 475-year value between about 0.7 and 2.3 that varies over the map.
        const double ag475 = 1.5 + 0.8 * std::sin(lon * 1.3) * std::cos(lat * 0.9);
        csv += std::to_string(1000 + k) + "," + Numero("%.6f", lon) + "," + Numero("%.6f", lat);
        for (const int32_t T : engine::kTempiRitornoRif) {
            // Logarithmic position of `T` between 30 years (0) and 2475 years (1), which makes F0
            // and Tc grow with the return period.
            const double rapporto = std::log(T / 30.0) / std::log(2475.0 / 30.0);
            // ag equals `ag475` at 475 years and scales as `(T/475)^0.4`, so it rises steadily
            // with the return period.
            csv += "," + Numero("%.5g", ag475 * std::pow(T / 475.0, 0.4)) + "," +
                   Numero("%.5g", 2.4 + 0.1 * std::cos(lon) + 0.1 * rapporto) + "," +
                   Numero("%.5g", 0.25 + 0.1 * rapporto + 0.02 * std::sin(lat));
        }
        csv += '\n';
    }
    ScriveTesto(cartella / kTabellaGriglia, csv);
}

void ScriveComuni(const fs::path &cartella)
{
    std::string csv = "istat,nome,regione,provincia,sigla,lon,lat,alt\n";
    for (const ComuneDemo &c : kComuni)
        csv += std::string(c.istat) + ",\"" + c.nome + "\"," + c.regione + "," + c.provincia + "," + c.sigla + "," +
               Numero("%.6f", c.lon) + "," + Numero("%.6f", c.lat) + "," + c.alt + "\n";
    ScriveTesto(cartella / "comuni/comuni.csv", csv);

    const std::vector<DefinizioneCampo> campiComuni = {{"istat"}, {"nome"}, {"cod_prov"}, {"provincia"},
                                                        {"sigla"}, {"cod_reg"}, {"regione"}};
    ScrittoreShape comuni(cartella / "confini/comuni.shp", wkbPolygon, campiComuni, "UTF-8");
    for (auto c = kComuni.rbegin(); c != kComuni.rend(); ++c)
        comuni.Aggiunge(Poligono(c->area), {c->istat, c->nome, c->codProv, c->provincia, c->sigla, c->codReg, c->regione});
    comuni.Chiude();

    ScrittoreShape province(cartella / "confini/province.shp", wkbPolygon,
                            {{"cod_prov"}, {"nome"}, {"sigla"}, {"cod_reg"}, {"regione"}}, "UTF-8");
    // One feature per province: the outline joins all its municipalities, and the attributes come
    // from the first municipality listed with that code.
    for (const char *cod : {"022", "031", "058"})
        for (const ComuneDemo &c : kComuni)
            if (std::string(c.codProv) == cod) {
                province.Aggiunge(Poligono(AreaDi(&ComuneDemo::codProv, cod)),
                                  {c.codProv, c.provincia, c.sigla, c.codReg, c.regione});
                break;
            }
    province.Chiude();

    ScrittoreShape regioni(cartella / "confini/regioni.shp", wkbPolygon, {{"cod_reg"}, {"nome"}}, "UTF-8");
    // Regions are built the same way, with code and name only.
    for (const char *cod : {"04", "06", "12"})
        for (const ComuneDemo &c : kComuni)
            if (std::string(c.codReg) == cod) {
                regioni.Aggiunge(Poligono(AreaDi(&ComuneDemo::codReg, cod)), {c.codReg, c.regione});
                break;
            }
    regioni.Chiude();
}

void ScriveDettagli(const fs::path &cartella)
{
    // `scalerank` is an integer field of width 9; the other fields are text.
    const std::vector<DefinizioneCampo> campi = {{"nome"}, {"tipo"}, {"scalerank", OFTInteger, 9, 0}, {"fonte"}};
    ScrittoreShape laghi(cartella / "dettagli/laghi.shp", wkbPolygon, campi, "UTF-8");
    laghi.Aggiunge(Poligono({12.2, 42.1, 12.3, 42.2}), {"Lago Demo", "Lake", "3", "dimostrativo"});
    laghi.Chiude();
    ScrittoreShape fiumi(cartella / "dettagli/fiumi.shp", wkbLineString, campi, "UTF-8");
    OGRLineString linea;
    linea.addPoint(12.0, 42.5);
    linea.addPoint(12.5, 41.8);
    fiumi.Aggiunge(linea, {"Fiume Demo", "River", "2", "dimostrativo"});
    fiumi.Chiude();
}

}  // namespace

void GeneraDatiDimostrativi(const fs::path &cartella)
{
    // Each writer creates its files independently, so the order only decides which file a failure
    // leaves missing.
    ScriveGriglia(cartella);
    ScriveComuni(cartella);
    ScriveDettagli(cartella);
}

}  // namespace zentavo::cli
