/*
 * Shows shapefile layers with per-layer style, per-shape colours, labels and free drawings, and
 * turns mouse and wheel input into zoom and pan through a tool object chosen by the cursor mode.
 * Every change to layers, style or view goes through LayerCambiato, which marks the rendered image
 * in cache_ stale and schedules a repaint unless repaints are suspended. paintEvent renders the
 * layers into cache_ only when it is stale or the widget size changed, then draws it shifted by
 * the tool's drag offset, with drawings and the tool overlay on top. SospendiRidisegno and
 * RiprendiRidisegno nest, so a batch of changes costs one render.
 */
#include "controllo/controllo_mappa.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "controllo/renderer_mappa.hpp"

namespace zentavo::mappa {

namespace {

// Each pressed button sets its own bit, so several buttons held together give their OR; other
// buttons add nothing.
int PulsanteDa(Qt::MouseButtons pulsanti) {
    int codice = 0;
    if (pulsanti & Qt::LeftButton) codice |= kPulsanteSinistro;
    if (pulsanti & Qt::RightButton) codice |= kPulsanteDestro;
    if (pulsanti & Qt::MiddleButton) codice |= kPulsanteCentrale;
    return codice;
}

// Modifiers other than Shift, Control and Alt are dropped.
int TastiDa(Qt::KeyboardModifiers modificatori) {
    int codice = 0;
    if (modificatori & Qt::ShiftModifier) codice |= kTastoMaiuscole;
    if (modificatori & Qt::ControlModifier) codice |= kTastoControllo;
    if (modificatori & Qt::AltModifier) codice |= kTastoAlt;
    return codice;
}

// Modes without a navigation tool of their own, such as kCursoreNessuno, get a plain
// StrumentoMappa.
std::unique_ptr<StrumentoMappa> StrumentoPer(int modo) {
    switch (modo) {
    case kCursoreZoomPiu: return std::make_unique<StrumentoZoomPiu>();
    case kCursoreZoomMeno: return std::make_unique<StrumentoZoomMeno>();
    case kCursorePan: return std::make_unique<StrumentoPan>();
    default: return std::make_unique<StrumentoMappa>();
    }
}

// Wheel steps zoom by this factor (a notch in, its inverse out).
constexpr double kFattoreRotella = 0.8;

}  // namespace

// The widget starts in zoom-in mode. Mouse tracking makes move events arrive with no button
// pressed, and the opaque-paint attribute holds because paintEvent fills the whole rectangle
// itself.
ControlloMappa::ControlloMappa(QWidget *genitore) : QWidget(genitore), strumento_(StrumentoPer(kCursoreZoomPiu)) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    AggiornaCursore();
}

ControlloMappa::~ControlloMappa() = default;

// The view is brought to the widget size on every access, so zooms and coordinate conversions
// always use the current size; it changes even through const callers.
VistaMappa &ControlloMappa::Vista() const {
    if (imp_.vista.Dimensione() != size()) imp_.vista.ImpostaDimensione(size());
    return imp_.vista;
}

// An index out of range gives nullptr, which the methods below turn into a no-op or a neutral
// value.
LayerMappa *ControlloMappa::Layer(int layer) {
    return layer >= 0 && layer < NumLayers() ? &imp_.layers[layer] : nullptr;
}

const LayerMappa *ControlloMappa::Layer(int layer) const {
    return layer >= 0 && layer < NumLayers() ? &imp_.layers[layer] : nullptr;
}

// While repaints are suspended only the stale flag is set; RiprendiRidisegno schedules the repaint
// when the last suspension ends.
void ControlloMappa::LayerCambiato() {
    cacheValida_ = false;
    if (sospensioni_ == 0) update();
}

void ControlloMappa::VistaCambiata() {
    LayerCambiato();
    emit ExtentsChanged();
}

