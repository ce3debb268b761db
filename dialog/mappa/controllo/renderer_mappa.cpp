// Shapes are drawn from copies thinned to the view's scale and kept between
// renders (PercorsiSemplificati), in map units under the view's transform:
// a redraw at a scale drawn before does no geometry work at all.
#include "controllo/renderer_mappa.hpp"

#include <QPainterPath>
#include <algorithm>
#include <optional>
#include <utility>

#include "controllo/dettaglio_bordi.hpp"
#include "controllo/occupazione_etichette.hpp"
#include "controllo/simboli_punto.hpp"
#include "controllo/strati_precedenti.hpp"
#include "controllo/testo_etichetta.hpp"

namespace zentavo::mappa {

namespace {

// Up to one pixel Qt draws a cosmetic outline directly, with no joins; wider
// outlines come from the stroke areas kept with the thinned shapes.
constexpr double kSpessoreSenzaGiunzioni = 1;

// Paths drawn together in a few calls instead of one per shape, in batches:
// the rasterizer slows down sharply on one path of a whole layer.
class LottiPercorsi {
public:
    explicit LottiPercorsi(Qt::FillRule regola) : regola_(regola) {}
    void Aggiungi(const QPainterPath &percorso) {
        if (lotti_.empty() || lotti_.back().elementCount() > kElementiPerLotto) {
            lotti_.emplace_back();
            lotti_.back().setFillRule(regola_);
        }
        lotti_.back().addPath(percorso);
    }
    const std::vector<QPainterPath> &Lotti() const { return lotti_; }

private:
    static constexpr int kElementiPerLotto = 100;
    Qt::FillRule regola_;
    std::vector<QPainterPath> lotti_;
};

// The fills of a layer by colour, in the order the colours first appear,
// with the winding rule: the thinned rings turn so that it fills each shape
// as its own even-odd rule would, and where shapes overlap it fills once.
class RiempimentiPerColore {
public:
    LottiPercorsi &Di(ColoreWin colore) {
        for (auto &[c, lotti] : gruppi_)
            if (c == colore) return lotti;
        return gruppi_.emplace_back(colore, LottiPercorsi(Qt::WindingFill)).second;
    }
    void Riempi(QPainter &pittore) const {
        for (const auto &[colore, lotti] : gruppi_)
            for (const auto &percorso : lotti.Lotti()) pittore.fillPath(percorso, QColoreDaWin(colore));
    }

private:
    std::vector<std::pair<ColoreWin, LottiPercorsi>> gruppi_;
};

// The part of the picture a render draws (all of it, or the strips a pan
// uncovers) and the shapes it draws there: those whose extents, widened by
// what their outlines and point symbols reach beyond them, meet that part.
// Without the widening a shape just off the picture left out the bit of
// outline it reaches in with, and a pan drawing only a strip would differ.
struct Zona {
    const VistaMappa &vista;
    Estensione area;  // map extents of the pixels drawn

