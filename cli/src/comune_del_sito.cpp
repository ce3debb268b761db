#include "zentavo/cli/comune_del_sito.hpp"

#include <ogrsf_frmts.h>

#include <set>

#include "zentavo/archivio/database_comuni.hpp"
#include "zentavo/cli/importa_confini.hpp"
#include "zentavo/cli/strati_shape.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/testo/codifiche.hpp"
#include "zentavo/testo/stringa_corta.hpp"

namespace zentavo::cli {
namespace fs = std::filesystem;
namespace {

// Shape indices (the layer's feature ids) whose geometry contains the point;
// the spatial filter keeps the exact test to the few shapes around it.
std::set<GIntBig> FormeCheContengono(OGRLayer &strato, double lon, double lat)
{
    OGRPoint punto(lon, lat);
    strato.SetSpatialFilter(&punto);
    strato.ResetReading();
    std::set<GIntBig> forme;
    while (OGRFeature *f = strato.GetNextFeature()) {
        if (const OGRGeometry *g = f->GetGeometryRef(); g && g->Contains(&punto)) forme.insert(f->GetFID());
        OGRFeature::DestroyFeature(f);
    }
    strato.SetSpatialFilter(nullptr);
    return forme;
}

}  // namespace

std::string ComuneCheContiene(const fs::path &cartella, double lon, double lat)
{
    const fs::path shp = cartella / kShapeComuni;
    if (!fs::is_regular_file(shp)) return {};
    try {
        auto dataset = ApreShape(shp);
        const std::set<GIntBig> forme = FormeCheContengono(StratoUnico(*dataset, shp), lon, lat);
        if (forme.empty()) return {};
        for (const TCoordComune &c : LeggeDatabaseComuni(cartella))
            if (forme.count(c.Id_sf_COM)) return testo::Utf8DaWindows1252(testo::LeggeStringaCorta(c.Nome));
    } catch (const ErroreZentavo &) {
        // The name is a courtesy of the report; the numbers do not need it.
    }
    return {};
}

}  // namespace zentavo::cli