// A null shapefile is replaced by an empty one, so every layer holds a shapefile and later code
// dereferences it without a check. The result is the new layer's index, always the last.
int ControlloMappa::AddLayer(std::shared_ptr<Shapefile> shapefile, bool visibile) {
    LayerMappa layer;
    layer.shapefile = shapefile ? std::move(shapefile) : std::make_shared<Shapefile>();
    layer.visibile = visibile;
    imp_.layers.push_back(std::move(layer));
    LayerCambiato();
    return NumLayers() - 1;
}

std::shared_ptr<Shapefile> ControlloMappa::LayerShapefile(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l ? l->shapefile : nullptr;
}

bool ControlloMappa::LayerVisible(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l && l->visibile;
}

// Nothing is re-rendered when the visibility is already the requested one.
void ControlloMappa::SetLayerVisible(int layer, bool visibile) {
    if (LayerMappa *l = Layer(layer); l && l->visibile != visibile) {
        l->visibile = visibile;
        LayerCambiato();
    }
}

bool ControlloMappa::LayerLabelsVisible(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l && l->etichetteVisibili;
}

void ControlloMappa::SetLayerLabelsVisible(int layer, bool visibili) {
    if (LayerMappa *l = Layer(layer); l && l->etichetteVisibili != visibili) {
        l->etichetteVisibili = visibili;
        LayerCambiato();
    }
}

// Style getters and setters share one shape: read a member of the layer's
// style, or write it and re-render.
#define ZENTAVO_STILE_LAYER(Nome, Tipo, membro, neutro)                      \
    Tipo ControlloMappa::Nome(int layer) const {                             \
        const LayerMappa *l = Layer(layer);                                  \
        return l ? l->stile.membro : (neutro);                               \
    }                                                                        \
    void ControlloMappa::Set##Nome(int layer, Tipo valore) {                 \
        if (LayerMappa *l = Layer(layer)) {                                  \
            l->stile.membro = valore;                                        \
            LayerCambiato();                                                 \
        }                                                                    \
    }
// For an unknown layer the getter returns the neutral value and the setter does nothing; a setter
// re-renders even when the value is unchanged.
ZENTAVO_STILE_LAYER(ShapeLayerLineWidth, float, spessoreLinea, 0.0f)
ZENTAVO_STILE_LAYER(ShapeLayerLineColor, ColoreWin, coloreLinea, 0u)
ZENTAVO_STILE_LAYER(ShapeLayerPointSize, float, dimensionePunto, 0.0f)
ZENTAVO_STILE_LAYER(ShapeLayerPointType, int, tipoPunto, 0)
#undef ZENTAVO_STILE_LAYER

ColoreWin ControlloMappa::ShapeLayerFillColor(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l ? l->stile.coloreRiempimento : 0;
}

void ControlloMappa::SetShapeLayerFillColor(int layer, ColoreWin colore) {
    // Setting the layer's fill colour clears every per-shape fill override, so the new colour
    // reaches all shapes.
    ImpostaColoreLayer(layer, &StileLayer::coloreRiempimento, &LayerMappa::riempimentoForma, colore);
}

ColoreWin ControlloMappa::ShapeLayerPointColor(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l ? l->stile.colorePunto : 0;
}

void ControlloMappa::SetShapeLayerPointColor(int layer, ColoreWin colore) {
    ImpostaColoreLayer(layer, &StileLayer::colorePunto, &LayerMappa::colorePuntoForma, colore);
}

// The two pointers to members let fill and point colours share one path: write the layer colour,
// drop the matching per-shape overrides, re-render.
void ControlloMappa::ImpostaColoreLayer(int layer, ColoreWin StileLayer::*colore,
                                        std::vector<ColoreWin> LayerMappa::*perForma, ColoreWin valore) {
    if (LayerMappa *l = Layer(layer)) {
        l->stile.*colore = valore;
        (l->*perForma).clear();
        LayerCambiato();
    }
}

// Marks the layer for scale-dependent borders and keeps the given list of substitutes.
void ControlloMappa::ImpostaBordiPerDettaglio(int layer, std::vector<int> sostituti) {
    if (LayerMappa *l = Layer(layer)) {
        l->bordiSecondoScala = true;
        l->bordiSostituti = std::move(sostituti);
        LayerCambiato();
    }
}

