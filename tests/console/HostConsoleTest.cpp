// The console opened by the stand-in host, as the ERP opens it: modeless and
// modal, offscreen and, where Xvfb is installed, on an X display.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "support/TestDatabase.h"

namespace {

// Starts the host program as a separate process and judges it from outside, by its exit code and
// by what it wrote to its error and standard output. The fixture connects to a demo database and
// passes its name to the process through the environment; each test picks the arguments and the Qt
// platform.
struct HostRun {
    int exitCode;
    QString errors;
    QString output;
};

class HostConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { conn_ = db_.connect(); }
    // With a wrapper, the program becomes an argument of it; for xvfb-run, -a picks a free display
    // number. A start that fails or a run over 60 seconds fails the expectation, but the function
    // still returns what it has.
    HostRun host(const QStringList& args, const QString& platform, const QString& wrapper = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGDATABASE", QString::fromStdString(db_.name()));
        env.insert("PGUSER", "demo");
        env.insert("QT_QPA_PLATFORM", platform);
        p.setProcessEnvironment(env);
        const QString program = QStringLiteral(COBRANCA_BINARY_DIR "/host/erp-host");
        if (wrapper.isEmpty())
            p.start(program, args);
        else
            p.start(wrapper, QStringList{QStringLiteral("-a"), program} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()),
                QString::fromUtf8(p.readAllStandardOutput())};
    }

    // Declared before the connection so that it is destroyed after it: members go in reverse
    // order.
    testsupport::TestDatabase db_{testsupport::TestDatabase::Template::Demo};
    testsupport::Conn conn_;
};

}  // namespace

// The delay counts from the console painted, so even the shortest closes it.
TEST_F(HostConsoleTest, OpensAndClosesModelessAndModal) {
    for (const QStringList& args :
         {QStringList{"--close-after", "1500", "console"},
          QStringList{"--close-after", "1500", "console", "--modal"},
          QStringList{"--close-after", "1", "--report-painted", "console"},
          QStringList{"--close-after", "1", "--report-painted", "console", "--modal"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const HostRun run = host(args, QStringLiteral("offscreen"));
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("erp-host:"))) << run.errors.toStdString();
        // The line is expected once when asked for and not at all otherwise, so a second painted
        // report also fails.
        EXPECT_EQ(run.output.count(QStringLiteral("painted ")),
                  args.contains(QStringLiteral("--report-painted")) ? 1 : 0);
    }
}

TEST_F(HostConsoleTest, OpensOnAnXDisplay) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    const HostRun run = host({"--close-after", "2000", "console"}, QStringLiteral("xcb"), xvfb);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("erp-host:"))) << run.errors.toStdString();
}
