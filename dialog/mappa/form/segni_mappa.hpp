// What the form's parts read from and draw on the local map for a site: a
// field of a base layer's shape, and the site's marker.
#pragma once

#include <QString>

namespace zentavo::mappa {

class ControlloMappa;

// Field `campo` of shape `forma` of base layer `layer`, as text; empty when
// the layer is not loaded.
QString CampoForma(const ControlloMappa &mappa, int layer, int forma, int campo);
// The site's marker at (lon, lat): a black cross with three rings, on the
// drawing layer open at the time.
void DisegnaSito(ControlloMappa &mappa, double lon, double lat);

}  // namespace zentavo::mappa