ColoreWin ControlloMappa::ShapeFillColor(int layer, int forma) const {
    const LayerMappa *l = Layer(layer);
    return l ? l->RiempimentoDi(forma) : 0;
}

void ControlloMappa::SetShapeFillColor(int layer, int forma, ColoreWin colore) {
    ImpostaColoreForma(layer, forma, &LayerMappa::riempimentoForma, colore);
}

ColoreWin ControlloMappa::ShapePointColor(int layer, int forma) const {
    const LayerMappa *l = Layer(layer);
    return l ? l->ColorePuntoDi(forma) : 0;
}

void ControlloMappa::SetShapePointColor(int layer, int forma, ColoreWin colore) {
    ImpostaColoreForma(layer, forma, &LayerMappa::colorePuntoForma, colore);
}

// The per-shape vector grows only when a shape is first given a colour: with 10 shapes and an
// empty vector, colouring shape 3 resizes it to 10 slots of kNessunColore and writes slot 3.
// Shapes out of range are ignored.
void ControlloMappa::ImpostaColoreForma(int layer, int forma, std::vector<ColoreWin> LayerMappa::*perForma,
                                        ColoreWin valore) {
    LayerMappa *l = Layer(layer);
    if (!l || forma < 0 || forma >= l->shapefile->NumShapes()) return;
    std::vector<ColoreWin> &colori = l->*perForma;
    if (static_cast<int>(colori.size()) < l->shapefile->NumShapes()) colori.resize(l->shapefile->NumShapes(), kNessunColore);
    colori[forma] = valore;
    LayerCambiato();
}

void ControlloMappa::AddLabel(int layer, const QString &testo, ColoreWin colore, double x, double y,
                              int giustificazione) {
    if (LayerMappa *l = Layer(layer)) {
        l->etichette.push_back({testo, colore, x, y, giustificazione});
        LayerCambiato();
    }
}

void ControlloMappa::ClearLabels(int layer) {
    if (LayerMappa *l = Layer(layer)) {
        l->etichette.clear();
        LayerCambiato();
    }
}

void ControlloMappa::LayerFont(int layer, const QString &nome, int dimensione) {
    if (LayerMappa *l = Layer(layer)) {
        l->stile.carattere = nome;
        l->stile.dimensioneCarattere = dimensione;
        LayerCambiato();
    }
}

// Recolours the labels already added; later AddLabel calls carry their own colour.
void ControlloMappa::LabelColor(int layer, ColoreWin colore) {
    if (LayerMappa *l = Layer(layer)) {
        for (auto &etichetta : l->etichette) etichetta.colore = colore;
        LayerCambiato();
    }
}

int ControlloMappa::NumLabels(int layer) const {
    const LayerMappa *l = Layer(layer);
    return l ? static_cast<int>(l->etichette.size()) : 0;
}

// The pointer is into the label vector, so a later AddLabel or ClearLabels can invalidate it.
const EtichettaMappa *ControlloMappa::Label(int layer, int indice) const {
    const LayerMappa *l = Layer(layer);
    if (!l || indice < 0 || indice >= static_cast<int>(l->etichette.size())) return nullptr;
    return &l->etichette[indice];
}

// Drawings are painted over the cached image in paintEvent, so these calls only repaint and leave
// cacheValida_ as it is.
void ControlloMappa::ClearDrawings() {
    disegni_.ClearDrawings();
    update();
}

// Starting a drawing does not repaint; the Draw calls that follow do.
int ControlloMappa::NewDrawing(int tipo) { return disegni_.NewDrawing(tipo); }

void ControlloMappa::DrawLine(double x1, double y1, double x2, double y2, int spessore, ColoreWin colore) {
    disegni_.DrawLine(x1, y1, x2, y2, spessore, colore);
    update();
}

void ControlloMappa::DrawCircle(double x, double y, double raggio, ColoreWin colore, bool pieno) {
    disegni_.DrawCircle(x, y, raggio, colore, pieno);
    update();
}

