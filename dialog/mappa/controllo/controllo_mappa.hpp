// The map control: a Qt widget that shows shapefile layers with their styles
// and labels, drawing layers above them, and lets the user zoom and pan. It
// owns the map settings, renders them once per burst of changes into a cached
// picture, and draws the drawing layers and the active tool's feedback over
// that picture on every paint, so pointer feedback never re-renders layers.
//
// Layers are addressed by handle: 0 for the first layer added, then 1, 2, ...
// An invalid handle or shape index is ignored by setters and gives a neutral
// value from getters.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "controllo/disegni_mappa.hpp"
#include "controllo/impostazioni_mappa.hpp"
#include "controllo/strumenti_mappa.hpp"

namespace zentavo::mappa {

// Cursor modes: the control zooms and pans by itself in modes 0 to 2; in modes
// 3 and 4 it only reports pointer events.
enum ModoCursore : int {
    kCursoreZoomPiu = 0,
    kCursoreZoomMeno = 1,
    kCursorePan = 2,
    kCursoreSelezione = 3,
    kCursoreNessuno = 4,
};

// Map cursors: 0 the mode's own cursor, 3 a cross.
enum CursoreMappa : int { kCursoreMappaPredefinito = 0, kCursoreMappaCroce = 3 };

// Button and shift codes of the pointer events.
enum PulsanteMappa : int { kPulsanteSinistro = 1, kPulsanteDestro = 2, kPulsanteCentrale = 4 };
enum TastiMappa : int { kTastoMaiuscole = 1, kTastoControllo = 2, kTastoAlt = 4 };

class ControlloMappa : public QWidget {
    Q_OBJECT

public:
    explicit ControlloMappa(QWidget *genitore = nullptr);
    ~ControlloMappa() override;

    // Layers. A layer may hold an empty shapefile (one that failed to open):
    // it keeps its handle and draws nothing.
    int AddLayer(std::shared_ptr<Shapefile> shapefile, bool visibile);
    int NumLayers() const { return static_cast<int>(imp_.layers.size()); }
    std::shared_ptr<Shapefile> LayerShapefile(int layer) const;
    bool LayerVisible(int layer) const;
    void SetLayerVisible(int layer, bool visibile);
    bool LayerLabelsVisible(int layer) const;
    void SetLayerLabelsVisible(int layer, bool visibili);

    // Layer style: applies to every shape of the layer; setting a fill or
    // point colour also drops the per-shape colours of that kind.
    float ShapeLayerLineWidth(int layer) const;
    void SetShapeLayerLineWidth(int layer, float spessore);
    ColoreWin ShapeLayerLineColor(int layer) const;
    void SetShapeLayerLineColor(int layer, ColoreWin colore);
    ColoreWin ShapeLayerFillColor(int layer) const;
    void SetShapeLayerFillColor(int layer, ColoreWin colore);
    float ShapeLayerPointSize(int layer) const;
    void SetShapeLayerPointSize(int layer, float dimensione);
    int ShapeLayerPointType(int layer) const;
    void SetShapeLayerPointType(int layer, int tipo);
    ColoreWin ShapeLayerPointColor(int layer) const;
    void SetShapeLayerPointColor(int layer, ColoreWin colore);

    // Level of detail of a polygon layer (dettaglio_bordi.hpp): its outlines
    // drawn only from the scale where its shapes can be told apart, with the
    // outlines of the layers `sostituti` over its fills at coarser scales,
    // where their shapes may also fill its land. `sostituti` divide the same
    // land as the layer, from the finer division to the coarser.
    void ImpostaBordiPerDettaglio(int layer, std::vector<int> sostituti);

    // Shape style: overrides the layer style for one shape.
    ColoreWin ShapeFillColor(int layer, int forma) const;
    void SetShapeFillColor(int layer, int forma, ColoreWin colore);
    ColoreWin ShapePointColor(int layer, int forma) const;
    void SetShapePointColor(int layer, int forma, ColoreWin colore);

    // Labels at map positions, justification 0 left, 1 centre, 2 right.
    void AddLabel(int layer, const QString &testo, ColoreWin colore, double x, double y, int giustificazione);
    void ClearLabels(int layer);
    void LayerFont(int layer, const QString &nome, int dimensione);
    // Gives every label of the layer this colour.
    void LabelColor(int layer, ColoreWin colore);
    int NumLabels(int layer) const;
    const EtichettaMappa *Label(int layer, int indice) const;

