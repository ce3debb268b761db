/*
 * Reads and writes ESRI shapefiles through GDAL/OGR. It opens a file and takes its single layer,
 * writes a new WGS84 layer field by field, and copies features into a new file with output fields
 * computed for each feature. Each GDAL failure becomes an ErroreZentavo carrying GDAL's last error
 * message, so the calls reset GDAL's error state before the step they check. ScrittoreShape is
 * built, then fed through Aggiunge once per feature, then finished with Chiude, which flushes and
 * reports write errors.
 */
#include "zentavo/cli/strati_shape.hpp"

#include <gdal_priv.h>
#include <ogr_feature.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>


#include "zentavo/archivio/file_binario.hpp"
#include "zentavo/cli/registra_gdal.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/zentavo_dll.h"

namespace zentavo::cli {
namespace {

// GDAL's last message is appended only when it is non-empty.
[[noreturn]] void ErroreShape(const std::string &azione, const std::filesystem::path &percorso)
{
    const char *dettaglio = CPLGetLastErrorMsg();
    throw engine::ErroreZentavo(ZENTAVO_ERR_FILE, "Impossibile " + azione + " lo shapefile \"" + archivio::TestoPercorso(percorso) +
                                              "\"" + (dettaglio && *dettaglio ? std::string(": ") + dettaglio : ""));
}

}  // namespace

// The deleter closes a dataset through GDALClose.
void ChiudiDataset::operator()(GDALDataset *d) const { GDALClose(d); }

// Converts UTF-8 text to Windows-1252 and back again, so the text takes the form it has after that
// round trip.
std::string NomeUniforme(const std::string &utf8) { return testo::Utf8DaWindows1252(testo::Windows1252DaUtf8(utf8)); }

DatasetGdal ApreShape(const std::filesystem::path &percorso)
{
    RegistraGdal();
    // Resetting first keeps a stale message from an earlier call out of this error.
    CPLErrorReset();
    DatasetGdal d(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!d) ErroreShape("aprire", percorso);
    return d;
}

OGRLayer &StratoUnico(GDALDataset &dataset, const std::filesystem::path &percorso)
{
    // A dataset with any number of layers other than one is an error.
    OGRLayer *strato = dataset.GetLayerCount() == 1 ? dataset.GetLayer(0) : nullptr;
    if (!strato) ErroreShape("leggere lo strato del", percorso);
    return *strato;
}

ScrittoreShape::ScrittoreShape(const std::filesystem::path &percorso, OGRwkbGeometryType tipo,
                               const std::vector<DefinizioneCampo> &campi, const std::string &codifica)
    : percorso_(percorso)
{
    RegistraGdal();
    CPLErrorReset();
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (!driver) ErroreShape("creare (driver assente)", percorso);
    std::filesystem::create_directories(percorso.parent_path());
    // An existing shapefile is deleted through the driver before the new one is created.
    if (std::filesystem::exists(percorso)) driver->Delete(percorso.c_str());
    // Any error from the delete is cleared, so only the result of the create is checked.
    CPLErrorReset();
    // The sizes are zero and the data type is GDT_Unknown, so the dataset is vector-only.
    dataset_.reset(driver->Create(percorso.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset_) ErroreShape("creare", percorso);
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    // Axes are kept in longitude, latitude order.
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::string opzioneCodifica = "ENCODING=" + codifica;
    // GDAL option lists end with a null entry, and ENCODING sets the code page of the layer's text
    // fields.
    const char *opzioni[] = {opzioneCodifica.c_str(), nullptr};
    strato_ = dataset_->CreateLayer(percorso.stem().c_str(), &wgs84, tipo, const_cast<char **>(opzioni));
    if (!strato_) ErroreShape("creare lo strato del", percorso);
    for (const DefinizioneCampo &c : campi) {
        OGRFieldDefn definizione(c.nome.c_str(), c.tipo);
        definizione.SetWidth(c.larghezza);
        definizione.SetPrecision(c.precisione);
        if (strato_->CreateField(&definizione) != OGRERR_NONE) ErroreShape("creare il campo " + c.nome + " del", percorso);
    }
}

ScrittoreShape::~ScrittoreShape() = default;

void ScrittoreShape::Aggiunge(const OGRGeometry &geometria, const std::vector<std::string> &valori)
{
    OGRFeature elemento(strato_->GetLayerDefn());
    // Values are set as text by position. Fields beyond the end of `valori` stay unset.
    for (std::size_t i = 0; i < valori.size(); ++i) elemento.SetField(static_cast<int>(i), valori[i].c_str());
    elemento.SetGeometry(&geometria);
    if (strato_->CreateFeature(&elemento) != OGRERR_NONE) ErroreShape("scrivere", percorso_);
}

void ScrittoreShape::Chiude()
{
    CPLErrorReset();
    // Resetting the dataset closes it, and errors raised while flushing or closing surface as a
    // failure-level last error.
    if (dataset_) dataset_->FlushCache();
    dataset_.reset();
    if (CPLGetLastErrorType() >= CE_Failure) ErroreShape("chiudere", percorso_);
}

long CopiaStrato(OGRLayer &origine, const std::filesystem::path &destinazione, const std::vector<CampoUscita> &campi)
{
    std::vector<DefinizioneCampo> definizioni;
    for (const CampoUscita &c : campi) definizioni.push_back(c.definizione);
    // wkbFlatten removes the 2.5D flag, so the output keeps only the basic geometry type.
    ScrittoreShape scrittore(destinazione, wkbFlatten(origine.GetGeomType()), definizioni);
    long n = 0;
    origine.ResetReading();
    std::vector<std::string> valori(campi.size());
    // `n` counts the copied features for error messages and for the return value.
    for (auto &elemento : origine) {
        const OGRGeometry *g = elemento->GetGeometryRef();
        if (!g) ErroreShape("leggere una geometria (elemento " + std::to_string(n) + ") per", destinazione);
        for (std::size_t i = 0; i < campi.size(); ++i) valori[i] = campi[i].valore(*elemento);
        scrittore.Aggiunge(*g, valori);
        ++n;
    }
    scrittore.Chiude();
    return n;
}

CampoUscita CampoTesto(const std::string &nome, const std::string &campoOrigine,
                       std::function<std::string(std::string)> trasforma)
{
    CampoUscita c;
    c.definizione.nome = nome;
    c.valore = [campoOrigine, trasforma](const OGRFeature &f) {
        // The source field is read by name for each feature, and the optional `trasforma` is
        // applied after NomeUniforme.
        std::string v = NomeUniforme(f.GetFieldAsString(campoOrigine.c_str()));
        return trasforma ? trasforma(std::move(v)) : v;
    };
    return c;
}

std::vector<CampoUscita> CampiComeOrigine(OGRLayer &origine)
{
    std::vector<CampoUscita> campi;
    OGRFeatureDefn *definizione = origine.GetLayerDefn();
    for (int i = 0; i < definizione->GetFieldCount(); ++i) {
        const OGRFieldDefn *f = definizione->GetFieldDefn(i);
        CampoUscita c;
        c.definizione = {f->GetNameRef(), f->GetType(), f->GetWidth(), f->GetPrecision()};
        // Each output field captures its source index and copies that field as uniformed text.
        c.valore = [i](const OGRFeature &elemento) { return NomeUniforme(elemento.GetFieldAsString(i)); };
        campi.push_back(std::move(c));
    }
    return campi;
}

}  // namespace zentavo::cli
