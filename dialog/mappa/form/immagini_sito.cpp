/*
 * ImmaginiSito makes the site's pictures and files. ScriveContorni labels the grid points with
 * their identifiers unless the user already shows the grid. It then searches the engine's mesh
 * around the site, draws and frames its outline on the map, writes the outline to a file and adds
 * it as a layer. CatturaMappa renders the map widget to an image used by the save, print and
 * site-image actions. The seismic-point export writes every block of the engine's grid data with
 * the selection cursor set. The engine's MotoreGIS is global state shared with the grid colouring.
 */
#include "form/immagini_sito.hpp"

#include <QTextEdit>
#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "controllo/controllo_mappa.hpp"
#include "form/caricamento_layer.hpp"
#include "form/cartella_file_dialogo.hpp"
#include "form/contorni.hpp"
#include "form/griglia_mappa.hpp"
#include "form/immagine_mappa.hpp"
#include "form/pannello_geografico.hpp"
#include "form/pannello_risultati.hpp"
#include "form/scelte_utente.hpp"
#include "griglia/classi_griglia.hpp"
#include "opzioni/codifica_1252.hpp"
#include "zentavo/engine/griglia.hpp"
#include "zentavo/engine/interpolazione.hpp"
#include "zentavo/engine/motore_gis.hpp"
#include "zentavo/engine/ricerca_maglia.hpp"
#include "zentavo/punti_sismici/punti_sismici.hpp"

