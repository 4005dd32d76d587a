// The module as the ERP runs it: the stand-in host program opens a session,
// writes the hand-over rows, loads libcobranca.so, calls DBSync and LibExit and
// unloads it.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include "support/TestDatabase.h"

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

HostRun runHost(const std::string& database, const QStringList& args) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PGDATABASE", QString::fromStdString(database));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(COBRANCA_BINARY_DIR "/host/erp-host"), args);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitCode(), QString::fromUtf8(host.readAllStandardError())};
}

}  // namespace

TEST(Host, LoadsTheModuleHandsTheSessionOverAndUnloadsItCleanly) {
    testsupport::TestDatabase db;
    const HostRun run = runHost(db.name(), {"--language", "3", "--company", "7", "none"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The module read and deleted the hand-over rows on the host's session.
    testsupport::Conn c = db.connect();
    EXPECT_EQ(testsupport::exec(c.get(), "select count(*) from talda.talda_session_rows"), "0");
}

TEST(Host, SaysWhatIsMissing) {
    testsupport::TestDatabase db;
    HostRun run = runHost(db.name(), {"--library", "/nao/existe/libcobranca.so", "none"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("/nao/existe/libcobranca.so")) << run.errors.toStdString();
    run = runHost(db.name(), {"tela-desconhecida"});
    EXPECT_EQ(run.exitCode, 2);
}

TEST(Host, RunsTwoWholeLifeCyclesOfTheModuleInOneProcess) {
    testsupport::TestDatabase db;
    // Each cycle hands its session over again and opens the console, whose
    // clock check queries the database through the module's data module.
    const HostRun run =
        runHost(db.name(), {"--cycles", "2", "--close-after", "300", "console", "--modal"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    testsupport::Conn c = db.connect();
    EXPECT_EQ(testsupport::exec(c.get(), "select count(*) from talda.talda_session_rows"), "0");
}

TEST(Host, AModuleLoadedBeforeTheApplicationRefusesEveryCallUntilItExists) {
    testsupport::TestDatabase db;
    const HostRun run = runHost(db.name(), {"--load-before-app", "--cycles", "2", "--close-after",
                                            "300", "console", "--modal"});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(
        "DBSync before the application: O módulo de cobrança precisa da aplicação do sistema "
        "(QApplication) antes de DBSync."))
        << run.errors.toStdString();
    for (const char* entry :
         {"Ex_F_Consulta_Acompanhamento_Operacional", "ex_remessa_custodia_cheque_bradesco",
          "ex_retorno_custodia_cheque_bradesco"}) {
        EXPECT_TRUE(run.errors.contains(
            QStringLiteral("%1 called without the host's QApplication").arg(QLatin1String(entry))))
            << entry;
    }
    testsupport::Conn c = db.connect();
    EXPECT_EQ(testsupport::exec(c.get(), "select count(*) from talda.talda_session_rows"), "0");
}
