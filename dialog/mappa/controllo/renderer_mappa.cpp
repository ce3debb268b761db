// Shapes are converted to pixels on every render, dropping vertices that fall
// within a pixel of the previous one: at the full extent of Italy most of
// the municipal boundaries' vertices collapse, which keeps a full redraw fast
// without keeping simplified copies of the layers.
#include "controllo/renderer_mappa.hpp"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "controllo/simboli_punto.hpp"
#include "controllo/testo_etichetta.hpp"

namespace zentavo::mappa {

namespace {

// Vertices closer than this to the last one kept are dropped.
constexpr double kSogliaPixel = 1.0;

void AggiungiParte(QPainterPath &percorso, const std::vector<QPointF> &parte, const QTransform &verso,
                   bool chiusa) {
    if (parte.empty()) return;
    QPointF ultimo = verso.map(parte.front());
    percorso.moveTo(ultimo);
    for (size_t i = 1; i < parte.size(); ++i) {
        const QPointF p = verso.map(parte[i]);
        if (std::abs(p.x() - ultimo.x()) < kSogliaPixel && std::abs(p.y() - ultimo.y()) < kSogliaPixel && i + 1 < parte.size())
            continue;
        percorso.lineTo(p);
        ultimo = p;
    }
    if (chiusa) percorso.closeSubpath();
}

QPen PennaLinea(const StileLayer &stile) {
    if (stile.spessoreLinea <= 0) return Qt::NoPen;
    // Widths are in pixels whatever the scale (a cosmetic pen); bevel joins
    // and flat caps stroke three times faster than round ones, and at one or
    // two pixels the difference does not show.
    QPen penna(QColoreDaWin(stile.coloreLinea), stile.spessoreLinea);
    penna.setCosmetic(true);
    penna.setJoinStyle(Qt::BevelJoin);
    penna.setCapStyle(Qt::FlatCap);
    return penna;
}

void DisegnaPoligoniOLinee(QPainter &pittore, const LayerMappa &layer, const VistaMappa &vista, bool poligoni) {
    const Shapefile &sf = *layer.shapefile;
    const Estensione visibile = vista.EstensioneVisibile();
    const QTransform verso = vista.TrasformazioneVersoPixel();
    pittore.setPen(PennaLinea(layer.stile));
    if (!poligoni) pittore.setBrush(Qt::NoBrush);
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const Forma &forma = sf.Shape(k);
        if (!forma.Extents().Interseca(visibile)) continue;
        QPainterPath percorso;
        percorso.setFillRule(Qt::OddEvenFill);
        for (const auto &parte : forma.Parti()) AggiungiParte(percorso, parte, verso, poligoni);
        if (poligoni) pittore.setBrush(QColoreDaWin(layer.RiempimentoDi(k)));
        pittore.drawPath(percorso);
    }
}

void DisegnaPunti(QPainter &pittore, const LayerMappa &layer, const VistaMappa &vista) {
    const Shapefile &sf = *layer.shapefile;
    const QPainterPath simbolo = SimboloPunto(layer.stile.tipoPunto, layer.stile.dimensionePunto);
    const Estensione visibile = vista.EstensioneVisibile();
    pittore.setPen(Qt::NoPen);
    for (int k = 0; k < sf.NumShapes(); ++k) {
        const Forma &forma = sf.Shape(k);
        if (!forma.Extents().Interseca(visibile)) continue;
        const QBrush pennello(QColoreDaWin(layer.ColorePuntoDi(k)));
        for (const auto &parte : forma.Parti())
            for (const auto &p : parte) pittore.fillPath(simbolo.translated(vista.ProjToPixel(p)), pennello);
    }
}

void DisegnaLayer(QPainter &pittore, const LayerMappa &layer, const VistaMappa &vista) {
    switch (layer.shapefile->ShapeType()) {
    case kFormaPoligono: DisegnaPoligoniOLinee(pittore, layer, vista, true); break;
    case kFormaLinea: DisegnaPoligoniOLinee(pittore, layer, vista, false); break;
    case kFormaPunto:
    case kFormaMultiPunto: DisegnaPunti(pittore, layer, vista); break;
    default: break;
    }
}

// Which parts of the picture hold a label already, in cells of a few pixels:
// a label that would overlap an earlier one is left out, so that a dense layer
// (the grid's values at full extent) stays readable.
class OccupazioneEtichette {
public:
    explicit OccupazioneEtichette(QSize dimensione)
        : colonne_(dimensione.width() / kCella + 1), righe_(dimensione.height() / kCella + 1),
          celle_(static_cast<size_t>(colonne_) * righe_, false) {}

    // Takes the box when it is free; false when it overlaps.
    bool Occupa(const QRectF &riquadro) {
        const int x0 = std::clamp(static_cast<int>(riquadro.left()) / kCella, 0, colonne_ - 1);
        const int x1 = std::clamp(static_cast<int>(riquadro.right()) / kCella, 0, colonne_ - 1);
        const int y0 = std::clamp(static_cast<int>(riquadro.top()) / kCella, 0, righe_ - 1);
        const int y1 = std::clamp(static_cast<int>(riquadro.bottom()) / kCella, 0, righe_ - 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (celle_[static_cast<size_t>(y) * colonne_ + x]) return false;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) celle_[static_cast<size_t>(y) * colonne_ + x] = true;
        return true;
    }

private:
    static constexpr int kCella = 4;
    int colonne_, righe_;
    std::vector<bool> celle_;
};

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

}  // namespace

std::vector<RiquadroEtichettaMappa> DisegnaMappa(QPainter &pittore, const ImpostazioniMappa &impostazioni) {
    const VistaMappa &vista = impostazioni.vista;
    pittore.save();
    pittore.fillRect(QRectF(QPointF(0, 0), QSizeF(vista.Dimensione())), QColoreDaWin(impostazioni.sfondo));
    pittore.setRenderHint(QPainter::Antialiasing, true);
    pittore.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto &layer : impostazioni.layers)
        if (layer.visibile && layer.shapefile) DisegnaLayer(pittore, layer, vista);
    std::vector<RiquadroEtichettaMappa> riquadri;
    OccupazioneEtichette occupazione(vista.Dimensione());
    for (int h = 0; h < static_cast<int>(impostazioni.layers.size()); ++h) {
        const LayerMappa &layer = impostazioni.layers[h];
        if (layer.visibile && layer.etichetteVisibili) DisegnaEtichette(pittore, layer, h, vista, occupazione, riquadri);
    }
    pittore.restore();
    return riquadri;
}

QImage ImmagineMappa(const ImpostazioniMappa &impostazioni) {
    QImage immagine(impostazioni.vista.Dimensione(), QImage::Format_ARGB32_Premultiplied);
    QPainter pittore(&immagine);
    DisegnaMappa(pittore, impostazioni);
    return immagine;
}

}  // namespace zentavo::mappa
