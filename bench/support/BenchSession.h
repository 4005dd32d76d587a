#pragma once

#include <libpq-fe.h>

#include <QApplication>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "support/BenchMain.h"
#include "support/TestDatabase.h"

namespace plat {
class Form;
}

namespace benchsupport {

// The application a screen benchmark runs in: offscreen unless a platform
// is chosen, and every dialog no benchmark scripted fails the run.
class BenchApplication {
  public:
    BenchApplication(int& argc, char** argv);

  private:
    std::unique_ptr<QApplication> app_;
};

// A new database cloned from `from`, `fill` run on a connection of its own
// that is closed again before it returns.
std::unique_ptr<testsupport::TestDatabase> newDatabase(
    const std::function<void(PGconn*)>& fill,
    testsupport::TestDatabase::Template from = testsupport::TestDatabase::Template::Schema);

// Where a benchmark's database gets the demo: cloned from the template
// scripts/db keeps, or loaded afresh over the bare schema (loadDemo).
enum class Demo { Cloned, Loaded };

// A new database with the demo, the further demo files `files` (paths from
// the source root) run over it and then `generate`; vacuumed and analysed for
// the planner last. `note` goes to stderr first: this takes a while.
std::unique_ptr<testsupport::TestDatabase> demoDatabase(
    Demo demo, const char* note, std::initializer_list<const char*> files,
    const std::function<void(PGconn*)>& generate);

// Loads the frame and lends it a new connection to `db`, entered as the demo
// clerk: what the host does when it opens the module.
testsupport::Conn openFrame(const testsupport::TestDatabase& db);

// Undoes openFrame once the screens are released: the frame stopped and
// unloaded, then the session and the database closed.
void closeFrame(testsupport::Conn& session, std::unique_ptr<testsupport::TestDatabase>& db);

// A screen benchmark's program: the application (BenchApplication), `prepare`
// builds `db`, the frame opens on it (openFrame) and `open` shows the screen
// the benchmarks drive; the goals run (runWithGoals, whose result it returns),
// then that screen is released and the frame closed (closeFrame).
int runOnFrame(int argc, char** argv, std::unique_ptr<testsupport::TestDatabase>& db,
               const std::function<void()>& prepare, const std::function<plat::Form*()>& open,
               const std::vector<Goal>& goals);

// Seconds from `act` until the events it posted are processed: a user's act
// until the screen shows what it brought.
double secondsUntilShown(const std::function<void()>& act);

// The Enter key pressed in `field`, as a clerk ends a search text.
void pressEnter(QWidget* field);

// The console benchmarks' database: the demo loaded, with 1,000,000 titles
// and 100,000 cheques generated over it (demo_cobranca.gerar_volume).
std::unique_ptr<testsupport::TestDatabase> consoleVolumeDatabase();

// `titles` receivable titles generated over the demo, each one billed from
// a sale (the generator leaves the commitment empty).
void generateBilledTitles(PGconn* conn, int titles);

// The title screens' demo over the collections demo, and `titles` billed
// titles generated with their dates drawn around today (the generator draws
// them around the demo's reference date).
void generateTitlesAroundToday(PGconn* conn, int titles);

}  // namespace benchsupport
