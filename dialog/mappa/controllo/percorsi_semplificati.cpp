#include "controllo/percorsi_semplificati.hpp"

#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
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

// How many other rings of the shape hold ring `n`: even for an outer ring or
// an island, odd for a hole.
int Profondita(const Forma &forma, size_t n) {
    const auto &parti = forma.Parti();
    int profondita = 0;
    for (size_t m = 0; m < parti.size(); ++m)
        if (m != n && AnelloDentro(parti[n], parti[m])) ++profondita;
    return profondita;
}

double AreaConSegno(const std::vector<QPointF> &parte, const std::vector<size_t> &tenuti) {
    double doppia = 0;
    for (size_t j = 0; j < tenuti.size(); ++j) {
        const QPointF &a = parte[tenuti[j]];
        const QPointF &b = parte[tenuti[(j + 1) % tenuti.size()]];
        doppia += a.x() * b.y() - b.x() * a.y();
    }
    return doppia / 2;
}

// Outer rings turn one way and holes the other, so that the winding rule
// over many shapes fills what each shape's own even-odd rule fills,
// overlapping shapes included (a lake given twice).
QPainterPath RiempimentoDi(const Forma &forma, double tolleranza, bool poligono) {
    QPainterPath riempimento;
    riempimento.setFillRule(Qt::WindingFill);
    for (size_t n = 0; n < forma.Parti().size(); ++n) {
        const std::vector<QPointF> &parte = forma.Parti()[n];
        const std::vector<size_t> tenuti = IndiciSemplificati(parte, tolleranza, poligono);
        if (tenuti.empty()) continue;
        const bool rovescia =
            poligono && (AreaConSegno(parte, tenuti) > 0) != (Profondita(forma, n) % 2 == 0);
        if (rovescia) {
            riempimento.moveTo(parte[tenuti.back()]);
            for (size_t j = tenuti.size() - 1; j-- > 0;) riempimento.lineTo(parte[tenuti[j]]);
        } else {
            riempimento.moveTo(parte[tenuti.front()]);
            for (size_t j = 1; j < tenuti.size(); ++j) riempimento.lineTo(parte[tenuti[j]]);
        }
        if (poligono) riempimento.closeSubpath();
    }
    return riempimento;
}

// The outline of polygon `indice`: a thinned segment is outlined when any
// edge it replaces is; a ring that does not repeat its first vertex closes
// with an edge no other ring is known to share.
QPainterPath BordoPoligonoDi(const Forma &forma, int indice, double tolleranza, const BordiCondivisi &condivisi) {
    QPainterPath bordo;
    for (int n = 0; n < static_cast<int>(forma.Parti().size()); ++n) {
        const std::vector<QPointF> &parte = forma.Parti()[n];
        const std::vector<size_t> tenuti = IndiciSemplificati(parte, tolleranza, true);
        if (tenuti.empty()) continue;
        const bool chiusuraImplicita = parte.front() != parte.back();
        const size_t segmenti = tenuti.size() - 1 + (chiusuraImplicita ? 1 : 0);
        size_t disegnati = 0;
        bool aperto = false;
        for (size_t j = 0; j < segmenti; ++j) {
            const size_t a = j + 1 < tenuti.size() ? tenuti[j + 1] : parte.size();
            bool disegna = false;
            for (size_t lato = tenuti[j]; lato < a && !disegna; ++lato) disegna = condivisi.Disegna(indice, n, lato);
            if (!disegna) {
                aperto = false;
                continue;
            }
            if (!aperto) bordo.moveTo(parte[tenuti[j]]);
            bordo.lineTo(parte[a % parte.size()]);
            aperto = true;
            ++disegnati;
        }
        if (disegnati > 0 && disegnati == segmenti) bordo.closeSubpath();
    }
    return bordo;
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
    stroker.setCapStyle(Qt::SquareCap);
    const QTransform inPixel = QTransform::fromScale(1 / unitaPerPixel, 1 / unitaPerPixel);
    const QPainterPath area = stroker.createStroke(inPixel.map(percorso));
    return QTransform::fromScale(unitaPerPixel, unitaPerPixel).map(area);
}

}  // namespace

const QPainterPath &PercorsiSemplificati::Tratto(const Shapefile &sf, int forma, double unitaPerPixel,
                                                 double spessorePixel) {
    Livello *livello = Pronto(sf, forma, unitaPerPixel);
    if (!livello || !(std::isfinite(unitaPerPixel) && unitaPerPixel > 0)) return Vuoto();
    Livello::Tratto &tratto = livello->tratti[forma];
    if (tratto.spessorePixel != spessorePixel || !StessaScala(tratto.unitaPerPixel, unitaPerPixel)) {
        tratto = {AreaTratto(Bordo(sf, forma, unitaPerPixel), unitaPerPixel, spessorePixel), unitaPerPixel, spessorePixel};
        ++numTratti_;
    }
    return tratto.area;
}

const QPainterPath &PercorsiSemplificati::Percorso(const Shapefile &sf, int forma, double unitaPerPixel) {
    Livello *livello = Pronto(sf, forma, unitaPerPixel);
    return livello ? livello->percorsi[forma] : Vuoto();
}

const QPainterPath &PercorsiSemplificati::Bordo(const Shapefile &sf, int forma, double unitaPerPixel) {
    Livello *livello = Pronto(sf, forma, unitaPerPixel);
    if (!livello) return Vuoto();
    if (sf.ShapeType() != kFormaPoligono) return livello->percorsi[forma];
    if (!livello->bordiPronti[forma]) {
        // Built on the first outline asked for: a view that draws only the
        // fills never pays for finding the shared borders.
        if (!condivisi_) condivisi_ = std::make_unique<BordiCondivisi>(sf);
        livello->bordi[forma] = BordoPoligonoDi(sf.Shape(forma), forma, TolleranzaDi(livello->numero), *condivisi_);
        livello->bordiPronti[forma] = 1;
    }
    return livello->bordi[forma];
}

PercorsiSemplificati::Livello *PercorsiSemplificati::Pronto(const Shapefile &sf, int forma, double unitaPerPixel) {
    if (forma < 0 || forma >= sf.NumShapes()) return nullptr;
    const int numero = NumeroLivello(unitaPerPixel);
    Livello &livello = LivelloDi(sf, numero);
    if (!livello.pronti[forma]) {
        livello.percorsi[forma] = RiempimentoDi(sf.Shape(forma), TolleranzaDi(numero), sf.ShapeType() == kFormaPoligono);
        livello.pronti[forma] = 1;
        ++numSemplificate_;
    }
    return &livello;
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
        condivisi_.reset();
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
    livelli_.push_back({numero, usi_, std::vector<QPainterPath>(n), std::vector<QPainterPath>(n),
                        std::vector<char>(n, 0), std::vector<char>(n, 0), std::vector<Livello::Tratto>(n)});
    return livelli_.back();
}

}  // namespace zentavo::mappa
