// Drawing layers: lines, circles, points and labels drawn above all map layers
// until cleared (the site marker, the distance line).
#pragma once

#include <QPainter>
#include <QString>
#include <vector>

#include "controllo/colore_win.hpp"
#include "controllo/vista_mappa.hpp"

namespace zentavo::mappa {

// Coordinates of a drawing layer: 0 pixels of the map, 1 map coordinates.
enum TipoDisegno : int { kDisegnoSchermo = 0, kDisegnoMappa = 1 };

class DisegniMappa {
public:
    void ClearDrawings() { strati_.clear(); }
    // Opens a drawing layer; the Draw operations below go to the last one.
    int NewDrawing(int tipo);
    // Widths and point sizes in pixels; the radius in the layer's units.
    void DrawLine(double x1, double y1, double x2, double y2, int spessore, ColoreWin colore);
    void DrawCircle(double x, double y, double raggio, ColoreWin colore, bool pieno);
    void DrawPoint(double x, double y, int dimensione, ColoreWin colore);
    void AddDrawingLabel(int strato, const QString &testo, ColoreWin colore, double x, double y,
                         int giustificazione);
    void DrawingLabelsShadow(int strato, bool ombra);

    int NumStrati() const { return static_cast<int>(strati_.size()); }
    void Disegna(QPainter &pittore, const VistaMappa &vista) const;

private:
    struct Linea { double x1, y1, x2, y2; int spessore; ColoreWin colore; };
    struct Cerchio { double x, y, raggio; ColoreWin colore; bool pieno; };
    struct Punto { double x, y; int dimensione; ColoreWin colore; };
    struct Etichetta { QString testo; ColoreWin colore; double x, y; int giustificazione; };
    struct Strato {
        int tipo = kDisegnoMappa;
        bool ombraEtichette = false;
        std::vector<Linea> linee;
        std::vector<Cerchio> cerchi;
        std::vector<Punto> punti;
        std::vector<Etichetta> etichette;
    };
    Strato *UltimoStrato();

    std::vector<Strato> strati_;
};

}  // namespace zentavo::mappa
