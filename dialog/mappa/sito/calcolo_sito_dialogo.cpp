#include "sito/calcolo_sito_dialogo.hpp"

#include <cstddef>
#include <cstring>

#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::mappa {

namespace {

// One table of the packed record copied by its byte position.
void CopiaTabella(const TGIS_DatiOut &da, TGIS_DatiOut &a, std::size_t posizione, std::size_t dimensione) {
    std::memcpy(reinterpret_cast<unsigned char *>(&a) + posizione,
                reinterpret_cast<const unsigned char *>(&da) + posizione, dimensione);
}

}  // namespace

TGIS_DatiOut CalcolaSitoDialogo(uint8_t normativa, engine::CoordGeo ed50, DatiOpera opera) {
    TGIS_DatiOut rec{};
    engine::CalcolaSito(engine::MotoreGIS, normativa, ed50.lon, ed50.lat, opera.VN, opera.CU, rec);
    return rec;
}

void CopiaCampiCalcolati(const TGIS_DatiOut &da, TGIS_DatiOut &a) {
    // The record is packed: states and tables are copied by value or by
    // bytes, never bound by reference.
    for (TGIS_ParZS TGIS_DatiOut::*stato : {&TGIS_DatiOut::SLV, &TGIS_DatiOut::SLC, &TGIS_DatiOut::SLD,
                                            &TGIS_DatiOut::SLO}) {
        const TGIS_ParZS origine = da.*stato;
        TGIS_ParZS destinazione = a.*stato;
        destinazione.ag = origine.ag;
        destinazione.Fo = origine.Fo;
        destinazione.Tc_s = origine.Tc_s;
        destinazione.Tr = origine.Tr;
        a.*stato = destinazione;
    }
    a.NumVert = da.NumVert;
    CopiaTabella(da, a, offsetof(TGIS_DatiOut, NumPunti), sizeof(TGIS_vetPInteger));
    CopiaTabella(da, a, offsetof(TGIS_DatiOut, LonPunti), sizeof(TGIS_vetPSingle));
    CopiaTabella(da, a, offsetof(TGIS_DatiOut, LatPunti), sizeof(TGIS_vetPSingle));
}

}  // namespace zentavo::mappa
