// Pictures of the dialog: our own icons (SVG files in the resources, the same
// on every desktop), and those drawn at run time: the point-style glyphs (the
// image list of "Stile punti" and of the chooser) and the logo.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zentavo::mappa {

// Our icon `nome` (form/icone/<nome>.svg), drawn sharp at every size tool
// bars and menus ask for; a null icon for a name we do not have.
QIcon IconaMappa(const QString &nome);
// Glyph `indice` 0..6 of the point types; other indices give the square.
QIcon GlifoStilePunto(int indice);
// The chooser's closing symbol.
QIcon GlifoChiudi();
// A small framed icon showing a short symbol (the chooser's closing glyph).
QIcon IconaSimbolo(const QString &simbolo, const QColor &colore);
// The logo at the top right of the form, in the launcher splash's style: a
// seismogram trace over a light band and the product name.
QPixmap LogoZentavo();

}  // namespace zentavo::mappa
