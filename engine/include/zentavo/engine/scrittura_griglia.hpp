// Building a "GeoDati.dat" image from grid points given by their ED50
// position and values (the importer of the decree's table and the tests use it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zentavo/engine/griglia.hpp"

namespace zentavo::engine {

struct PuntoRiferimento {
    int32_t id = 0;
    float lon = 0, lat = 0;  // ED50 degrees
    float ag[kNumTR] = {};   // tenths of g, per reference return period
    float Fo[kNumTR] = {};
    float Tc[kNumTR] = {};   // seconds
};

// The grid image of exactly kPuntiGriglia points, in the order given; the
// plane coordinates are ProiezioneSito of each point. Throws ErroreZentavo
// for any other number of points.
std::unique_ptr<TGrigliaGeoDati> CostruisceGriglia(const std::vector<PuntoRiferimento> &punti);

// Writes the image to `percorso` through a temporary file in the same folder,
// so that a failure leaves any previous file intact. An image VerificaGeoDati
// refuses is never written: a grid no reader would accept throws here.
void ScriveGeoDati(const std::string &percorso, const TGrigliaGeoDati &griglia);

}  // namespace zentavo::engine
