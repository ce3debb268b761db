/*
 * Draws the small map of a site's report: the municipalities with the one holding the site filled,
 * the outline of the mesh around the site, its nodes with their identifiers, and a red marker
 * labelled "Sito". The nodes come from the site's record in ED50 and are converted to WGS84, the
 * frame of the map and of the site. Apart from the municipalities, which are read from the data
 * folder, every layer is built in memory. The result pairs the image with the bounds of the extent
 * the view shows.
 */
#include "relazione/mappa_sito.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "controllo/impostazioni_mappa.hpp"
#include "controllo/renderer_mappa.hpp"
#include "controllo/shapefile.hpp"
#include "form/caricamento_layer.hpp"
#include "zentavo/engine/datum.hpp"
#include "zentavo/rapporto/analisi_sito.hpp"

namespace zentavo::mappa {
namespace {

struct Nodo {
    QPointF punto;  // WGS84
    int32_t id;
};

std::vector<Nodo> NodiWgs84(const grafico_spettri::DatiRelazione &d)
{
    std::vector<Nodo> nodi;
    // The site is passed to NodiPesati in ED50, the frame of the record's nodes.
    for (const rapporto::NodoPesato &n :
         rapporto::NodiPesati(d.rec, {static_cast<float>(d.lonEd50), static_cast<float>(d.latEd50)})) {
        // Each node is converted on its own, so the list keeps the order and identifiers of the
        // weighted nodes.
        const engine::CoordGeo w = engine::ConvCoordED50toWGS84(n.lon, n.lat);
        nodi.push_back({QPointF(w.lon, w.lat), n.id});
    }
    return nodi;
}

std::shared_ptr<Shapefile> InMemoria(int tipo, const std::vector<Forma> &forme)
{
    auto sf = std::make_shared<Shapefile>();
    sf->CreateNew({}, tipo);  // never saved: a layer of this picture only
    for (const Forma &f : forme) {
        int indice = 0;
        sf->EditInsertShape(f, indice);
    }
    return sf;
}

LayerMappa Strato(std::shared_ptr<Shapefile> sf, StileLayer stile)
{
    LayerMappa l;
    l.shapefile = std::move(sf);
    l.stile = stile;
    return l;
}

// The mesh's outline: its points in order around their centre, closed.
Forma ContornoMaglia(const std::vector<Nodo> &nodi)
{
    QPointF centro;
    // Each point is divided by the count before it is added, so the sum is the mean; with no nodes
    // the loop does not run and nothing is divided.
    for (const Nodo &n : nodi) centro += n.punto / static_cast<double>(nodi.size());
    std::vector<QPointF> giro;
    for (const Nodo &n : nodi) giro.push_back(n.punto);
    // Sorting by angle around the centre puts the points in turn around it: the four corners of a
    // square come out as its sides, never across its diagonals.
    std::sort(giro.begin(), giro.end(), [&](QPointF a, QPointF b) {
        return std::atan2(a.y() - centro.y(), a.x() - centro.x()) < std::atan2(b.y() - centro.y(), b.x() - centro.x());
    });
    Forma f(kFormaLinea);
    for (const QPointF &p : giro) f.InsertPoint(p.x(), p.y());
    // Repeating the first point closes the line into a ring.
    if (!giro.empty()) f.InsertPoint(giro.front().x(), giro.front().y());
    return f;
}

}  // namespace

grafico_spettri::MappaSito MappaSitoRelazione(const std::string &cartella, const grafico_spettri::DatiRelazione &d,
                                              QSize pixel)
{
    const QPointF sito(d.lonWgs84, d.latWgs84);
    const std::vector<Nodo> nodi = NodiWgs84(d);

    // The mesh and the site with a margin, at least about 8 km across.
    Estensione estensione;
    estensione.Includi(sito.x(), sito.y());
    for (const Nodo &n : nodi) estensione.Includi(n.punto.x(), n.punto.y());
    // The margin is 35% of the larger side, and sides under 0.07 degrees count as 0.07: a mesh
    // that is a single point gets 0.0245 degrees on each side.
    const double margine = std::max({estensione.Larghezza(), estensione.Altezza(), 0.07}) * 0.35;
    estensione = {estensione.xMin - margine, estensione.yMin - margine, estensione.xMax + margine,
                  estensione.yMax + margine};

    ImpostazioniMappa impostazioni;
    impostazioni.sfondo = RGBWin(250, 250, 247);
    impostazioni.vista.ImpostaDimensione(pixel);
    impostazioni.vista.ImpostaEstensione(estensione);

    auto comuni = std::make_shared<Shapefile>();
    // An empty folder or a municipalities file that does not open leaves this layer out, and the
    // rest of the map is still drawn.
    if (!cartella.empty() && comuni->Open((std::filesystem::path(cartella) / kFileComuni).string())) {
        LayerMappa l = Strato(comuni, {1.0f, RGBWin(120, 120, 120), RGBWin(238, 238, 232)});
        // One fill for each shape: kNessunColore for all of them except the first shape found to
        // contain the site, where the break stops the search.
        l.riempimentoForma.assign(static_cast<std::size_t>(comuni->NumShapes()), kNessunColore);
        for (int k = 0; k < comuni->NumShapes(); ++k)
            if (comuni->PointInShape(k, sito.x(), sito.y())) {
                l.riempimentoForma[static_cast<std::size_t>(k)] = RGBWin(255, 244, 200);
                break;
            }
        impostazioni.layers.push_back(std::move(l));
    }

    // An outline needs at least three nodes; with fewer, only the points are drawn.
    if (nodi.size() >= 3) {
        StileLayer maglia{3.0f, RGBWin(49, 106, 197)};
        impostazioni.layers.push_back(Strato(InMemoria(kFormaLinea, {ContornoMaglia(nodi)}), maglia));
    }
    StileLayer punti;
    punti.tipoPunto = kPuntoQuadrato;
    punti.dimensionePunto = 14;
    punti.colorePunto = RGBWin(49, 106, 197);
    punti.carattere = QStringLiteral("DejaVu Sans");
    punti.dimensioneCarattere = 20;
    std::vector<Forma> formeNodi;
    // The layer starts without a shapefile so that shapes and labels are gathered in the same
    // loop; the shapefile is attached after it.
    LayerMappa strato = Strato(nullptr, punti);
    // The label offsets are multiplied by Scala() of a view whose size and extent are already set,
    // so they follow the scale of this picture.
    for (const Nodo &n : nodi) {
        Forma f(kFormaPunto);
        f.InsertPoint(n.punto.x(), n.punto.y());
        formeNodi.push_back(f);
        // The identifier just above its point.
        strato.etichette.push_back({QString::number(n.id), RGBWin(20, 40, 90), n.punto.x(),
                                    n.punto.y() + impostazioni.vista.Scala() * 22, kGiustificaCentro});
    }
    strato.shapefile = InMemoria(kFormaPunto, formeNodi);
    impostazioni.layers.push_back(std::move(strato));

    StileLayer marcatore;
    marcatore.tipoPunto = kPuntoCerchio;
    marcatore.dimensionePunto = 20;
    marcatore.colorePunto = RGBWin(192, 28, 40);
    marcatore.carattere = QStringLiteral("DejaVu Sans");
    marcatore.dimensioneCarattere = 22;
    Forma puntoSito(kFormaPunto);
    puntoSito.InsertPoint(sito.x(), sito.y());
    // The site's label goes the other way from the node labels: minus 26 puts it below the marker,
    // while plus 22 puts each node's label above its point.
    LayerMappa stratoSito = Strato(InMemoria(kFormaPunto, {puntoSito}), marcatore);
    stratoSito.etichette.push_back({QStringLiteral("Sito"), RGBWin(192, 28, 40), sito.x(),
                              sito.y() - impostazioni.vista.Scala() * 26, kGiustificaCentro});
    impostazioni.layers.push_back(std::move(stratoSito));

    // The bounds returned are those of the visible extent, not of the extent that was requested.
    const Estensione visibile = impostazioni.vista.EstensioneVisibile();
    return {ImmagineMappa(impostazioni), visibile.xMin, visibile.yMin, visibile.xMax, visibile.yMax};
}

}  // namespace zentavo::mappa
