// Texts the site column shows beside the values it holds: the work's use
// class and reference period, the online map's notices.
#include <gtest/gtest.h>

#include <limits>

#include "form/avviso_web.hpp"
#include "form/campi_numerici.hpp"
#include "form/classe_uso.hpp"

namespace zentavo::mappa::prova {
namespace {

// The period is VN times the coefficient of class CU, raised to a floor of 35. For example, 75 ×
// 0.7 = 52.5 is shown as is, while 30 × 0.7 = 21 is below the floor, so the text gives both 21 and
// the 35 the calculation uses. Here CU counts classes from 1, and 0 means none; TestoClasseUso
// below counts them from 0.
TEST(TestiColonna, PeriodoDiRiferimentoComeLoPrendeIlCalcolo) {
    struct Caso {
        int32_t VN, CU;
        const char *atteso;
    };
    const Caso casi[] = {
        {50, 2, "50"},   {100, 4, "200"}, {75, 1, "52.5"},
        {50, 1, "35"},   // exactly the floor: nothing to add
        {30, 1, "21 (35 nel calcolo)"},
        {100000, 4, "200000"},
        // Work data the calculation refuses: no figure at all.
        {0, 2, "n.d."},  // a nominal life that is not a whole number of years reads as 0
        {100001, 2, "n.d."},
        {50, 0, "n.d."},  // no class chosen
        {50, 5, "n.d."},
    };
    for (const Caso &caso : casi) {
        // Only the work data are set: the text depends on VN and CU alone.
        DatiSito sito;
        sito.opera = {caso.VN, caso.CU};
        EXPECT_EQ(TestoPeriodoRiferimento(sito), QString::fromUtf8(caso.atteso)) << caso.VN << " " << caso.CU;
    }
}

// Class indices 0..3 read as I..IV with their coefficient and description; anything outside that
// range gives an empty text rather than a clamped class.
TEST(TestiColonna, ClassiDUsoConCoefficienteEDescrizione) {
    EXPECT_EQ(TestoClasseUso(0), QStringLiteral("I · CU 0.7 · Presenza solo occasionale di persone"));
    EXPECT_EQ(TestoClasseUso(3), QStringLiteral("IV · CU 2.0 · Funzioni pubbliche o strategiche importanti"));
    EXPECT_TRUE(DescrizioneClasseUso(2).startsWith(QStringLiteral("Costruzioni il cui uso preveda affollamenti significativi")));
    EXPECT_TRUE(TestoClasseUso(-1).isEmpty());
    EXPECT_TRUE(TestoClasseUso(4).isEmpty());
}

// The first argument picks how the message is completed. For "indirizzo" the site that stays is
// added with its name and coordinates; for "altitudine" the user is asked to type it; for "mappa"
// the message is passed on unchanged.
TEST(TestiColonna, AvvisiDellaMappaOnLine) {
    const QString lon = QStringLiteral("12.4837"), lat = QStringLiteral("41.8928");
    EXPECT_EQ(TestoAvvisoWeb(QStringLiteral("indirizzo"), QStringLiteral("Indirizzo non trovato: via X, italy."),
                             QStringLiteral("Roma"), lon, lat),
              QStringLiteral("Indirizzo non trovato: via X, italy. Il sito non è stato spostato: resta Roma "
                             "(12.4837°, 41.8928°). Cliccare sulla mappa per sceglierne un altro."));
    // With no name, "resta" is followed directly by the bracketed coordinates.
    EXPECT_TRUE(TestoAvvisoWeb(QStringLiteral("indirizzo"), QStringLiteral("x"), {}, lon, lat)
                    .contains(QStringLiteral("resta (12.4837°, 41.8928°).")));
    EXPECT_TRUE(TestoAvvisoWeb(QStringLiteral("altitudine"), QStringLiteral("Altitudine non disponibile."), {}, lon, lat)
                    .endsWith(QStringLiteral("Inserire l'altezza s.l.m. del sito a mano.")));
    EXPECT_EQ(TestoAvvisoWeb(QStringLiteral("mappa"), QStringLiteral("Mappa non disponibile."), {}, lon, lat),
              QStringLiteral("Mappa non disponibile."));
    // An empty message gives no notice at all, even when a site name is known.
    EXPECT_TRUE(TestoAvvisoWeb(QStringLiteral("indirizzo"), {}, QStringLiteral("Roma"), lon, lat).isEmpty());
}

// Zero and NaN both count as not measured and give no text; a measured distance is printed with
// six decimals.
TEST(TestiColonna, DistanzaDallaCostaSoloSeMisurata) {
    EXPECT_TRUE(TestoDistanzaCosta(0.0f).isEmpty());
    EXPECT_TRUE(TestoDistanzaCosta(std::numeric_limits<float>::quiet_NaN()).isEmpty());
    EXPECT_EQ(TestoDistanzaCosta(12.5f), QStringLiteral("12.500000"));
}

}  // namespace
}  // namespace zentavo::mappa::prova
