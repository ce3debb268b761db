// Reading and writing ESRI shapefiles through GDAL/OGR for the importers.
// Every layer the importers write is WGS84 geographic (EPSG:4326) with its
// attribute table in Windows-1252 (the ".cpg" says so), the code page of the
// municipality database, so that names compare byte for byte everywhere.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ogr_core.h>

class GDALDataset;
class OGRFeature;
class OGRLayer;
class OGRGeometry;

namespace zentavo::cli {

struct ChiudiDataset {
    void operator()(GDALDataset *d) const;
};
using DatasetGdal = std::unique_ptr<GDALDataset, ChiudiDataset>;

// Opens a shapefile for reading; throws ErroreZentavo(ZENTAVO_ERR_FILE).
DatasetGdal ApreShape(const std::filesystem::path &percorso);
// The one layer of an opened shapefile.
OGRLayer &StratoUnico(GDALDataset &dataset, const std::filesystem::path &percorso);

// One attribute of an output layer. Values are given as text: UTF-8 that is
// representable in Windows-1252 (pass names through NomeUniforme), or the
// text of a number for numeric fields.
struct DefinizioneCampo {
    std::string nome;
    OGRFieldType tipo = OFTString;
    int larghezza = 100;
    int precisione = 0;
};

// A field of a copied layer and how to fill it from the source feature.
struct CampoUscita {
    DefinizioneCampo definizione;
    std::function<std::string(const OGRFeature &)> valore;
};

// A new shapefile of one layer, fields in the given order. Throws
// ErroreZentavo(ZENTAVO_ERR_FILE) when it cannot be created.
class ScrittoreShape {
public:
    // `codifica`: the attribute table's code page, as GDAL names it.
    ScrittoreShape(const std::filesystem::path &percorso, OGRwkbGeometryType tipo,
                   const std::vector<DefinizioneCampo> &campi, const std::string &codifica = "CP1252");
    ~ScrittoreShape();
    ScrittoreShape(const ScrittoreShape &) = delete;
    ScrittoreShape &operator=(const ScrittoreShape &) = delete;

    // Appends one shape with one value per field, in field order.
    void Aggiunge(const OGRGeometry &geometria, const std::vector<std::string> &valori);
    // Writes every file to disk; throws ErroreZentavo on failure.
    void Chiude();

private:
    std::filesystem::path percorso_;
    DatasetGdal dataset_;
    OGRLayer *strato_ = nullptr;
};

// Copies every shape of `origine`, in order, into a new shapefile with the
// given fields. Returns the number of shapes.
long CopiaStrato(OGRLayer &origine, const std::filesystem::path &destinazione, const std::vector<CampoUscita> &campi);

// The same fields as the source layer, text passed through NomeUniforme.
std::vector<CampoUscita> CampiComeOrigine(OGRLayer &origine);

// A text field filled from a source field, made representable in
// Windows-1252 and optionally transformed.
CampoUscita CampoTesto(const std::string &nome, const std::string &campoOrigine,
                       std::function<std::string(std::string)> trasforma = {});

// `utf8` made representable in Windows-1252 and back in UTF-8: the one form
// of a name that the shapefiles and the municipality database share.
std::string NomeUniforme(const std::string &utf8);

}  // namespace zentavo::cli
