// The main of every test program: an offscreen Qt application (windows are
// tested without a display), then GoogleTest.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include "support/Scripted.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    return RUN_ALL_TESTS();
}
