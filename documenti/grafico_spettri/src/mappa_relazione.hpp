// The site map on the report's page: the caller's picture in a frame with
// longitude and latitude ticks on its edges, a scale bar and a north arrow.
#pragma once

#include "impaginatore.hpp"
#include "zentavo/grafico_spettri/relazione_pdf.hpp"

namespace zentavo::grafico_spettri {

void DisegnaMappaSito(Impaginatore &g, const MappaSito &mappa);

}  // namespace zentavo::grafico_spettri
