// The launcher's tests run inside one QApplication, off screen.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "attributi_qt.hpp"

int main(int argc, char **argv)
{
    // Also when the tests are only being listed, with no display at hand.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // As the launcher makes its own, so the dialog's online map behaves here as there.
    zentavo::launcher::PreparaAttributiQt();
    QApplication applicazione(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
