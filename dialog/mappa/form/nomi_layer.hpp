// Name labels of the administrative layers, built once per layer from the
// attribute table with a progress window.
#pragma once

#include <QString>
#include <array>

#include "controllo/controllo_mappa.hpp"

class QWidget;

namespace zentavo::mappa {

struct NomiLayer {
    int layer;
    int colonna;        // attribute column holding the name
    const char *cosa;   // middle part of the progress text
};

inline constexpr std::array<NomiLayer, 3> kNomiLayer = {{
    {0, 1, "delle Regioni"},
    {1, 2, "delle Province"},
    {2, 6, "dei Comuni"},
}};

// When `daCaricare` is set: clears it and adds to `layer` one label per shape
// with the text of column `colonna`, centred on the middle of the shape's
// bounding box, in `colore`, with the layer font set to `carattere` at
// `dimensione`. A progress window counts the shapes and pending events run
// after each one; the flag is cleared first so that a click arriving
// meanwhile does not build the labels twice.
void CaricaNomi(bool &daCaricare, const QString &cosa, int colonna, int layer, const Shapefile &shapefile,
                ColoreWin colore, int dimensione, const QString &carattere, ControlloMappa &mappa,
                QWidget *genitore);

}  // namespace zentavo::mappa
