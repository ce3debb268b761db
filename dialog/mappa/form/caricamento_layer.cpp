/*
 * Opens each base shapefile under the install folder, adds it to the map and styles it from the
 * display options. Redrawing is suspended for the whole sequence and resumed once at the end. The
 * order of the AddLayer calls is what puts each layer at its HandleLayer value, so the styling
 * calls after each add reach the layer just added. Every Shapefile object is stored in
 * ShapefileBase even when it fails to open, and the paths of the failed files are gathered for the
 * caller.
 */
#include "form/caricamento_layer.hpp"

#include <filesystem>

#include "opzioni/codifica_1252.hpp"

namespace zentavo::mappa {

namespace {

// Returns the object even when Open fails, so the map still gets a layer at that handle. Only the
// relative file name is recorded as missing.
std::shared_ptr<Shapefile> Apri(const std::string &cartella, const char *file, std::vector<std::string> &mancanti) {
    auto sf = std::make_shared<Shapefile>();
    if (!sf->Open(cartella + file)) mancanti.emplace_back(file);
    return sf;
}

// Used for regions, provinces and municipalities: kCampiLayerAmministrativi is indexed by the
// handle, and each of its fields names the option to read for border width, colours, font and
// label colour.
void StileAmministrativo(ControlloMappa &mappa, int layer, const TOpzVis &opz) {
    const CampiLayerAmministrativo &c = kCampiLayerAmministrativi[layer];
    mappa.SetShapeLayerLineWidth(layer, static_cast<float>(libreria::LeggeCampo(opz, c.spessoreBordo)));
    mappa.SetShapeLayerLineColor(layer, libreria::LeggeCampo(opz, c.coloreBordo));
    mappa.SetShapeLayerFillColor(layer, libreria::LeggeCampo(opz, c.coloreRiempimento));
    // The font name from the options goes through Da1252 before the map receives it.
    mappa.LayerFont(layer, Da1252(TestoStringaCorta(libreria::LeggeCampo(opz, c.carattere))),
                    libreria::LeggeCampo(opz, c.dimensioneCarattere));
    mappa.LabelColor(layer, libreria::LeggeCampo(opz, c.coloreEtichette));
}

}  // namespace

std::vector<std::string> CaricaLayer(ControlloMappa &mappa, const std::string &cartella, const TOpzVis &opz,
                                     const VisibilitaIniziale &visibilita, ShapefileBase &base) {
    std::vector<std::string> mancanti;
    // Suspended so the adds and the style changes that follow do not each cause a repaint.
    mappa.SospendiRidisegno();

    base.sf_REG = Apri(cartella, kFileRegioni, mancanti);
    mappa.AddLayer(base.sf_REG, true);
    StileAmministrativo(mappa, kLayerRegioni, opz);

    base.sf_PROV = Apri(cartella, kFileProvince, mancanti);
    mappa.AddLayer(base.sf_PROV, false);
    StileAmministrativo(mappa, kLayerProvince, opz);

    base.sf_COM = Apri(cartella, kFileComuni, mancanti);
    mappa.AddLayer(base.sf_COM, false);
    StileAmministrativo(mappa, kLayerComuni, opz);
    mappa.ImpostaBordiPerDettaglio(kLayerComuni, {kLayerProvince, kLayerRegioni});

    base.sf_Grid = Apri(cartella, kFileGriglia, mancanti);
    mappa.AddLayer(base.sf_Grid, visibilita.griglia);
    mappa.SetShapeLayerPointSize(kLayerGriglia, static_cast<float>(opz.DimPunti));

    // Uses roads.shp when it exists and ITA_roads.shp otherwise. Only the chosen file can be
    // reported as missing.
    const bool stradePrincipali = std::filesystem::exists(cartella + kFileStrade);
    base.sf_Road = Apri(cartella, stradePrincipali ? kFileStrade : kFileStradeRiserva, mancanti);
    mappa.AddLayer(base.sf_Road, visibilita.strade);
    mappa.SetShapeLayerLineWidth(kLayerStrade, static_cast<float>(opz.Spess_Stra));
    mappa.SetShapeLayerLineColor(kLayerStrade, opz.Col_Stra);

    base.sf_Laghi = Apri(cartella, kFileLaghi, mancanti);
    mappa.AddLayer(base.sf_Laghi, visibilita.laghiFiumi);
    mappa.SetShapeLayerLineWidth(kLayerLaghi, static_cast<float>(opz.SpessB_LF));
    mappa.SetShapeLayerLineColor(kLayerLaghi, opz.ColB_LF);
    mappa.SetShapeLayerFillColor(kLayerLaghi, opz.ColR_LF);

    base.sf_Fiumi = Apri(cartella, kFileFiumi, mancanti);
    mappa.AddLayer(base.sf_Fiumi, visibilita.laghiFiumi);
    mappa.SetShapeLayerLineWidth(kLayerFiumi, static_cast<float>(opz.SpessB_LF));
    // Rivers take the lakes' fill colour, so water has one colour.
    mappa.SetShapeLayerLineColor(kLayerFiumi, opz.ColR_LF);

    // One redraw, with all seven layers and their styles in place.
    mappa.RiprendiRidisegno();
    return mancanti;
}

}  // namespace zentavo::mappa