    bool Disegna(const Estensione &forma, const StileLayer &stile) const {
        const double margine = (std::max<double>(stile.spessoreLinea, stile.dimensionePunto) + 2) * vista.Scala();
        return forma.Interseca({area.xMin - margine, area.yMin - margine, area.xMax + margine, area.yMax + margine});
    }
};

// All fills first, then all outlines, each in a few calls, and a border two
// municipalities share outlined once: drawing shape by shape painted every
// shared border twice and paid each call's set-up ten thousand times. A border
// is now wholly the outline's colour, where a later neighbour's fill used to
// cover half of it until its own outline came back.
//
// Where a coarser layer stands in for the fill (dettaglio_bordi.hpp), its
// shapes fill the land in the layer's colour first, and only the shapes with
// a colour of their own are filled over it.
void DisegnaRiempimenti(QPainter &pittore, const LayerMappa &layer, const std::vector<LayerMappa> &layers,
                        const Zona &zona) {
    const VistaMappa &vista = zona.vista;
    const Shapefile &sf = *layer.shapefile;
    RiempimentiPerColore riempimenti;
    const int sostituto = RiempimentoSostituto(layer, layers, vista.Scala());
    if (sostituto >= 0) {
        const LayerMappa &s = layers[sostituto];
        LottiPercorsi &terra = riempimenti.Di(layer.stile.coloreRiempimento);
        for (int k = 0; k < s.shapefile->NumShapes(); ++k)
            if (zona.Disegna(s.shapefile->Shape(k).Extents(), layer.stile))
                terra.Aggiungi(s.percorsi->Percorso(*s.shapefile, k, vista.Scala()));
    }
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const ColoreWin colore = layer.RiempimentoDi(k);
        if (sostituto >= 0 && colore == layer.stile.coloreRiempimento) continue;
        if (zona.Disegna(sf.Shape(k).Extents(), layer.stile))
            riempimenti.Di(colore).Aggiungi(layer.percorsi->Percorso(sf, k, vista.Scala()));
    }
    pittore.save();
    pittore.setWorldTransform(vista.TrasformazioneVersoPixel(), true);
    riempimenti.Riempi(pittore);
    pittore.restore();
}

void DisegnaBordi(QPainter &pittore, const LayerMappa &layer, const Zona &zona) {
    const VistaMappa &vista = zona.vista;
    const double spessore = layer.stile.spessoreLinea;
    if (!(spessore > 0) || !layer.shapefile) return;
    const Shapefile &sf = *layer.shapefile;
    PercorsiSemplificati &percorsi = *layer.percorsi;
    const double scala = vista.Scala();
    const bool conArea = spessore > kSpessoreSenzaGiunzioni;
    LottiPercorsi bordi(conArea ? Qt::WindingFill : Qt::OddEvenFill);
    for (int k = 0; k < sf.NumShapes(); ++k) {
        if (!zona.Disegna(sf.Shape(k).Extents(), layer.stile)) continue;
        bordi.Aggiungi(conArea ? percorsi.Tratto(sf, k, scala, spessore) : percorsi.Bordo(sf, k, scala));
    }
    pittore.save();
    pittore.setWorldTransform(vista.TrasformazioneVersoPixel(), true);
    const QColor coloreBordo = QColoreDaWin(layer.stile.coloreLinea);
    QPen penna(coloreBordo, spessore, Qt::SolidLine, Qt::SquareCap);
    penna.setCosmetic(true);
    for (const auto &lotto : bordi.Lotti()) {
        if (conArea)
            pittore.fillPath(lotto, coloreBordo);
        else
            pittore.strokePath(lotto, penna);
    }
    pittore.restore();
}

// The layer's own outlines, or those standing in for them at this scale.
void DisegnaBordiPerDettaglio(QPainter &pittore, const LayerMappa &layer, const std::vector<LayerMappa> &layers,
                              const Zona &zona) {
    const VistaMappa &vista = zona.vista;
    if (!layer.bordiSecondoScala || FormeSeparabili(*layer.shapefile, vista.Scala())) {
        DisegnaBordi(pittore, layer, zona);
        return;
    }
    for (int h : BordiSostitutiDisegnati(layer, layers, vista.Scala())) DisegnaBordi(pittore, layers[h], zona);
}

void DisegnaPunti(QPainter &pittore, const LayerMappa &layer, const Zona &zona) {
    const VistaMappa &vista = zona.vista;
    const Shapefile &sf = *layer.shapefile;
    const QPainterPath simbolo = SimboloPunto(layer.stile.tipoPunto, layer.stile.dimensionePunto);
    pittore.setPen(Qt::NoPen);
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const Forma &forma = sf.Shape(k);
        if (!zona.Disegna(forma.Extents(), layer.stile)) continue;
        const QBrush pennello(QColoreDaWin(layer.ColorePuntoDi(k)));
        for (const auto &parte : forma.Parti())
            for (const auto &p : parte) pittore.fillPath(simbolo.translated(vista.ProjToPixel(p)), pennello);
    }
}

void DisegnaLayer(QPainter &pittore, const LayerMappa &layer, const std::vector<LayerMappa> &layers,
                  const Zona &zona) {
    switch (layer.shapefile->ShapeType()) {
    case kFormaPoligono:
        DisegnaRiempimenti(pittore, layer, layers, zona);
        DisegnaBordiPerDettaglio(pittore, layer, layers, zona);
        break;
    case kFormaLinea: DisegnaBordi(pittore, layer, zona); break;
    case kFormaPunto:
    case kFormaMultiPunto: DisegnaPunti(pittore, layer, zona); break;
    default: break;
    }
}

void DisegnaEtichette(QPainter &pittore, const LayerMappa &layer, int handle, const VistaMappa &vista,
                      OccupazioneEtichette &occupazione, std::vector<RiquadroEtichettaMappa> &riquadri) {
    if (layer.etichette.empty() || layer.stile.dimensioneCarattere <= 0) return;
    QFont carattere(layer.stile.carattere);
    carattere.setPointSize(layer.stile.dimensioneCarattere);
    pittore.setFont(carattere);
    const QFontMetricsF metrica(carattere, pittore.device());
    const QRectF area(QPointF(0, 0), QSizeF(vista.Dimensione()));
    for (int i = 0; i < static_cast<int>(layer.etichette.size()); ++i) {
        const EtichettaMappa &e = layer.etichette[i];
        const QPointF ancora = vista.ProjToPixel({e.x, e.y});
        if (!area.contains(ancora)) continue;
        const QString righe = TestoDaDisegnare(e.testo);
        if (!occupazione.Occupa(RiquadroEtichetta(metrica, righe, ancora, e.giustificazione))) continue;
        pittore.setPen(QColoreDaWin(e.colore));
        riquadri.push_back({handle, i, DisegnaTestoEtichetta(pittore, righe, ancora, e.giustificazione)});
    }
}