    // Drawing layers (see DisegniMappa).
    void ClearDrawings();
    int NewDrawing(int tipo);
    void DrawLine(double x1, double y1, double x2, double y2, int spessore, ColoreWin colore);
    void DrawCircle(double x, double y, double raggio, ColoreWin colore, bool pieno);
    void DrawPoint(double x, double y, int dimensione, ColoreWin colore);
    void AddDrawingLabel(int strato, const QString &testo, ColoreWin colore, double x, double y, int giustificazione);
    void DrawingLabelsShadow(int strato, bool ombra);

    // View. Every change but ZoomToPrev goes into the view history.
    void ZoomToMaxExtents();  // the extents of all layers, shown or not
    void ZoomToLayer(int layer);
    void ZoomToShape(int layer, int forma);
    void ZoomOut(double frazione);
    bool ZoomToPrev();
    Estensione Extents() const { return Vista().EstensioneVisibile(); }
    void SetExtents(const Estensione &estensione);
    ColoreWin BackColor() const { return imp_.sfondo; }
    void SetBackColor(ColoreWin colore);
    // Kept for the callers that set it; drawing always uses one method.
    int ShapeDrawingMethod() const { return metodoDisegno_; }
    void SetShapeDrawingMethod(int metodo) { metodoDisegno_ = metodo; }

    // Pointer.
    int CursorMode() const { return modoCursore_; }
    void SetCursorMode(int modo);
    int MapCursor() const { return cursoreMappa_; }
    void SetMapCursor(int cursore);
    bool SendMouseDown() const { return inviaPremuto_; }
    void SetSendMouseDown(bool invia) { inviaPremuto_ = invia; }
    bool SendMouseMove() const { return inviaMosso_; }
    void SetSendMouseMove(bool invia) { inviaMosso_ = invia; }
    bool SendMouseUp() const { return inviaRilasciato_; }
    void SetSendMouseUp(bool invia) { inviaRilasciato_ = invia; }

    // Coordinates: pixels of the control and map units.
    void PixelToProj(double pixelX, double pixelY, double &x, double &y) const;
    void ProjToPixel(double x, double y, double &pixelX, double &pixelY) const;

    // While suspended (calls nest) changes are collected and the screen keeps
    // the last picture; the last resume renders once.
    void SospendiRidisegno();
    void RiprendiRidisegno();
    // The map with its drawings, painted off-screen at `dimensione` over the
    // same area as the screen view.
    QImage Immagine(QSize dimensione) const;
    const ImpostazioniMappa &Impostazioni() const {
        Vista();
        return imp_;
    }
    int NumRender() const { return numRender_; }

signals:
    void MouseDown(int pulsante, int tasti, int x, int y);
    void MouseMove(int pulsante, int tasti, int x, int y);
    void MouseUp(int pulsante, int tasti, int x, int y);
    void ExtentsChanged();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;

private:
    LayerMappa *Layer(int layer);
    const LayerMappa *Layer(int layer) const;
    void LayerCambiato();
    void ImpostaColoreLayer(int layer, ColoreWin StileLayer::*colore, std::vector<ColoreWin> LayerMappa::*perForma,
                            ColoreWin valore);
    void ImpostaColoreForma(int layer, int forma, std::vector<ColoreWin> LayerMappa::*perForma, ColoreWin valore);
    void VistaCambiata();
    void AggiornaCursore();
    bool ModoDiNavigazione() const { return modoCursore_ <= kCursorePan; }

    // The view always has the widget's current size. A hidden widget gets its
    // resize event only when shown, so the size is taken on every use.
    VistaMappa &Vista() const;

    mutable ImpostazioniMappa imp_;
    DisegniMappa disegni_;
    QImage cache_;
    bool cacheValida_ = false;
    int sospensioni_ = 0;
    int numRender_ = 0;
    std::unique_ptr<StrumentoMappa> strumento_;
    int modoCursore_ = kCursoreZoomPiu;
    int cursoreMappa_ = kCursoreMappaPredefinito;
    bool inviaPremuto_ = false;
    bool inviaMosso_ = false;
    bool inviaRilasciato_ = false;
    int metodoDisegno_ = 0;
};

}  // namespace zentavo::mappa
