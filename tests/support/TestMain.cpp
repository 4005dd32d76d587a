// The main of every test program: an offscreen Qt application (windows are
// tested without a display), then GoogleTest.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <ctime>

#include "support/Scripted.h"

int main(int argc, char** argv) {
    // The workstation and the database server keep one clock, as in the
    // field: the tests' cluster runs on Brasília time, and so do the tests
    // (and the programs they start), whatever the machine's own zone.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    return RUN_ALL_TESTS();
}
