// GDAL/OGR underneath the shapefile object. Shapes keep the file's record
// order, which the dialog relies on (shape k of the grid layer is grid point k).
#include "controllo/shapefile_ogr.hpp"

#include "controllo/errori_gdal.hpp"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>

namespace zentavo::mappa {

namespace fs = std::filesystem;

namespace {

// Both public entry points call this first; call_once runs GDALAllRegister a single time per
// process, even if a read and a write start together on different threads.
void RegistraGdal() {
    static std::once_flag fatto;
    std::call_once(fatto, [] { GDALAllRegister(); });
}

// wkbFlatten drops the Z and M flags, so 3D types map like their 2D ones. Single and multi lines
// share one type, as do polygons and multipolygons; anything else becomes kFormaNulla.
int TipoFormaDa(OGRwkbGeometryType tipo) {
    switch (wkbFlatten(tipo)) {
    case wkbPoint: return kFormaPunto;
    case wkbMultiPoint: return kFormaMultiPunto;
    case wkbLineString:
    case wkbMultiLineString: return kFormaLinea;
    case wkbPolygon:
    case wkbMultiPolygon: return kFormaPoligono;
    default: return kFormaNulla;
    }
}

OGRwkbGeometryType TipoOgrDa(int tipoForma) {
    switch (tipoForma) {
    case kFormaPunto: return wkbPoint;
    case kFormaMultiPunto: return wkbMultiPoint;
    case kFormaLinea: return wkbLineString;
    case kFormaPoligono: return wkbPolygon;
    default: return wkbUnknown;
    }
}

// Each curve opens a new part of the shape, its vertices copied in file order.
void AggiungiParte(const OGRSimpleCurve &curva, Forma &forma) {
    forma.NuovaParte();
    for (int i = 0; i < curva.getNumPoints(); ++i) forma.InsertPoint(curva.getX(i), curva.getY(i));
}

// Collections recurse and flatten into parts of one Forma: a multipolygon of two polygons with one
// and two rings gives three parts. Points go into the current part rather than opening one.
void AggiungiGeometria(const OGRGeometry &geometria, Forma &forma) {
    switch (wkbFlatten(geometria.getGeometryType())) {
    case wkbPoint: {
        const auto &punto = *geometria.toPoint();
        if (!punto.IsEmpty()) forma.InsertPoint(punto.getX(), punto.getY());
        break;
    }
    case wkbLineString:
    case wkbLinearRing:
        AggiungiParte(*geometria.toSimpleCurve(), forma);
        break;
    case wkbPolygon:
        for (const auto *anello : *geometria.toPolygon()) AggiungiParte(*anello, forma);
        break;
    case wkbMultiPoint:
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (const auto *parte : *geometria.toGeometryCollection()) AggiungiGeometria(*parte, forma);
        break;
    default:
        break;  // curved or exotic geometries: the shapefile format never holds them
    }
}

// An unset or null field reads as a null QVariant, which the writer in turn leaves unset. Integers
// are read as 64-bit so both OFTInteger and OFTInteger64 fit.
QVariant ValoreCella(const OGRFeature &elemento, int campo, int tipo) {
    if (!elemento.IsFieldSetAndNotNull(campo)) return {};
    switch (tipo) {
    case kCampoIntero: return QVariant(static_cast<qlonglong>(elemento.GetFieldAsInteger64(campo)));
    case kCampoDouble: return QVariant(elemento.GetFieldAsDouble(campo));
    default: return QVariant(QString::fromUtf8(elemento.GetFieldAsString(campo)));
    }
}

// Dates and any other type are kept as text.
int TipoCampoDa(OGRFieldType tipo) {
    switch (tipo) {
    case OFTInteger:
    case OFTInteger64: return kCampoIntero;
    case OFTReal: return kCampoDouble;
    default: return kCampoTesto;
    }
}

// With this deleter every early return closes the dataset through GDALClose.
struct ChiudiDataset {
    void operator()(GDALDataset *ds) const { GDALClose(ds); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, ChiudiDataset>;

}  // namespace

namespace {

// False as soon as any vertex has a NaN or infinite coordinate.
bool CoordinateNumeriche(const Forma &forma) {
    for (const auto &parte : forma.Parti())
        for (const QPointF &p : parte)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return false;
    return true;
}

// GDAL opens a shapefile whose .dbf it cannot read without a word, as if
// it had no attributes; a shapefile always has at least one field.
bool AttributiIlleggibili(const std::string &percorso, int campi) {
    // With at least one field the table was read; with none, a .dbf beside the file means the
    // table exists but was not read. Both cases of the extension are tried for case-sensitive file
    // systems.
    if (campi > 0) return false;
    std::error_code ec;
    for (const char *estensione : {".dbf", ".DBF"})
        if (fs::exists(fs::path(percorso).replace_extension(estensione), ec)) return true;
    return false;
}

// Joins each finding with "; " and returns empty when there is none, so a sound file leaves danno
// empty. With 10 records declared and 8 read the finding is "letti 8 elementi dei 10 dichiarati";
// a negative count means the header gave none and is not compared.
std::string DescriveDanno(const std::string &percorso, GIntBig attesi, GIntBig letti, std::size_t nonNumeriche,
                          bool attributiIlleggibili, const RaccoltaErroriGdal &errori) {
    std::string motivi;
    const auto aggiunge = [&](const std::string &motivo) { motivi += (motivi.empty() ? "" : "; ") + motivo; };
    if (attributiIlleggibili) aggiunge("tabella degli attributi (.dbf) illeggibile");
    if (attesi >= 0 && letti < attesi)
        aggiunge("letti " + std::to_string(letti) + " elementi dei " + std::to_string(attesi) + " dichiarati");
    if (nonNumeriche > 0)
        aggiunge(std::to_string(nonNumeriche) + " forme con coordinate non numeriche, omesse");
    if (errori.Errori() > 0) {
        std::string messaggi;
        for (const std::string &m : errori.Messaggi()) messaggi += (messaggi.empty() ? "" : " / ") + m;
        // More errors counted than messages kept: " / ..." marks the ones left out.
        if (errori.Errori() > errori.Messaggi().size()) messaggi += " / ...";
        aggiunge(std::to_string(errori.Errori()) + " errori di lettura (" + messaggi + ")");
    }
    if (motivi.empty()) return {};
    return "Shapefile danneggiato, contenuto parziale: " + percorso + ": " + motivi;
}

}  // namespace

bool LeggeShapefileOgr(const std::string &percorso, ContenutoShapefile &contenuto, std::string &errore,
                       std::string &danno) {
    RegistraGdal();
    // Declared first: it also hears what closing the dataset reports.
    RaccoltaErroriGdal errori;
    // The null-terminated driver list restricts opening to the shapefile driver, so other vector
    // formats are refused.
    const char *driver[] = {"ESRI Shapefile", nullptr};
    DatasetPtr ds(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, driver));
    if (!ds || ds->GetLayerCount() < 1) {
        errore = "Impossibile aprire lo shapefile " + percorso;
        // The first GDAL message heard, if any, is added as the detail.
        if (!errori.Messaggi().empty()) errore += ": " + errori.Messaggi().front();
        return false;
    }
    OGRLayer *layer = ds->GetLayer(0);
    ContenutoShapefile letto;
    // The shape type comes from the layer, not from each feature.
    letto.tipo = TipoFormaDa(layer->GetGeomType());
    if (const OGRSpatialReference *srs = layer->GetSpatialRef()) {
        char *wkt = nullptr;
        // exportToWkt allocates through CPL, so the string is released with CPLFree whether or not
        // the export succeeded.
        if (srs->exportToWkt(&wkt) == OGRERR_NONE && wkt) letto.wktSistema = wkt;
        CPLFree(wkt);
    }
    OGRFeatureDefn *definizione = layer->GetLayerDefn();
    for (int i = 0; i < definizione->GetFieldCount(); ++i) {
        const OGRFieldDefn *campo = definizione->GetFieldDefn(i);
        letto.campi.push_back({campo->GetNameRef(), TipoCampoDa(campo->GetType()), campo->GetWidth(),
                               campo->GetPrecision()});
    }
    // The records the header counts (the .shx for a shapefile), without reading them.
    const GIntBig attesi = layer->GetFeatureCount(FALSE);
    std::size_t nonNumeriche = 0;
    layer->ResetReading();
    for (auto &elemento : *layer) {
        Forma forma(letto.tipo);
        if (const OGRGeometry *geometria = elemento->GetGeometryRef()) AggiungiGeometria(*geometria, forma);
        // A shape with a non-finite coordinate is replaced by an empty one of the layer's type,
        // not dropped, so shape k, row k and record k still match.
        if (!CoordinateNumeriche(forma)) {
            forma = Forma(letto.tipo);
            ++nonNumeriche;
        }
        letto.forme.push_back(std::move(forma));
        std::vector<QVariant> riga;
        riga.reserve(letto.campi.size());
        for (int i = 0; i < static_cast<int>(letto.campi.size()); ++i)
            riga.push_back(ValoreCella(*elemento, i, letto.campi[i].Type));
        letto.valori.push_back(std::move(riga));
    }
    // Closing before the report lets errori, declared earlier, count what closing reports as well.
    ds.reset();
    danno = DescriveDanno(percorso, attesi, static_cast<GIntBig>(letto.forme.size()), nonNumeriche,
                          AttributiIlleggibili(percorso, static_cast<int>(letto.campi.size())), errori);
    // The output is assigned only here, after a full read; every earlier failure leaves it
    // untouched.
    contenuto = std::move(letto);
    return true;
}

namespace {

// A shape with no parts gives null, and its record is then written without geometry. A point type
// uses only the first vertex of the first part.
std::unique_ptr<OGRGeometry> GeometriaDa(const Forma &forma, int tipo) {
    const auto &parti = forma.Parti();
    if (parti.empty()) return nullptr;
    switch (tipo) {
    case kFormaPunto:
        return std::make_unique<OGRPoint>(parti[0].at(0).x(), parti[0].at(0).y());
    case kFormaMultiPunto: {
        auto multi = std::make_unique<OGRMultiPoint>();
        for (const auto &parte : parti)
            for (const auto &p : parte) multi->addGeometryDirectly(new OGRPoint(p.x(), p.y()));
        return multi;
    }
    case kFormaLinea: {
        auto multi = std::make_unique<OGRMultiLineString>();
        for (const auto &parte : parti) {
            auto linea = std::make_unique<OGRLineString>();
            for (const auto &p : parte) linea->addPoint(p.x(), p.y());
            multi->addGeometryDirectly(linea.release());
        }
        // A single part is written as a plain line string; it is cloned because getGeometryRef
        // returns a geometry the collection still owns and frees on return.
        if (multi->getNumGeometries() == 1) return std::unique_ptr<OGRGeometry>(multi->getGeometryRef(0)->clone());
        return multi;
    }
    case kFormaPoligono: {
        // Each part is one ring; OGR sorts them into outer rings and holes.
        std::vector<OGRGeometry *> anelli;
        for (const auto &parte : parti) {
            // Each ring is wrapped in its own polygon because organizePolygons takes polygons,
            // takes ownership of them and returns a polygon or multipolygon; closeRings appends
            // the first vertex when the ring does not end on it.
            auto *poligono = new OGRPolygon();
            auto *anello = new OGRLinearRing();
            for (const auto &p : parte) anello->addPoint(p.x(), p.y());
            anello->closeRings();
            poligono->addRingDirectly(anello);
            anelli.push_back(poligono);
        }
        return std::unique_ptr<OGRGeometry>(OGRGeometryFactory::organizePolygons(
            anelli.data(), static_cast<int>(anelli.size()), nullptr, nullptr));
    }
    default:
        return nullptr;
    }
}

// Integers are written as 32-bit OFTInteger even though they are read as 64-bit values.
OGRFieldType TipoOgrCampo(int tipo) {
    switch (tipo) {
    case kCampoIntero: return OFTInteger;
    case kCampoDouble: return OFTReal;
    default: return OFTString;
    }
}

bool ScriveNellaCartella(const fs::path &cartella, const std::string &nome, const ContenutoShapefile &contenuto,
                         std::string &errore) {
    GDALDriver *driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (!driver) {
        errore = "Driver shapefile non disponibile";
        return false;
    }
    // The dataset is the directory itself, with no raster size or band type; the layer name
    // becomes the stem of the files created inside it.
    DatasetPtr ds(driver->Create(cartella.string().c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds) {
        errore = "Impossibile creare lo shapefile in " + cartella.string();
        return false;
    }
    OGRSpatialReference sistema;
    const bool conSistema = !contenuto.wktSistema.empty() &&
                            sistema.importFromWkt(contenuto.wktSistema.c_str()) == OGRERR_NONE;
    // Strings are stored as the UTF-8 bytes of each QString.
    const char *opzioni[] = {"ENCODING=UTF-8", nullptr};
    OGRLayer *layer = ds->CreateLayer(nome.c_str(), conSistema ? &sistema : nullptr,
                                      TipoOgrDa(contenuto.tipo), const_cast<char **>(opzioni));
    if (!layer) {
        errore = "Impossibile creare il layer " + nome;
        return false;
    }
    for (const auto &campo : contenuto.campi) {
        OGRFieldDefn definizione(campo.Name.c_str(), TipoOgrCampo(campo.Type));
        // A width or precision of zero leaves the driver's default.
        if (campo.Width > 0) definizione.SetWidth(campo.Width);
        if (campo.Precision > 0) definizione.SetPrecision(campo.Precision);
        if (layer->CreateField(&definizione) != OGRERR_NONE) {
            errore = "Impossibile creare il campo " + campo.Name;
            return false;
        }
    }
    for (size_t k = 0; k < contenuto.forme.size(); ++k) {
        OGRFeature elemento(layer->GetLayerDefn());
        if (auto geometria = GeometriaDa(contenuto.forme[k], contenuto.tipo))
            elemento.SetGeometryDirectly(geometria.release());
        for (size_t i = 0; i < contenuto.campi.size(); ++i) {
            const QVariant &valore = contenuto.valori[k][i];
            // Null values stay unset, which the reader turns back into null.
            if (valore.isNull()) continue;
            switch (contenuto.campi[i].Type) {
            case kCampoIntero: elemento.SetField(static_cast<int>(i), static_cast<GIntBig>(valore.toLongLong())); break;
            case kCampoDouble: elemento.SetField(static_cast<int>(i), valore.toDouble()); break;
            default: elemento.SetField(static_cast<int>(i), valore.toString().toUtf8().constData()); break;
            }
        }
        if (layer->CreateFeature(&elemento) != OGRERR_NONE) {
            errore = "Impossibile scrivere la forma " + std::to_string(k);
            return false;
        }
    }
    ds->FlushCache();
    // Closing writes the headers and the index; a failure shows up as an error.
    CPLErrorReset();
    ds.reset();
    if (CPLGetLastErrorType() >= CE_Failure) {
        errore = "Errore di scrittura dello shapefile " + nome + ": " + CPLGetLastErrorMsg();
        return false;
    }
    return true;
}

}  // namespace

// Writes into a hidden directory with a random suffix beside the target, then moves each file
// produced over the target's; a failed write leaves the target's files as they were, and
// concurrent writes of one name use different directories.
bool ScriveShapefileOgr(const std::string &percorso, const ContenutoShapefile &contenuto, std::string &errore) {
    RegistraGdal();
    const fs::path destinazione(percorso);
    // For "rete.shp" the folder is "." and the stem "rete"; for "/d/rete.shp" the folder is "/d".
    const fs::path cartella = destinazione.parent_path().empty() ? fs::path(".") : destinazione.parent_path();
    const std::string nome = destinazione.stem().string();
    std::random_device casuale;
    const fs::path temporanea = cartella / (".shp-" + nome + "-" + std::to_string(casuale()));
    std::error_code ec;
    fs::create_directory(temporanea, ec);
    if (ec) {
        errore = "Impossibile scrivere in " + cartella.string() + ": " + ec.message();
        return false;
    }
    bool riuscito = ScriveNellaCartella(temporanea, nome, contenuto, errore);
    if (riuscito) {
        // Stale companions of an earlier file (a .prj the new one lacks) would
        // describe the new file wrongly.
        for (const char *estensione : {".prj", ".cpg"}) {
            // A .prj or .cpg the new write did not produce is removed from the target, so an
            // earlier one cannot describe the new file.
            if (!fs::exists(temporanea / (nome + estensione))) fs::remove(fs::path(destinazione).replace_extension(estensione), ec);
        }
        for (const auto &voce : fs::directory_iterator(temporanea)) {
            // Files renamed before a failure stay in place.
            fs::rename(voce.path(), cartella / voce.path().filename(), ec);
            if (ec) {
                errore = "Impossibile sostituire " + (cartella / voce.path().filename()).string() + ": " + ec.message();
                riuscito = false;
                break;
            }
        }
    }
    // The temporary directory goes in every case, with whatever was not moved.
    fs::remove_all(temporanea, ec);
    return riuscito;
}

}  // namespace zentavo::mappa
