/*
 * Turns two shapefiles of one folder into the archive's boundary tables: the municipal one into
 * numbered shapes made of point rings, the provincial one into pairs of province code and name.
 * ScriveTabelleConfini runs the municipal pass before the provincial one. Each pass opens its
 * shapefile with ApreShape, takes its single layer with StratoUnico, reads every feature from the
 * first, and hands the whole list to the archive writer. The writer puts its file in the same
 * folder.
 */
#include "zentavo/cli/tabelle_confini.hpp"

#include <ogrsf_frmts.h>

#include <vector>

#include "zentavo/archivio/confini_comuni.hpp"
#include "zentavo/archivio/sigle_province.hpp"
#include "zentavo/cli/importa_confini.hpp"
#include "zentavo/cli/strati_shape.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

// Only appends, so the rings of every part of a multipolygon end up in one flat list after those
// already there. Each ring becomes its own list of x,y pairs.
void AggiungeAnelli(const OGRPolygon &poligono, std::vector<std::vector<archivio::PuntoConfine>> &anelli)
{
    for (const OGRLinearRing *anello : poligono) {
        std::vector<archivio::PuntoConfine> punti;
        punti.reserve(static_cast<std::size_t>(anello->getNumPoints()));
        for (int i = 0; i < anello->getNumPoints(); ++i) punti.push_back({anello->getX(i), anello->getY(i)});
        anelli.push_back(std::move(punti));
    }
}

archivio::FormaConfine Forma(const OGRFeature &f)
{
    archivio::FormaConfine forma;
    forma.numero = f.GetFID();
    // A feature with no geometry, or of any type other than polygon or multipolygon, still yields
    // a shape with its number but no rings. wkbFlatten drops the 2.5D flag, so Z polygons count as
    // polygons.
    if (const OGRGeometry *g = f.GetGeometryRef()) {
        const OGRwkbGeometryType tipo = wkbFlatten(g->getGeometryType());
        if (tipo == wkbPolygon)
            AggiungeAnelli(*g->toPolygon(), forma.anelli);
        else if (tipo == wkbMultiPolygon)
            for (const OGRPolygon *parte : g->toMultiPolygon()) AggiungeAnelli(*parte, forma.anelli);
    }
    return forma;
}

void ScriveConfini(const fs::path &cartella)
{
    const fs::path shp = cartella / kShapeComuni;
    auto dataset = ApreShape(shp);
    OGRLayer &strato = StratoUnico(*dataset, shp);
    std::vector<archivio::FormaConfine> forme;
    strato.ResetReading();
    while (OGRFeature *f = strato.GetNextFeature()) {
        forme.push_back(Forma(*f));
        // GetNextFeature hands over ownership, so each feature is destroyed once it has been
        // copied.
        OGRFeature::DestroyFeature(f);
    }
    archivio::ScriveConfiniComuni(cartella / archivio::kNomeFileConfiniComuni, forme);
}

void ScriveSigle(const fs::path &cartella)
{
    const fs::path shp = cartella / kShapeProvince;
    auto dataset = ApreShape(shp);
    OGRLayer &strato = StratoUnico(*dataset, shp);
    // GetFieldIndex gives -1 for a missing field. In that case no feature is read, and an empty
    // table is still written.
    const int campoSigla = strato.GetLayerDefn()->GetFieldIndex("SIGLA");
    const int campoNome = strato.GetLayerDefn()->GetFieldIndex("PROVINCIA");
    std::vector<archivio::SiglaProvincia> sigle;
    if (campoSigla >= 0 && campoNome >= 0) {
        strato.ResetReading();
        while (OGRFeature *f = strato.GetNextFeature()) {
            sigle.push_back({f->GetFieldAsString(campoSigla), f->GetFieldAsString(campoNome)});
            OGRFeature::DestroyFeature(f);
        }
    }
    archivio::ScriveSigleProvince(cartella / archivio::kNomeFileSigleProvince, sigle);
}

}  // namespace

void ScriveTabelleConfini(const fs::path &cartella)
{
    ScriveConfini(cartella);
    ScriveSigle(cartella);
}

}  // namespace zentavo::cli
