// Shapes are converted to pixels on every render, dropping vertices that fall
// within half a pixel of the previous one: at the full extent of Italy most of
// the municipal boundaries' vertices collapse, which keeps a full redraw fast
// without keeping simplified copies of the layers.
#include "controllo/renderer_mappa.hpp"

#include <QPainterPath>
#include <cmath>

#include "controllo/simboli_punto.hpp"
#include "controllo/testo_etichetta.hpp"

namespace zentavo::mappa {

namespace {

void AggiungiParte(QPainterPath &percorso, const std::vector<QPointF> &parte, const QTransform &verso,
                   bool chiusa) {
    if (parte.empty()) return;
    QPointF ultimo = verso.map(parte.front());
    percorso.moveTo(ultimo);
    for (size_t i = 1; i < parte.size(); ++i) {
        const QPointF p = verso.map(parte[i]);
        if (std::abs(p.x() - ultimo.x()) < 0.5 && std::abs(p.y() - ultimo.y()) < 0.5 && i + 1 < parte.size())
            continue;
        percorso.lineTo(p);
        ultimo = p;
    }
    if (chiusa) percorso.closeSubpath();
}

QPen PennaLinea(const StileLayer &stile) {
    if (stile.spessoreLinea <= 0) return Qt::NoPen;
    QPen penna(QColoreDaWin(stile.coloreLinea), stile.spessoreLinea);
    penna.setJoinStyle(Qt::RoundJoin);
    penna.setCapStyle(Qt::RoundCap);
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

void DisegnaEtichette(QPainter &pittore, const LayerMappa &layer, int handle, const VistaMappa &vista,
                      std::vector<RiquadroEtichettaMappa> &riquadri) {
    if (layer.etichette.empty() || layer.stile.dimensioneCarattere <= 0) return;
    QFont carattere(layer.stile.carattere);
    carattere.setPointSize(layer.stile.dimensioneCarattere);
    pittore.setFont(carattere);
    const QRectF area(QPointF(0, 0), QSizeF(vista.Dimensione()));
    // Labels reach out of their anchor by less than this many pixels.
    const double margine = 300;
    const QRectF areaAncore = area.adjusted(-margine, -margine, margine, margine);
    for (int i = 0; i < static_cast<int>(layer.etichette.size()); ++i) {
        const EtichettaMappa &e = layer.etichette[i];
        const QPointF ancora = vista.ProjToPixel({e.x, e.y});
        if (!areaAncore.contains(ancora)) continue;
        pittore.setPen(QColoreDaWin(e.colore));
        const QRectF riquadro = DisegnaTestoEtichetta(pittore, TestoDaDisegnare(e.testo), ancora, e.giustificazione);
        if (riquadro.intersects(area)) riquadri.push_back({handle, i, riquadro});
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
    for (int h = 0; h < static_cast<int>(impostazioni.layers.size()); ++h) {
        const LayerMappa &layer = impostazioni.layers[h];
        if (layer.visibile && layer.etichetteVisibili) DisegnaEtichette(pittore, layer, h, vista, riquadri);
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
