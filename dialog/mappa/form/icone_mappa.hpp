// Pictures of the dialog drawn at run time: the point-style glyphs (the
// image list of "Stile punti" and of the chooser) and the tool bar icons.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zentavo::mappa {

// Glyph `indice` 0..6 of the point types; other indices give the square.
QIcon GlifoStilePunto(int indice);
// The chooser's closing symbol.
QIcon GlifoChiudi();
// A tool bar icon showing a short symbol.
QIcon IconaSimbolo(const QString &simbolo, const QColor &colore);
// The logo at the top right of the form, in the launcher splash's style: a
// seismogram trace over a light band and the product name.
QPixmap LogoZentavo();

}  // namespace zentavo::mappa
