// The site computation's last check: whatever reaches the store, a result
// that is not a finite number never reaches the caller's record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

#include "griglia_prova.hpp"
#include "zentavo/engine/calcolo_sito.hpp"
#include "zentavo/engine/errore.hpp"
#include "zentavo/zentavo_dll.h"
#include "zentavo/engine/motore_gis.hpp"

namespace zentavo::engine {
namespace {

std::vector<PuntoRiferimento> Reticolo(float scala = 1.0f)
{
    return prova::Reticolo(12.0f, 41.5f, 0.05f, 10, 10, 100,
                           [scala](int, int) { return prova::ValoriCrescenti(scala); });
}

TGIS_DatiOut RecordDelChiamante()
{
    TGIS_DatiOut rec;
    std::memset(&rec, 0x5A, sizeof rec);
    return rec;
}

// The grid is put in the store directly, past the loader's check, as a
// store filled by any other path would be: the record used to receive NaN.
TEST(CalcoloSito, RisultatoNonFinitoLasciaIntattoIlRecord)
{
    struct Caso {
        const char *nome;
        void (*danno)(TGrigliaGeoDati &);
    };
    const Caso casi[] = {
        {"ag NaN at 475 years", [](TGrigliaGeoDati &g) { g[6].ag[44] = NAN; }},
        {"Fo zero at 975 years", [](TGrigliaGeoDati &g) { g[7].Fo[45] = 0.0f; }},
        {"Tc* negative at 50 years", [](TGrigliaGeoDati &g) { g[1].Tc[54] = -0.2f; }},
        {"no identifier: no vertex", [](TGrigliaGeoDati &g) {
             for (BloccoGeoDati &b : g) std::fill(std::begin(b.Id), std::end(b.Id), 0);
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        auto motore = std::make_unique<TMotoreGIS>();
        motore->GrigliaGeoDati = *prova::GrigliaCompleta(Reticolo());
        c.danno(motore->GrigliaGeoDati);
        TGIS_DatiOut rec = RecordDelChiamante();
        const TGIS_DatiOut prima = rec;
        try {
            CalcolaSito(*motore, Norm_DM2008, 12.21f, 41.71f, 50, 2, rec);
            ADD_FAILURE() << "expected ZENTAVO_ERR_RISULTATO";
        } catch (const ErroreZentavo &e) {
            EXPECT_EQ(e.codice(), ZENTAVO_ERR_RISULTATO);
            EXPECT_NE(std::string(e.what()).find("non sono numeri finiti"), std::string::npos) << e.what();
        }
        EXPECT_EQ(std::memcmp(&rec, &prima, sizeof rec), 0);
    }
}

TEST(CalcoloSito, RisultatoFinitoGuardaSoloICampiCalcolati)
{
    auto motore = std::make_unique<TMotoreGIS>();
    motore->GrigliaGeoDati = *prova::GrigliaCompleta(Reticolo());
    TGIS_DatiOut rec = RecordDelChiamante();
    rec.alt = NAN;  // a municipality of unknown altitude: the caller's field
    rec.LonSito = INFINITY;
    CalcolaSito(*motore, Norm_DM2008, 12.21f, 41.71f, 50, 2, rec);
    EXPECT_TRUE(RisultatoFinito(rec));
    EXPECT_TRUE(std::isnan(rec.alt));

    // One of every kind of computed field, each alone. The record is packed:
    // fields are reached by byte offset, never through a float pointer.
    const std::size_t posizioni[] = {offsetof(TGIS_DatiOut, LonSitoED50),
                                     offsetof(TGIS_DatiOut, LatSitoED50),
                                     offsetof(TGIS_DatiOut, SLV) + offsetof(TGIS_ParZS, ag),
                                     offsetof(TGIS_DatiOut, SLC) + offsetof(TGIS_ParZS, Fo),
                                     offsetof(TGIS_DatiOut, SLD) + offsetof(TGIS_ParZS, Tc_s),
                                     offsetof(TGIS_DatiOut, SLO) + offsetof(TGIS_ParZS, Tr),
                                     offsetof(TGIS_DatiOut, LonPunti) + 3 * sizeof(float),
                                     offsetof(TGIS_DatiOut, LatPunti),
                                     offsetof(TGIS_DatiOut, agPunti) + 15 * sizeof(float),
                                     offsetof(TGIS_DatiOut, FoPunti) + 2 * sizeof(float),
                                     offsetof(TGIS_DatiOut, Tc_sPunti) + 9 * sizeof(float)};
    for (const std::size_t posizione : posizioni) {
        TGIS_DatiOut r = rec;
        const float infinito = -INFINITY;
        std::memcpy(reinterpret_cast<unsigned char *>(&r) + posizione, &infinito, sizeof infinito);
        EXPECT_FALSE(RisultatoFinito(r)) << "byte " << posizione;
    }
    EXPECT_TRUE(RisultatoFinito(rec));
}

}  // namespace
}  // namespace zentavo::engine