// Background and layers over `parte` (pixels of the picture; the whole
// picture when empty), clipped to it.
void DisegnaStrati(QPainter &pittore, const ImpostazioniMappa &impostazioni, const QRect &parte) {
    const VistaMappa &vista = impostazioni.vista;
    const QRect tutta(QPoint(0, 0), vista.Dimensione());
    Zona zona{vista, vista.EstensioneVisibile()};
    pittore.save();
    if (!parte.isEmpty() && parte != tutta) {
        pittore.setClipRect(parte);
        const QPointF a = vista.PixelToProj(parte.topLeft());
        const QPointF b = vista.PixelToProj(QPointF(parte.x() + parte.width(), parte.y() + parte.height()));
        zona.area = Estensione{a.x(), b.y(), b.x(), a.y()};
    }
    pittore.fillRect(parte.isEmpty() ? tutta : parte, QColoreDaWin(impostazioni.sfondo));
    pittore.setRenderHint(QPainter::Antialiasing, true);
    const std::vector<LayerMappa> &layers = impostazioni.layers;
    for (int h = 0; h < static_cast<int>(layers.size()); ++h)
        if (layers[h].visibile && layers[h].shapefile && !CopertoDaSostituito(h, layers, vista.Scala()))
            DisegnaLayer(pittore, layers[h], layers, zona);
    pittore.restore();
}

std::vector<RiquadroEtichettaMappa> DisegnaEtichetteMappa(QPainter &pittore, const ImpostazioniMappa &impostazioni) {
    const VistaMappa &vista = impostazioni.vista;
    pittore.save();
    pittore.setRenderHint(QPainter::Antialiasing, true);
    pittore.setRenderHint(QPainter::TextAntialiasing, true);
    std::vector<RiquadroEtichettaMappa> riquadri;
    OccupazioneEtichette occupazione(vista.Dimensione());
    for (int h = 0; h < static_cast<int>(impostazioni.layers.size()); ++h) {
        const LayerMappa &layer = impostazioni.layers[h];
        if (layer.visibile && layer.etichetteVisibili) DisegnaEtichette(pittore, layer, h, vista, occupazione, riquadri);
    }
    pittore.restore();
    return riquadri;
}

// The layers of a picture of `impostazioni`: the last ones moved, with the
// strips a pan uncovers drawn, or all drawn.
QImage Strati(const ImpostazioniMappa &impostazioni) {
    StratiPrecedenti &precedenti = *impostazioni.stratiPrecedenti;
    const QSize dimensione = impostazioni.vista.Dimensione();
    QImage strati(dimensione, QImage::Format_ARGB32_Premultiplied);
    QPainter pittore(&strati);
    if (const std::optional<QPoint> spostamento = precedenti.Spostamento(impostazioni)) {
        pittore.setCompositionMode(QPainter::CompositionMode_Source);
        pittore.drawImage(*spostamento, precedenti.Immagine());
        pittore.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect tutta(QPoint(0, 0), dimensione);
        const QRect coperta = tutta.intersected(QRect(*spostamento, dimensione));
        // Uncovered: a band of columns and, beside the covered area, a band of rows.
        const QRect colonne = spostamento->x() > 0 ? QRect(0, 0, coperta.left(), dimensione.height())
                                                   : QRect(coperta.right() + 1, 0, dimensione.width() - coperta.right() - 1,
                                                           dimensione.height());
        const QRect righe = spostamento->y() > 0
                                ? QRect(coperta.left(), 0, coperta.width(), coperta.top())
                                : QRect(coperta.left(), coperta.bottom() + 1, coperta.width(),
                                        dimensione.height() - coperta.bottom() - 1);
        for (const QRect &striscia : {colonne, righe})
            if (!striscia.isEmpty()) DisegnaStrati(pittore, impostazioni, striscia);
    } else {
        DisegnaStrati(pittore, impostazioni, QRect());
    }
    pittore.end();
    precedenti.Conserva(impostazioni, strati);
    return strati;
}

}  // namespace

std::vector<RiquadroEtichettaMappa> DisegnaMappa(QPainter &pittore, const ImpostazioniMappa &impostazioni) {
    DisegnaStrati(pittore, impostazioni, QRect());
    return DisegnaEtichetteMappa(pittore, impostazioni);
}

QImage ImmagineMappa(const ImpostazioniMappa &impostazioni) {
    QImage immagine = Strati(impostazioni);
    QPainter pittore(&immagine);  // a copy: the kept layers stay without labels
    DisegnaEtichetteMappa(pittore, impostazioni);
    return immagine;
}

}  // namespace zentavo::mappa
