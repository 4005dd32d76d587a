#include "support/BenchSession.h"

#include <QElapsedTimer>
#include <QKeyEvent>

#include <cstdio>
#include <string>

#include "module/Library.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Form.h"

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

std::unique_ptr<testsupport::TestDatabase> newDatabase(const std::function<void(PGconn*)>& fill,
                                                       testsupport::TestDatabase::Template from) {
    auto db = std::make_unique<testsupport::TestDatabase>(from);
    testsupport::Conn c = db->connect();
    fill(c.get());
    return db;
}

std::unique_ptr<testsupport::TestDatabase> demoDatabase(
    Demo demo, const char* note, std::initializer_list<const char*> files,
    const std::function<void(PGconn*)>& generate) {
    using Template = testsupport::TestDatabase::Template;
    return newDatabase(
        [&](PGconn* c) {
            std::fprintf(stderr, "%s\n", note);
            if (demo == Demo::Loaded)
                testsupport::loadDemo(c);
            for (const char* f : files)
                testsupport::exec(c, testsupport::sourceFile(f));
            generate(c);
            testsupport::exec(c, "vacuum analyze");
        },
        demo == Demo::Cloned ? Template::Demo : Template::Schema);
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

int runOnFrame(int argc, char** argv, std::unique_ptr<testsupport::TestDatabase>& db,
               const std::function<void()>& prepare, const std::function<plat::Form*()>& open,
               const std::vector<Goal>& goals) {
    BenchApplication app(argc, argv);
    prepare();
    testsupport::Conn session = openFrame(*db);
    plat::Form* screen = open();
    const int rc = runWithGoals(argc, argv, goals);
    if (screen)
        screen->release();
    closeFrame(session, db);
    return rc;
}

double secondsUntilShown(const std::function<void()>& act) {
    QElapsedTimer t;
    t.start();
    act();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e9;
}

void pressEnter(QWidget* field) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(field, &enter);
}

std::unique_ptr<testsupport::TestDatabase> consoleVolumeDatabase() {
    return demoDatabase(
        Demo::Loaded, "loading the demo and generating 1,000,000 titles and 100,000 cheques...", {},
        [](PGconn* c) {
            testsupport::exec(c, "select demo_cobranca.gerar_volume(1000000, 100000)");
        });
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