void ControlloMappa::DrawPoint(double x, double y, int dimensione, ColoreWin colore) {
    disegni_.DrawPoint(x, y, dimensione, colore);
    update();
}

void ControlloMappa::AddDrawingLabel(int strato, const QString &testo, ColoreWin colore, double x, double y,
                                     int giustificazione) {
    disegni_.AddDrawingLabel(strato, testo, colore, x, y, giustificazione);
    update();
}

void ControlloMappa::DrawingLabelsShadow(int strato, bool ombra) {
    disegni_.DrawingLabelsShadow(strato, ombra);
    update();
}

// The union covers hidden layers too; when no layer has a valid extent, for instance all are
// empty, the view stays as it is and no signal is sent.
void ControlloMappa::ZoomToMaxExtents() {
    Estensione totale;
    for (const auto &layer : imp_.layers) totale.Includi(layer.shapefile->Extents());
    if (!totale.Valida()) return;
    Vista().ZoomSuEstensione(totale);
    VistaCambiata();
}

void ControlloMappa::ZoomToLayer(int layer) {
    const LayerMappa *l = Layer(layer);
    if (!l) return;
    const Estensione estensione = l->shapefile->Extents();
    if (!estensione.Valida()) return;
    Vista().ZoomSuEstensione(estensione);
    VistaCambiata();
}

void ControlloMappa::ZoomToShape(int layer, int forma) {
    const LayerMappa *l = Layer(layer);
    if (!l || forma < 0 || forma >= l->shapefile->NumShapes()) return;
    const Estensione estensione = l->shapefile->Shape(forma).Extents();
    if (!estensione.Valida()) return;
    Vista().ZoomSuEstensione(estensione);
    VistaCambiata();
}

void ControlloMappa::ZoomOut(double frazione) {
    Vista().ZoomOut(frazione);
    VistaCambiata();
}

// False when there is no earlier view to go back to, and then ExtentsChanged is not emitted.
bool ControlloMappa::ZoomToPrev() {
    if (!Vista().ZoomToPrev()) return false;
    VistaCambiata();
    return true;
}

// An invalid extent leaves the view unchanged.
void ControlloMappa::SetExtents(const Estensione &estensione) {
    if (!estensione.Valida()) return;
    Vista().ImpostaEstensione(estensione);
    VistaCambiata();
}

void ControlloMappa::SetBackColor(ColoreWin colore) {
    imp_.sfondo = colore;
    LayerCambiato();
}

// Modes outside kCursoreZoomPiu..kCursoreNessuno are ignored; a valid one replaces the tool,
// dropping any drag in progress.
void ControlloMappa::SetCursorMode(int modo) {
    if (modo < kCursoreZoomPiu || modo > kCursoreNessuno) return;
    modoCursore_ = modo;
    strumento_ = StrumentoPer(modo);
    AggiornaCursore();
    update();
}

void ControlloMappa::SetMapCursor(int cursore) {
    cursoreMappa_ = cursore;
    AggiornaCursore();
}

// The crosshair map cursor takes precedence over the tool's own cursor.
void ControlloMappa::AggiornaCursore() {
    setCursor(cursoreMappa_ == kCursoreMappaCroce ? Qt::CrossCursor : strumento_->Cursore());
}

void ControlloMappa::PixelToProj(double pixelX, double pixelY, double &x, double &y) const {
    const QPointF p = Vista().PixelToProj({pixelX, pixelY});
    x = p.x();
    y = p.y();
}

void ControlloMappa::ProjToPixel(double x, double y, double &pixelX, double &pixelY) const {
    const QPointF p = Vista().ProjToPixel({x, y});
    pixelX = p.x();
    pixelY = p.y();
}

void ControlloMappa::SospendiRidisegno() { ++sospensioni_; }

// Only the call that ends the outermost suspension repaints; calls made when nothing is suspended
// do nothing.
void ControlloMappa::RiprendiRidisegno() {
    if (sospensioni_ > 0 && --sospensioni_ == 0) update();
}

