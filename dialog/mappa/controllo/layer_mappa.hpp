// One layer of the map: a shapefile with its layer style, per-shape colours
// and labels.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "controllo/colore_win.hpp"
#include "controllo/percorsi_semplificati.hpp"
#include "controllo/shapefile.hpp"

namespace zentavo::mappa {

// Point type codes: 0 square, 1 circle, 2 diamond, 3 triangle up, 4 triangle
// down, 5 triangle left, 6 triangle right.
enum TipoPunto : int {
    kPuntoQuadrato = 0,
    kPuntoCerchio,
    kPuntoRombo,
    kPuntoTriangoloSu,
    kPuntoTriangoloGiu,
    kPuntoTriangoloSinistra,
    kPuntoTriangoloDestra,
};

// Horizontal justification of a label at its map position.
enum Giustificazione : int { kGiustificaSinistra = 0, kGiustificaCentro = 1, kGiustificaDestra = 2 };

struct EtichettaMappa {
    QString testo;  // a carriage return or line feed starts a new line
    ColoreWin colore = 0;
    double x = 0, y = 0;
    int giustificazione = kGiustificaCentro;
};

struct StileLayer {
    float spessoreLinea = 1;
    ColoreWin coloreLinea = 0;
    ColoreWin coloreRiempimento = RGBWin(200, 200, 200);
    float dimensionePunto = 5;
    int tipoPunto = kPuntoQuadrato;
    ColoreWin colorePunto = RGBWin(128, 128, 128);
    QString carattere = QStringLiteral("Arial");
    int dimensioneCarattere = 8;
    bool operator==(const StileLayer &) const = default;
};

inline constexpr ColoreWin kNessunColore = 0xFFFFFFFFu;

struct LayerMappa {
    std::shared_ptr<Shapefile> shapefile;
    bool visibile = true;
    bool etichetteVisibili = true;
    StileLayer stile;
    // Per-shape overrides of the layer style, kNessunColore where none.
    std::vector<ColoreWin> riempimentoForma;
    std::vector<ColoreWin> colorePuntoForma;
    std::vector<EtichettaMappa> etichette;
    // Level of detail (dettaglio_bordi.hpp): when set, the outlines are drawn
    // only at scales where the shapes can be told apart; at coarser scales
    // the outlines of the layers `bordiSostituti` (handles of coarser
    // divisions of the same land, from finer to coarser, drawn in this order
    // in their own line style, shown or not, each only where its own shapes
    // can be told apart) are drawn over the fills instead; see
    // BordiSostitutiDisegnati and RiempimentoSostituto.
    bool bordiSecondoScala = false;
    std::vector<int> bordiSostituti;
    // The shapes thinned for the scales drawn last; copies of the layer (the
    // settings of an off-screen picture) share it, and it follows the
    // shapefile's revision by itself.
    std::shared_ptr<PercorsiSemplificati> percorsi = std::make_shared<PercorsiSemplificati>();

    ColoreWin RiempimentoDi(int forma) const {
        return forma < static_cast<int>(riempimentoForma.size()) && riempimentoForma[forma] != kNessunColore
                   ? riempimentoForma[forma]
                   : stile.coloreRiempimento;
    }
    ColoreWin ColorePuntoDi(int forma) const {
        return forma < static_cast<int>(colorePuntoForma.size()) && colorePuntoForma[forma] != kNessunColore
                   ? colorePuntoForma[forma]
                   : stile.colorePunto;
    }
};

}  // namespace zentavo::mappa
