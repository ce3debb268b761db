#include "controllo/percorsi_semplificati.hpp"

#include <algorithm>
#include <cmath>
#include <QPainterPathStroker>
#include <QTransform>
#include <limits>

#include "controllo/semplifica_contorni.hpp"

namespace zentavo::mappa {

namespace {

constexpr int kSenzaSemplificazione = std::numeric_limits<int>::min();
// Half a pixel: a dropped vertex stays within half a pixel of the edge drawn
// instead, which antialiasing shows at most as a faint change of shade.
constexpr double kTolleranzaPixel = 0.5;

int NumeroLivello(double unitaPerPixel) {
    if (!(std::isfinite(unitaPerPixel) && unitaPerPixel > 0)) return kSenzaSemplificazione;
    return static_cast<int>(std::floor(std::log2(unitaPerPixel) * PercorsiSemplificati::kPassiPerRaddoppio));
}

// Rounded down from the scale, so that no scale of the level is thinned by
// more than half a pixel.
double TolleranzaDi(int numero) {
    if (numero == kSenzaSemplificazione) return 0;
    return kTolleranzaPixel * std::exp2(static_cast<double>(numero) / PercorsiSemplificati::kPassiPerRaddoppio);
}

QPainterPath PercorsoDi(const Forma &forma, double tolleranza, bool poligono) {
    QPainterPath percorso;
    percorso.setFillRule(Qt::OddEvenFill);
    for (const auto &parte : forma.Parti()) {
        const std::vector<QPointF> tenuti = SemplificaParte(parte, tolleranza, poligono);
        if (tenuti.empty()) continue;
        percorso.moveTo(tenuti.front());
        for (size_t i = 1; i < tenuti.size(); ++i) percorso.lineTo(tenuti[i]);
        if (poligono) percorso.closeSubpath();
    }
    return percorso;
}

// Scales this close are one: panning recomputes the view's extents, which
// moves the scale in its last bits; a width off by a millionth of a pixel
// does not show.
bool StessaScala(double a, double b) { return std::abs(a - b) <= 1e-6 * std::abs(b); }

// Stroked in pixel units, where the stroker's own thresholds were chosen to
// work, and brought back to map units.
QPainterPath AreaTratto(const QPainterPath &percorso, double unitaPerPixel, double spessorePixel) {
    QPainterPathStroker stroker;
    stroker.setWidth(spessorePixel);
    stroker.setJoinStyle(Qt::BevelJoin);
    stroker.setCapStyle(Qt::FlatCap);
    const QPainterPath area = stroker.createStroke(QTransform::fromScale(1 / unitaPerPixel, 1 / unitaPerPixel).map(percorso));
    return QTransform::fromScale(unitaPerPixel, unitaPerPixel).map(area);
}

}  // namespace

const QPainterPath &PercorsiSemplificati::Tratto(const Shapefile &sf, int forma, double unitaPerPixel,
                                                 double spessorePixel) {
    const QPainterPath &percorso = Percorso(sf, forma, unitaPerPixel);
    if (&percorso == &Vuoto() || !(std::isfinite(unitaPerPixel) && unitaPerPixel > 0)) return Vuoto();
    Livello::Tratto &tratto = LivelloDi(sf, NumeroLivello(unitaPerPixel)).tratti[forma];
    if (tratto.spessorePixel != spessorePixel || !StessaScala(tratto.unitaPerPixel, unitaPerPixel)) {
        tratto = {AreaTratto(percorso, unitaPerPixel, spessorePixel), unitaPerPixel, spessorePixel};
        ++numTratti_;
    }
    return tratto.area;
}

const QPainterPath &PercorsiSemplificati::Percorso(const Shapefile &sf, int forma, double unitaPerPixel) {
    if (forma < 0 || forma >= sf.NumShapes()) return Vuoto();
    const int numero = NumeroLivello(unitaPerPixel);
    Livello &livello = LivelloDi(sf, numero);
    if (!livello.pronti[forma]) {
        livello.percorsi[forma] = PercorsoDi(sf.Shape(forma), TolleranzaDi(numero), sf.ShapeType() == kFormaPoligono);
        livello.pronti[forma] = 1;
        ++numSemplificate_;
    }
    return livello.percorsi[forma];
}

const QPainterPath &PercorsiSemplificati::Vuoto() {
    static const QPainterPath vuoto;
    return vuoto;
}

PercorsiSemplificati::Livello &PercorsiSemplificati::LivelloDi(const Shapefile &sf, int numero) {
    // Revisions are unique across shapefiles, so this also notices another
    // shapefile given to the same cache.
    if (sf.Revisione() != revisione_) {
        livelli_.clear();
        revisione_ = sf.Revisione();
    }
    ++usi_;
    for (auto &livello : livelli_)
        if (livello.numero == numero) {
            livello.ultimoUso = usi_;
            return livello;
        }
    if (livelli_.size() >= kLivelliTenuti)
        livelli_.erase(std::min_element(livelli_.begin(), livelli_.end(),
                                        [](const Livello &a, const Livello &b) { return a.ultimoUso < b.ultimoUso; }));
    const size_t n = static_cast<size_t>(sf.NumShapes());
    livelli_.push_back({numero, usi_, std::vector<QPainterPath>(n), std::vector<char>(n, 0), std::vector<Livello::Tratto>(n)});
    return livelli_.back();
}

}  // namespace zentavo::mappa