// Works on a copy of the settings at the requested size, so the on-screen view and cache_ are left
// alone; the drawings are then painted in the copy's view.
QImage ControlloMappa::Immagine(QSize dimensione) const {
    ImpostazioniMappa copia = Impostazioni();
    copia.vista.ImpostaDimensione(dimensione);
    copia.stratiPrecedenti = std::make_shared<StratiPrecedenti>();  // the screen's stay for its next pan
    QImage immagine = ImmagineMappa(copia);
    QPainter pittore(&immagine);
    disegni_.Disegna(pittore, copia.vista);
    return immagine;
}

// While repaints are suspended the old image is reused even when stale, unless there is none yet;
// numRender_ counts the real renders.
void ControlloMappa::paintEvent(QPaintEvent *) {
    const bool dimensioneCambiata = cache_.size() != size();
    if ((!cacheValida_ || dimensioneCambiata) && (sospensioni_ == 0 || cache_.isNull())) {
        cache_ = ImmagineMappa(Impostazioni());
        cacheValida_ = true;
        ++numRender_;
    }
    QPainter pittore(this);
    // Filling the background first covers the strip left bare when the cached image is drawn
    // shifted during a pan.
    pittore.fillRect(rect(), QColoreDaWin(imp_.sfondo));
    const QPointF spostamento = strumento_->Spostamento();
    pittore.drawImage(spostamento, cache_);
    // Drawings get the same shift so they move with the map while dragging; the tool overlay is
    // drawn after the reset, in widget coordinates.
    pittore.translate(spostamento);
    disegni_.Disegna(pittore, Vista());
    pittore.resetTransform();
    strumento_->DisegnaSopra(pittore);
}

void ControlloMappa::resizeEvent(QResizeEvent *evento) {
    cacheValida_ = false;
    QWidget::resizeEvent(evento);
}

void ControlloMappa::mousePressEvent(QMouseEvent *evento) {
    const QPoint punto = evento->position().toPoint();
    // The tool sees only the left button and only in navigation modes, while the MouseDown signal
    // goes out in any mode once enabled.
    if (evento->button() == Qt::LeftButton && ModoDiNavigazione()) strumento_->Premuto(punto);
    if (inviaPremuto_)
        emit MouseDown(PulsanteDa(evento->button()), TastiDa(evento->modifiers()), punto.x(), punto.y());
}

void ControlloMappa::mouseMoveEvent(QMouseEvent *evento) {
    const QPoint punto = evento->position().toPoint();
    if (ModoDiNavigazione()) {
        strumento_->Mosso(punto);
        // Repainting while the left button is held makes the shifted image follow the pointer.
        if (evento->buttons() & Qt::LeftButton) update();
    }
    if (inviaMosso_) emit MouseMove(PulsanteDa(evento->buttons()), TastiDa(evento->modifiers()), punto.x(), punto.y());
}

void ControlloMappa::mouseReleaseEvent(QMouseEvent *evento) {
    const QPoint punto = evento->position().toPoint();
    if (evento->button() == Qt::LeftButton && ModoDiNavigazione()) {
        // Rilasciato reports whether it changed the view; only then is the map re-rendered and
        // ExtentsChanged emitted.
        if (strumento_->Rilasciato(punto, Vista())) VistaCambiata();
        update();
    }
    if (inviaRilasciato_)
        emit MouseUp(PulsanteDa(evento->button()), TastiDa(evento->modifiers()), punto.x(), punto.y());
}

void ControlloMappa::wheelEvent(QWheelEvent *evento) {
    if (!ModoDiNavigazione() || evento->angleDelta().y() == 0) return;
    // A forward notch gives 0.8 and a backward one 1/0.8 = 1.25, applied around the map point
    // under the pointer; one event gives one factor whatever the size of its delta.
    const double fattore = evento->angleDelta().y() > 0 ? kFattoreRotella : 1 / kFattoreRotella;
    Vista().ZoomAttorno(Vista().PixelToProj(evento->position()), fattore);
    VistaCambiata();
}

}  // namespace zentavo::mappa
