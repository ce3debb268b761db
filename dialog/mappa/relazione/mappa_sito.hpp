// The site map of the design report, drawn off screen by the map control's
// own renderer: the municipalities' outlines (the one holding the site
// tinted), the outline of the grid mesh around the site, its grid points
// with their identifiers and the site itself. The report writer adds the
// frame's coordinates, the scale bar and the north arrow.
#pragma once

#include <QSize>

#include <string>

#include "zentavo/grafico_spettri/relazione_pdf.hpp"

namespace zentavo::mappa {

// `cartella`: the install folder holding the municipality layer; without it
// the map shows the mesh and the site alone. Map units are WGS84 degrees,
// as the layers'.
grafico_spettri::MappaSito MappaSitoRelazione(const std::string &cartella, const grafico_spettri::DatiRelazione &d,
                                              QSize pixel = QSize(1600, 820));

}  // namespace zentavo::mappa