namespace zentavo::mappa {

namespace {

// Colour value 0, used for the point colours, the identifier labels and the outline lines.
constexpr ColoreWin kNero = 0;

}  // namespace

// The user-choice service is held by shared ownership; the window, map, panels, grid and options
// are references that must outlive this object.
ImmaginiSito::ImmaginiSito(QWidget &finestra, ControlloMappa &mappa, PannelloGeografico &geografico,
                           const GrigliaMappa &griglia, PannelloRisultati &risultati, const TOpzVis &opzioni,
                           std::shared_ptr<ScelteUtente> scelte)
    : QObject(&finestra),
      finestra_(finestra),
      Map(mappa),
      geografico_(geografico),
      griglia_(griglia),
      risultati_(risultati),
      opz_(opzioni),
      scelte_(std::move(scelte)) {}

void ImmaginiSito::ScriveContorni(engine::CoordGeo ed50) {
    // Starts from the block coloured last; the list's current one-based position then goes through
    // IndiceTempoRitorno into it.
    uint8_t indice = griglia_.BloccoColorato();
    IndiceTempoRitorno(geografico_.NxComboBoxItem1->currentIndex() + 1, indice);

    const std::shared_ptr<Shapefile> sf_Grid = Map.LayerShapefile(kLayerGriglia);
    // The picture shows the grid points by their identifiers, unless the
    // user shows the grid (or its values) in a way of their own.
    if (!Map.LayerVisible(kLayerGriglia) && !Map.LayerLabelsVisible(kLayerGriglia) && sf_Grid) {
        Map.SospendiRidisegno();
        // Earlier labels are cleared first, so repeated calls do not stack identifiers.
        Map.ClearLabels(kLayerGriglia);
        Map.LayerFont(kLayerGriglia, Da1252(TestoStringaCorta(opz_.NameCar)), 10);
        const engine::BloccoGeoDati &blocco = engine::MotoreGIS.GrigliaGeoDati[indice];
        // The bound keeps k inside both the shapefile and the block's Id array when the shapefile
        // has more shapes than kPuntiGriglia.
        const int numPunti = std::min(sf_Grid->NumShapes(), engine::kPuntiGriglia);
        for (int k = 0; k < numPunti; ++k) {
            Map.SetShapePointColor(kLayerGriglia, k, kNero);
            const Estensione &punto = sf_Grid->Shape(k).Extents();
            // A point without valid extents is coloured but gets no label; valid ones are labelled
            // just below the point, centred on it.
            if (punto.Valida())
                Map.AddLabel(kLayerGriglia, QStringLiteral("ID: %1").arg(blocco.Id[k]), kNero, punto.xMin,
                             punto.yMin - 0.001, kGiustificaCentro);
        }
        Map.SetLayerVisible(kLayerGriglia, true);
        Map.SetLayerLabelsVisible(kLayerGriglia, true);
        // A fixed size of 10, not the options' DimPunti used by the grid colouring.
        Map.SetShapeLayerPointSize(kLayerGriglia, 10);
        Map.RiprendiRidisegno();
    }

    // The outline is the mesh the search finds around the site; a small
    // island's fixed values play no part in it (the write-back applies them).
    engine::CaricaGeoDati();
    // The search at the site's ED50 longitude and latitude fills MaglieTR; after sorting, only the
    // first record supplies the outline.
    engine::CercaMaglia(engine::MotoreGIS, ed50.lon, ed50.lat);
    engine::OrdinaMaglie(false, engine::MotoreGIS.MaglieTR);
    const engine::TGIS_MagliaTR &record0 = engine::MotoreGIS.MaglieTR[0];
    std::array<VerticeContorno, 4> vertici{};
    for (int k = 0; k < engine::kSlotMaglia; ++k) vertici[k] = {record0.Lon[k], record0.Lat[k]};

    // Drawn and framed before the files are written, so that the picture
    // shows the outline even when a file cannot be written.
    Map.NewDrawing(kDisegnoMappa);
    // The corners are joined in the order 0, 1, 3, 2, so 0–3 and 1–2 are the diagonals and are not
    // drawn.
    const int lati[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (const auto &lato : lati)
        Map.DrawLine(vertici[lato[0]].lon, vertici[lato[0]].lat, vertici[lato[1]].lon, vertici[lato[1]].lat, 1,
                     kNero);
    // The extent grows to enclose all four corners, then the view zooms out by 0.2 around it,
    // leaving room at the edges.
    Estensione contorno;
    for (const VerticeContorno &v : vertici) contorno.Includi(v.lon, v.lat);
    Map.SetExtents(contorno);
    Map.ZoomOut(0.2);

    // Drops this object's share of the previous outline shapefile before the new one is written.
    sf_BoundPoint.reset();
    sf_BoundPoint = ScriveContorniFile(CartellaFileDialogo(), vertici);
    Map.AddLayer(sf_BoundPoint, false);
}

// Rendered at the widget's current size, so the picture matches what is on screen.
QImage ImmaginiSito::CatturaMappa() const { return Map.Immagine(Map.size()); }

void ImmaginiSito::SalvaImmagineSito() {
    const QImage immagine = CatturaMappa();
    // With no file name set, the picture is captured but nothing is written; a failed write throws
    // from ScriveBmp to the caller.
    if (!nomeFileImmPuntiSito.isEmpty()) ScriveBmp(immagine, nomeFileImmPuntiSito);
}

void ImmaginiSito::TB_SalvaImmClick() { SalvaCartina(&finestra_, CatturaMappa(), *scelte_); }

void ImmaginiSito::TB_StampaImmClick() { StampaCartina(&finestra_, CatturaMappa(), *scelte_); }

void ImmaginiSito::ToolButton19Click() {
    // The results text is emptied before the export starts.
    risultati_.LR_Dati->clear();
    const int modo = Map.CursorMode();
    Map.SetCursorMode(kCursoreSelezione);
    // The mode comes back however the writing ends.
    const std::unique_ptr<void, std::function<void(void *)>> ripristino(this, [this, modo](void *) {
        Map.SetCursorMode(modo);
    });
    EsportaPuntiSismici();
}

void ImmaginiSito::EsportaPuntiSismici() {
    // Every block of GrigliaGeoDati goes into one file named kNomePuntiSismici inside the dialog's
    // folder.
    punti_sismici::ScrivePuntiSismici(engine::MotoreGIS.GrigliaGeoDati,
                                      CartellaFileDialogo() + punti_sismici::kNomePuntiSismici);
}

}  // namespace zentavo::mappa
