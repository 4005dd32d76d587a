#include "support/BenchSession.h"

#include <string>

#include "module/Library.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace benchsupport {

namespace {

QApplication* offscreenApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
}

}  // namespace

BenchApplication::BenchApplication(int& argc, char** argv)
    : app_(offscreenApplication(argc, argv)) {
    testsupport::ScriptedDialogs::installStrictDefaults();
}

testsupport::Conn openFrame(const testsupport::TestDatabase& db) {
    frame::libraryLoad();
    testsupport::Conn session = db.connect();
    testsupport::enterAsClerk(session.get());
    return session;
}

void closeFrame(testsupport::Conn& session, std::unique_ptr<testsupport::TestDatabase>& db) {
    LibExit();
    frame::libraryUnload();
    session.reset();
    db.reset();
}

void generateBilledTitles(PGconn* conn, int titles) {
    testsupport::exec(conn,
                      "alter table talda_fin.titulo_receber alter column codigo_empenho "
                      "set default 31001");
    testsupport::exec(conn, "select demo_cobranca.gerar_volume(" + std::to_string(titles) + ", 0)");
    testsupport::exec(conn,
                      "alter table talda_fin.titulo_receber alter column codigo_empenho "
                      "drop default");
}

void generateTitlesAroundToday(PGconn* conn, int titles) {
    testsupport::exec(conn, testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(conn,
                      "create or replace function demo_cobranca.data_referencia() returns "
                      "timestamp language sql stable as $$ select date_trunc('day', "
                      "localtimestamp) $$");
    generateBilledTitles(conn, titles);
}

}  // namespace benchsupport
