// The dialog's pointer tools on their own: the instant calculation reports
// only the latest of a burst of moves, and nothing once let go; the
// measurement starts, follows and ends on clicks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include "form/strumenti_puntatore.hpp"

namespace zentavo::mappa::prova {
namespace {

TEST(StrumentiPuntatore, CalcoloIstantaneoSoloLUltimaMossa) {
    StrumentoCalcoloIstantaneo strumento(nullptr);
    QSignalSpy calcoli(&strumento, &StrumentoCalcoloIstantaneo::Calcola);
    strumento.ImpostaAttivo(true);
    for (int x : {1, 2, 3}) strumento.Mosso(QPoint(x, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(calcoli.size(), 1);
    EXPECT_EQ(calcoli[0][0].toPoint(), QPoint(3, 0));

    // Let go with a move still queued: nothing is computed.
    strumento.Mosso(QPoint(4, 0));
    strumento.ImpostaAttivo(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(calcoli.size(), 1);
}

TEST(StrumentiPuntatore, MisuraDaUnClicAllAltro) {
    StrumentoMisura strumento([](QPoint p) { return QPointF(p.x() / 10.0, p.y() / 10.0); }, nullptr);
    QSignalSpy iniziate(&strumento, &StrumentoMisura::Iniziata);
    QSignalSpy misurate(&strumento, &StrumentoMisura::Misurata);
    QSignalSpy finite(&strumento, &StrumentoMisura::Finita);
    strumento.ImpostaAttivo(true);

    strumento.Mosso(QPoint(5, 5));  // before the first click: nothing
    EXPECT_EQ(misurate.size(), 0);
    strumento.Clic(QPoint(10, 20));
    ASSERT_EQ(iniziate.size(), 1);
    EXPECT_EQ(iniziate[0][0].toPointF(), QPointF(1, 2));
    strumento.Mosso(QPoint(30, 40));
    ASSERT_EQ(misurate.size(), 1);
    strumento.Clic(QPoint(30, 40));
    ASSERT_EQ(finite.size(), 1);
    EXPECT_EQ(finite[0][1].value<std::optional<QPoint>>(), std::optional<QPoint>(QPoint(30, 40)));
    EXPECT_FALSE(strumento.InCorso());

    // A click and a second click with no move between measure nothing.
    strumento.Clic(QPoint(1, 1));
    strumento.Clic(QPoint(1, 1));
    ASSERT_EQ(finite.size(), 2);
    EXPECT_FALSE(finite[1][1].value<std::optional<QPoint>>().has_value());

    // Let go halfway: the next click starts afresh.
    strumento.Clic(QPoint(1, 1));
    strumento.ImpostaAttivo(false);
    EXPECT_FALSE(strumento.InCorso());
}

}  // namespace
}  // namespace zentavo::mappa::prova
