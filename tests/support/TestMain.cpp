// The main of every test program: an offscreen Qt application (windows are
// tested without a display), then GoogleTest.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

#include "support/Scripted.h"

int main(int argc, char** argv) {
    // The workstation and the database server keep one clock, as in the
    // field: the tests' cluster runs on Brasília time, and so do the tests
    // (and the programs they start), whatever the machine's own zone.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    // Each test program gets its own temporary folder: the tests run in
    // parallel and the code under test writes fixed names there (the merged
    // boleto PDF, the workstation INI), which must not meet another test's.
    QTemporaryDir temporaria;
    if (temporaria.isValid())
        qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::ScriptedDialogs::installStrictDefaults();
    return RUN_ALL_TESTS();
}
